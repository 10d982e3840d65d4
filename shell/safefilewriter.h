#pragma once
// Saving a file so that the old one survives any failure, a full disk or a crash: the contents
// go to a temporary file in the same folder, which is given the old file's owner, group and
// permissions, flushed and synced and then renamed over the old file in one step; the old file is
// never deleted first. Where the saver may not give the new file the old one's owner and group
// (a colleague's file in a shared folder), or where the old file has further hard links, a new
// file would take the file from its owner or split it from its links: such a file is written in
// place instead, once a copy of its old contents beside it is synced, and a failed write puts the
// old contents back from that copy. A symbolic link is followed: its target is saved and the link
// kept. Whatever fails, no temporary file is left behind (but a copy of old contents that could
// not be put back, which the message names). Where the file system allows, the new file and the
// copy have no name until they are whole (O_TMPFILE), so a save killed before its commit leaves
// nothing; elsewhere the temporary that a killed save left is removed by a later save of the same
// file by the same user once it is ten minutes old. A copy of old contents that a save which did
// not finish left stays (it may be all that is left of them) and is told of when the file is next
// opened or saved; an empty one, the copy of an empty file, is removed by the next save. The copy
// is named only once it is filled and synced, and whoever may read the file may read it. The
// hidden files beside a file of a long name take its start and a hash of it, within the folder's
// own limit on names, so every legal name saves. A file the user may not write is never written,
// though its folder would allow the rename; one to be written in place that the user may not read
// is not written either, as its old contents could not be kept. Whatever fails, the writer knows
// why and says it in one sentence that names the file, in the user's language. Documents, text
// documents, the session log, ticket formats, exports and the configuration file are saved this
// way.

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class SafeFileWriter;

// The message of a failed save followed by its cause, when the writer knows one.
wxString withcause(const wxString& message, const SafeFileWriter& file);
// Logs as an error why the save failed; the message stands in when the cause is not known.
void logsavefailure(const SafeFileWriter& file, const wxString& message);
// Warns of the copies of old contents that saves which did not finish left beside the file
// (SafeFileWriter::leftcopies); an open of the file calls it, as every commit does.
void tellleftcopies(const wxString& path);

class SafeFileWriter {
public:
    explicit SafeFileWriter(const wxString& path);
    // Discards the temporary file unless it was committed.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // The temporary file was made: the contents can be written.
    bool isok() const { return m_pStream != nullptr; }
    // Where the contents go; valid while isok().
    wxOutputStream& stream();
    // Writes out, syncs and puts the contents in place of the old ones. False when any step
    // failed: the old file is as it was and the temporary file is gone (but for a written-in-place
    // file whose old contents could not be put back: their copy stays, and the message names it).
    bool commit();
    // Drops what was written; the old file stays.
    void discard();

    // Why the file could not be saved.
    enum class Cause {
        None,           // nothing failed, or a test's hook stopped the save
        NoSpace,        // the disk or the user's quota is full
        Folder,         // a folder has the file's name
        NotAFile,       // something else that is no file has the name
        WriteProtected, // the user may not write the file
        Unreadable,     // to be written in place, but the user may not read it for the copy
        CopyTooLarge,   // to be written in place, but its copy would pass the file-size limit
        FolderRefused,  // the folder allows no new files: the old file may well be writable
        FolderMissing,  // the file's folder is not there (removed after the file was chosen)
        Other,          // any other error, told from the system's error number
    };
    Cause cause() const;
    // The cause in one sentence that names the file (and the folder when it is the cause);
    // empty when no cause is known.
    wxString failuremessage() const;

    // A system error number as the end of a sentence ("...: its name is too long."), in the
    // user's language.
    static wxString systemcause(int error);

    // The copies of old contents beside the file (its links followed) that saves in place which
    // did not finish left, each named in one sentence; empty when there are none or each was
    // told of already in this run.
    static wxString leftcopies(const wxString& path);

    // The file that is replaced: the path itself, or the target its symbolic links lead to.
    const wxString& target() const { return m_strTarget; }

    // For tests: called with the temporary file's path once it is written and synced, just
    // before it replaces the old file (for a file written in place: the copy of its old contents,
    // just before the file is written); answering false fails the save at that moment, as a crash
    // would. An empty function removes the hook.
    static void setbeforerename(std::function<bool(const wxString& temporary)> hook);
    // For tests: the contents go to this device instead of the temporary file, which is still
    // made and removed (for a file written in place: instead of the file, whose old contents are
    // then put back); "/dev/full" stands in for a full disk. An empty name ends it.
    static void setcontentsdevice(const wxString& device);
    // For tests: the folder's file system makes no unnamed files (O_TMPFILE), as some do not;
    // the writer's new files are then named from the start.
    static void setwithoutunnamedfiles(bool without);
    // For tests: the folder's limit on the length of names, in bytes, as a file system with a
    // shorter one than this machine's would answer; 0 ends it.
    static void setnamelimit(long bytes);

private:
    class FileStream;

    // Keeps the first cause: later steps only fail because of it.
    void fail(Cause cause, int error = 0);
    void failwith(int error);
    // Why no temporary file could be made beside the target.
    void failmaking(const std::string& target, int error);
    bool commitinplace();
    // Writes the old contents back over what a failed write in place left; where that fails
    // too, their copy stays and the message names it.
    void putback(const std::string& target);
    wxString causemessage() const;

    wxString m_strTarget;
    wxString m_strTemporary;
    // The new file has no name until the commit (m_strTemporary is empty until then).
    bool m_bUnnamed = false;
    Cause m_cause = Cause::None;
    int m_iError = 0; // the system's error number of Cause::Other
    std::unique_ptr<FileStream> m_pStream;
    bool m_bInPlace = false;
    // Open while the file is written in place: the copy of its old contents, m_strTemporary,
    // for reading and writing; made at the commit.
    int m_iCopy = -1;
    wxString m_strKept; // the copy of the old contents that a failed write in place left
};
