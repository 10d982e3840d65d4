#include "safefilewriter.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::function<bool(const wxString&)>& beforerename() {
    static std::function<bool(const wxString&)> hook;
    return hook;
}

std::string folderof(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameof(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once its symbolic links are followed; a dangling link leads to the file
// it would create.
std::string followlinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
            break;
        std::string link(buffer.data(), static_cast<size_t>(length));
        path = link.front() == '/' ? link : folderof(path) + "/" + link;
    }
    return path;
}

// A new file beside the target, hidden, with the permissions the target has (or a new file
// would get).
int maketemporary(const std::string& target, std::string& temporary) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string prefix = folderof(target) + "/." + nameof(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        for (int i = 0; i < 6; ++i)
            candidate += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The temporary files a save of `target` makes: ".<name>." and six letters or digits.
bool isourtemporary(const std::string& target, const std::string& name) {
    const std::string prefix = "." + nameof(target) + ".";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9')))
            return false;
    return true;
}

// Temporaries of the same file that a save killed between writing and renaming left behind.
// Only ours, and only old ones: a save of the same file by another instance of the program may
// be writing its own temporary this very moment.
void removestaletemporaries(const std::string& target, const std::string& keep) {
    constexpr time_t kStaleSeconds = 10 * 60;
    const std::string folder = folderof(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isourtemporary(target, name))
            continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        if (path == keep || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != getuid() || now - info.st_mtime < kStaleSeconds)
            continue;
        unlink(path.c_str());
    }
    closedir(listing);
}

void syncfolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

// Buffered writing to the temporary file's descriptor, which commit needs for syncing.
class SafeFileWriter::FileStream : public wxOutputStream {
public:
    explicit FileStream(int fd) : m_fd(fd) { m_buffer.reserve(kBuffer); }
    ~FileStream() override { closefile(); }

    // Everything buffered reaches the file; false on a write error.
    bool writeout() {
        size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t written = write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_lasterror = wxSTREAM_WRITE_ERROR;
                return false;
            }
            done += static_cast<size_t>(written);
        }
        m_buffer.clear();
        return true;
    }
    bool syncandclose() {
        const bool synced = IsOk() && writeout() && fsync(m_fd) == 0;
        return closefile() && synced;
    }
    bool closefile() {
        if (m_fd < 0)
            return true;
        const int result = close(m_fd);
        m_fd = -1;
        return result == 0;
    }

protected:
    size_t OnSysWrite(const void* data, size_t size) override {
        if (m_fd < 0) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        const char* bytes = static_cast<const char*>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        if (m_buffer.size() >= kBuffer && !writeout())
            return 0;
        m_written += static_cast<wxFileOffset>(size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return m_written; }

private:
    static constexpr size_t kBuffer = 1 << 16;
    int m_fd;
    std::vector<char> m_buffer;
    wxFileOffset m_written = 0;
};

SafeFileWriter::SafeFileWriter(const wxString& path) {
    const std::string target = followlinks(std::string(path.fn_str()));
    m_strTarget = wxString(target.c_str(), *wxConvFileName);
    struct stat info;
    const bool exists = stat(target.c_str(), &info) == 0;
    // Only a file is replaced: a folder of that name stays, and nothing is made beside it.
    if (exists && !S_ISREG(info.st_mode))
        return;
    std::string temporary;
    const int fd = maketemporary(target, temporary);
    if (fd < 0) {
        // A folder that is there but refuses: a missing folder is a wrong name, said as ever.
        m_bFolderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return;
    }
    m_strTemporary = wxString(temporary.c_str(), *wxConvFileName);
    if (exists)
        fchmod(fd, info.st_mode & 07777);
    m_pStream = std::make_unique<FileStream>(fd);
}

SafeFileWriter::~SafeFileWriter() {
    discard();
}

wxOutputStream& SafeFileWriter::stream() {
    return *m_pStream;
}

void SafeFileWriter::setbeforerename(std::function<bool(const wxString& temporary)> hook) {
    beforerename() = std::move(hook);
}

bool SafeFileWriter::commit() {
    if (!m_pStream)
        return false;
    const bool written = m_pStream->syncandclose();
    m_pStream.reset();
    const std::string temporary(m_strTemporary.fn_str());
    const std::string target(m_strTarget.fn_str());
    if (!written || (beforerename() && !beforerename()(m_strTemporary)) ||
        rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        m_strTemporary.clear();
        return false;
    }
    m_strTemporary.clear();
    // The rename itself survives a crash only once the folder is synced.
    syncfolder(folderof(target));
    removestaletemporaries(target, temporary);
    return true;
}

wxString SafeFileWriter::foldermessage() const {
    if (!m_bFolderRefused)
        return wxString();
    const std::string target(m_strTarget.fn_str());
    return wxString::Format(_("The file \"%s\" cannot be saved: its folder \"%s\" does not allow "
                              "new files, and a file is saved as a new file beside the old one."),
                            m_strTarget, wxString(folderof(target).c_str(), *wxConvFileName));
}

wxString withfoldermessage(const wxString& message, const SafeFileWriter& file) {
    const wxString folder = file.foldermessage();
    return folder.empty() ? message : message + wxT("\n\n") + folder;
}

void logcannotwrite(const SafeFileWriter& file, const wxString& path) {
    const wxString folder = file.foldermessage();
    if (folder.empty())
        wxLogError(_("File \"%s\" could not be opened for writing."), path);
    else
        wxLogError(wxT("%s"), folder);
}

void SafeFileWriter::discard() {
    m_pStream.reset();
    if (!m_strTemporary.empty()) {
        unlink(std::string(m_strTemporary.fn_str()).c_str());
        m_strTemporary.clear();
    }
}
