#pragma once
// Saving a file so that the old one survives any failure, a full disk or a crash: the contents
// go to a temporary file in the same folder, which is flushed and synced and then renamed over
// the old file in one step; the old file is never deleted first. A symbolic link is followed:
// its target is replaced and the link kept. Whatever fails, no temporary file is left behind;
// one that a killed save left behind is removed by the next save of the same file.
// Documents, text documents, the session log, ticket formats, exports and the configuration file
// are saved this way.

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class SafeFileWriter;

// The message of a file that could not be made, with the folder's reason when it has one.
wxString withfoldermessage(const wxString& message, const SafeFileWriter& file);
// Logs as an error why `path` could not be opened for writing.
void logcannotwrite(const SafeFileWriter& file, const wxString& path);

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

    // Why no temporary file could be made when the cause is the folder, not the file (a folder
    // that allows no new files: the old file may well be writable): a message naming the
    // folder. Empty when the folder was not the cause.
    wxString foldermessage() const;

    // The file that is replaced: the path itself, or the target its symbolic links lead to.
    const wxString& target() const { return m_strTarget; }

    // For tests: called with the temporary file's path once it is written and synced, just
    // before it replaces the old file; answering false fails the save at that moment, as a crash
    // would. An empty function removes the hook.
    static void setbeforerename(std::function<bool(const wxString& temporary)> hook);

private:
    class FileStream;

    wxString m_strTarget;
    wxString m_strTemporary;
    bool m_bFolderRefused = false;
    std::unique_ptr<FileStream> m_pStream;
};
