#pragma once
// Saving a file so that the old one survives any failure, a full disk or a crash: the contents
// go to a temporary file in the same folder, which is flushed and synced and then renamed over
// the old file in one step; the old file is never deleted first. A symbolic link is followed:
// its target is replaced and the link kept. Whatever fails, no temporary file is left behind.
// Documents and the configuration file are saved this way; ticket formats and exports follow.

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>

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
    std::unique_ptr<FileStream> m_pStream;
};
