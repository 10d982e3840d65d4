#pragma once
// Saving a file so that the old one survives any failure, a full disk or a crash: the contents
// go to a temporary file in the same folder, which is flushed and synced and then renamed over
// the old file in one step; the old file is never deleted first. A symbolic link is followed:
// its target is replaced and the link kept. Whatever fails, no temporary file is left behind;
// one that a killed save left behind is removed by the next save of the same file. A file the
// user may not write is never replaced, though its folder would allow the rename. Whatever
// fails, the writer knows why and says it in one sentence that names the file.
// Documents, text documents, the session log, ticket formats, exports and the configuration file
// are saved this way.

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class SafeFileWriter;

// The message of a failed save followed by its cause, when the writer knows one.
wxString withcause(const wxString& message, const SafeFileWriter& file);
// Logs as an error why the save failed; the message stands in when the cause is not known.
void logsavefailure(const SafeFileWriter& file, const wxString& message);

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
    // Writes out, syncs and puts the temporary file in place of the old one. False when any step
    // failed: the old file is as it was and the temporary file is gone.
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
        FolderRefused,  // the folder allows no new files: the old file may well be writable
        Other,          // any other error, told in the system's words
    };
    Cause cause() const;
    // The cause in one sentence that names the file (and the folder when it is the cause);
    // empty when no cause is known.
    wxString failuremessage() const;

    // The file that is replaced: the path itself, or the target its symbolic links lead to.
    const wxString& target() const { return m_strTarget; }

    // For tests: called with the temporary file's path once it is written and synced, just
    // before it replaces the old file; answering false fails the save at that moment, as a crash
    // would. An empty function removes the hook.
    static void setbeforerename(std::function<bool(const wxString& temporary)> hook);
    // For tests: the contents go to this device instead of the temporary file, which is still
    // made and removed; "/dev/full" stands in for a full disk. An empty name ends it.
    static void setcontentsdevice(const wxString& device);

private:
    class FileStream;

    // Keeps the first cause: later steps only fail because of it.
    void fail(Cause cause, int error = 0);
    void failwith(int error);

    wxString m_strTarget;
    wxString m_strTemporary;
    Cause m_cause = Cause::None;
    int m_iError = 0; // the system's error number of Cause::Other
    std::unique_ptr<FileStream> m_pStream;
};
