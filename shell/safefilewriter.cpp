#include "safefilewriter.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <set>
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

std::string& contentsdevice() {
    static std::string device;
    return device;
}

bool& withoutunnamedfiles() {
    static bool without = false;
    return without;
}

long& namelimitoverride() {
    static long limit = 0;
    return limit;
}

SafeFileWriter::Cause causeof(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return SafeFileWriter::Cause::NoSpace;
    return error == EISDIR ? SafeFileWriter::Cause::Folder : SafeFileWriter::Cause::Other;
}

// What a user sees of a file: the superuser may write any file, yet one whose owner may not
// write it is protected for the superuser too, as it would be for the owner.
bool writeprotected(const std::string& path, const struct stat& info) {
    if (geteuid() == 0)
        return (info.st_mode & S_IWUSR) == 0;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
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

// The folder's own limit on the length of a name, in bytes (shorter than the system's on some file
// systems, as an encrypting one).
size_t namelimit(const std::string& folder) {
    if (namelimitoverride() > 0)
        return static_cast<size_t>(namelimitoverride());
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : size_t(NAME_MAX);
}

// The name part of the hidden files beside a file: its name, or where the name is too long to
// take their additions within the folder's limit on names, its start, cut at a character's
// boundary, and a hash of the whole name, so that two long names of one start never share them.
std::string hiddenstem(const std::string& name, size_t limit) {
    // ".", ".", six letters or digits and "~".
    constexpr size_t kAdded = 9;
    if (name.size() + kAdded <= limit)
        return name;
    // "#" and eight hexadecimal digits.
    size_t cut = limit > kAdded + 9 ? limit - kAdded - 9 : 0;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[16];
    snprintf(hex, sizeof hex, "#%08x", static_cast<unsigned>(hash));
    return name.substr(0, cut) + hex;
}

// The start of every hidden file's name beside the target: ".<name>.".
std::string hiddenprefix(const std::string& target) {
    return "." + hiddenstem(nameof(target), namelimit(folderof(target))) + ".";
}

// A hidden name beside the target: ".<name>.", six letters or digits and the suffix.
std::string hiddenname(const std::string& target, std::mt19937& random, const char* suffix) {
    std::string name = folderof(target) + "/" + hiddenprefix(target);
    for (int i = 0; i < 6; ++i)
        name += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
    return name + suffix;
}

// A new file beside the target, hidden, readable and writable, named by hiddenname().
int maketemporary(const std::string& target, const char* suffix, std::string& temporary) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = hiddenname(target, random, suffix);
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// A new file in the folder without a name (O_TMPFILE), readable and writable: a kill leaves
// nothing of it, and it is named only once it is whole. -1 and the system's error number where
// none could be made: EOPNOTSUPP where the folder's file system makes none (or the kernel, or the
// test's hook), or where it could not be named later, without /proc for a process that may not
// read every file.
int makeunnamed(const std::string& folder) {
    if (withoutunnamedfiles()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A kernel without O_TMPFILE opens the folder itself, which refuses to be written.
        if (errno == EISDIR || errno == EINVAL)
            errno = EOPNOTSUPP;
        return -1;
    }
    if (geteuid() != 0 && access("/proc/self/fd", X_OK) != 0) {
        close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
}

// A new file beside the target: unnamed where the file system allows, else a hidden one named by
// hiddenname() into `named`, which a save killed before its commit leaves behind. -1 and the
// system's error number where none could be made.
int makenew(const std::string& target, std::string& named) {
    named.clear();
    const int fd = makeunnamed(folderof(target));
    if (fd >= 0 || errno != EOPNOTSUPP)
        return fd;
    return maketemporary(target, "", named);
}

// The hidden files a save of `target` makes: ".<name>.", six letters or digits and the suffix.
bool isourhidden(const std::string& target, const std::string& name, const std::string& suffix) {
    const std::string prefix = hiddenprefix(target);
    if (name.size() != prefix.size() + 6 + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 6; ++i)
        if (!((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9')))
            return false;
    return true;
}

bool isourtemporary(const std::string& target, const std::string& name) {
    return isourhidden(target, name, "");
}

// A copy of the old contents that a save in place made beside the file.
bool isourcopy(const std::string& target, const std::string& name) {
    return isourhidden(target, name, "~");
}

// Temporaries of the same file that a save killed before its rename left behind (where the file
// system has no unnamed files, or between naming and renaming), and empty copies of old contents.
// Only ours, and of temporaries only old ones of the same user: a save of the same file by another
// instance of the program may be writing its own temporary this very moment. A copy is named only
// once it is whole, so an empty one is the copy of an empty file, which holds nothing to keep.
void removestaletemporaries(const std::string& target, const std::string& keep) {
    constexpr time_t kStaleSeconds = 10 * 60;
    const std::string folder = folderof(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        const bool copy = isourcopy(target, name);
        if (!copy && !isourtemporary(target, name))
            continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        if (path == keep || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (copy ? info.st_size != 0
                 : info.st_uid != getuid() || now - info.st_mtime < kStaleSeconds)
            continue;
        unlink(path.c_str());
    }
    closedir(listing);
}

// Gives the new file the old one's owner and group; false where the saver may not: only the
// superuser may give a file away, and an owner only to a group of its own.
bool takeowner(int fd, const struct stat& old) {
    struct stat made;
    if (fstat(fd, &made) != 0)
        return false;
    return (made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
           fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Writes every byte at the descriptor's offset: the system's error number, 0 when all went.
int writeall(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without an error is a full disk as well.
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(written);
    }
    return 0;
}

// Ends the file after what was written and syncs it: the system's error number, 0 when it went.
int endandsync(int fd, off_t length) {
    return ftruncate(fd, length) == 0 && fsync(fd) == 0 ? 0 : errno;
}

// Writes the whole contents of one file over another from its start, the same inode keeping
// its owner, group, permissions and links: the system's error number, 0 when all went.
int copycontents(int from, int to) {
    if (lseek(from, 0, SEEK_SET) < 0 || lseek(to, 0, SEEK_SET) < 0)
        return errno;
    std::vector<char> buffer(size_t(1) << 16);
    off_t length = 0;
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return endandsync(to, length);
        if (const int error = writeall(to, buffer.data(), static_cast<size_t>(got)))
            return error;
        length += got;
    }
}

// The test hook's device in place of the descriptor.
void usecontentsdevice(int fd) {
    if (contentsdevice().empty())
        return;
    const int device = open(contentsdevice().c_str(), O_WRONLY | O_CLOEXEC);
    if (device >= 0) {
        dup2(device, fd);
        close(device);
    }
}

void syncfolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Gives a filled file its hidden name beside the target, hiddenname() with the suffix: the system's
// error number, 0 when it went. `filling` is the temporary that holds it, or empty for an unnamed
// file open as `fd`.
int namehidden(const std::string& target, int fd, const std::string& filling, const char* suffix,
               std::string& name) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = hiddenname(target, random, suffix);
        int result;
        if (filling.empty()) {
            result =
                linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
            // Without /proc, only a process that may read any file links it by its descriptor.
            if (result != 0 && errno == ENOENT)
                result = linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
        } else {
            result = link(filling.c_str(), candidate.c_str());
            // A file system without hard links.
            if (result != 0 && (errno == EPERM || errno == EOPNOTSUPP))
                result = rename(filling.c_str(), candidate.c_str());
        }
        if (result == 0) {
            name = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// A synced copy of the old contents beside the target, named by hiddenname() with "~", open for
// reading and writing; -1 and the system's error number when it could not be made. The copy gets
// its name only once it is filled, so no kill leaves an empty or partial copy that would pass for
// old contents: it is filled unnamed where the file system allows, else under a temporary's name,
// which a later save removes. Whoever may read the file may read its copy: the copy gets the
// file's owner where the saver may give it, else its group where the saver belongs to that, and
// the file's permissions.
int makecopy(const std::string& target, int old, const struct stat& info, std::string& copy,
             int& error) {
    std::string filling;
    const int fd = makenew(target, filling);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (fchown(fd, info.st_uid, info.st_gid) != 0)
        static_cast<void>(fchown(fd, static_cast<uid_t>(-1), info.st_gid));
    fchmod(fd, (info.st_mode & 0666) | 0600);
    error = copycontents(old, fd);
    if (error == 0)
        error = namehidden(target, fd, filling, "~", copy);
    if (!filling.empty())
        unlink(filling.c_str());
    if (error != 0) {
        close(fd);
        return -1;
    }
    syncfolder(folderof(target));
    return fd;
}

// Copies told of in this run: each is told once.
std::set<std::string>& toldcopies() {
    static std::set<std::string> told;
    return told;
}

} // namespace

// Buffered writing to the temporary file's descriptor, which commit needs for syncing; or, for a
// file written in place, into memory, whence the commit writes it into the file at once.
class SafeFileWriter::FileStream : public wxOutputStream {
public:
    static constexpr int kInMemory = -2;
    explicit FileStream(int fd) : m_fd(fd) { m_buffer.reserve(kBuffer); }
    ~FileStream() override { closefile(); }

    // Everything buffered reaches the file; false on a write error.
    bool writeout() {
        if (m_fd == kInMemory)
            return true;
        if (const int error = writeall(m_fd, m_buffer.data(), m_buffer.size())) {
            failed(error);
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return false;
        }
        m_buffer.clear();
        return true;
    }
    // Everything written reaches the disk; the file stays open.
    bool sync() {
        bool synced = IsOk() && writeout();
        if (synced && m_fd >= 0 && fsync(m_fd) != 0) {
            failed(errno);
            synced = false;
        }
        return synced;
    }
    bool syncandclose() {
        const bool synced = sync();
        return closefile() && synced;
    }
    bool closefile() {
        if (m_fd < 0)
            return true;
        const int result = close(m_fd);
        if (result != 0)
            failed(errno);
        m_fd = -1;
        return result == 0;
    }
    // The system's error number of the first step that failed; 0 while none did.
    int error() const { return m_error; }
    // The file's descriptor while it is open.
    int descriptor() const { return m_fd; }
    // What was written into memory.
    std::vector<char> takecontents() { return std::move(m_buffer); }

protected:
    size_t OnSysWrite(const void* data, size_t size) override {
        if (m_fd == -1) {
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
    void failed(int error) {
        if (m_error == 0)
            m_error = error;
    }

    static constexpr size_t kBuffer = 1 << 16;
    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
    wxFileOffset m_written = 0;
};

SafeFileWriter::SafeFileWriter(const wxString& path) {
    const std::string target = followlinks(std::string(path.fn_str()));
    m_strTarget = wxString(target.c_str(), *wxConvFileName);
    struct stat info;
    const bool exists = stat(target.c_str(), &info) == 0;
    // Only a file is replaced: a folder of that name stays, and nothing is made beside it.
    if (exists && !S_ISREG(info.st_mode)) {
        fail(S_ISDIR(info.st_mode) ? Cause::Folder : Cause::NotAFile);
        return;
    }
    // The rename needs only the folder's leave: a file the user may not write would be replaced
    // all the same, and would change its owner.
    if (exists && writeprotected(target, info)) {
        fail(Cause::WriteProtected);
        return;
    }
    // Where the file system allows, the new file has no name until the commit: a kill before
    // leaves nothing beside the file.
    std::string temporary;
    int fd = makenew(target, temporary);
    if (fd < 0) {
        failmaking(target, errno);
        return;
    }
    if (exists && (info.st_nlink > 1 || !takeowner(fd, info))) {
        // A new file would take the file from its owner or split it from its other links: it is
        // written in place, and its old contents are first copied into a file beside it, at the
        // commit. That copy's name is not one of the temporaries that a later save removes: it
        // may be all that is left of them. The new file showed that the folder takes it.
        close(fd);
        if (!temporary.empty())
            unlink(temporary.c_str());
        if (faccessat(AT_FDCWD, target.c_str(), R_OK, AT_EACCESS) != 0) {
            if (errno == EACCES)
                fail(Cause::Unreadable);
            else
                failwith(errno);
            return;
        }
        m_bInPlace = true;
        m_pStream = std::make_unique<FileStream>(FileStream::kInMemory);
        return;
    }
    m_strTemporary = wxString(temporary.c_str(), *wxConvFileName);
    m_bUnnamed = temporary.empty();
    // After the owner: a change of owner drops the set-user and set-group bits.
    if (exists)
        fchmod(fd, info.st_mode & 07777);
    usecontentsdevice(fd);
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

void SafeFileWriter::setcontentsdevice(const wxString& device) {
    contentsdevice() = std::string(device.fn_str());
}

void SafeFileWriter::setwithoutunnamedfiles(bool without) {
    withoutunnamedfiles() = without;
}

void SafeFileWriter::setnamelimit(long bytes) {
    namelimitoverride() = bytes;
}

void SafeFileWriter::fail(Cause cause, int error) {
    if (m_cause != Cause::None)
        return;
    m_cause = cause;
    m_iError = error;
}

void SafeFileWriter::failwith(int error) {
    if (error != 0)
        fail(causeof(error), error);
}

void SafeFileWriter::failmaking(const std::string& target, int error) {
    struct stat info;
    // A folder that is there but refuses: a missing folder is a wrong name, said as such, and a
    // disk that can only be read is said as such (systemcause).
    if (error == EACCES || error == EPERM)
        fail(Cause::FolderRefused);
    else if (error == ENOENT && stat(folderof(target).c_str(), &info) != 0 && errno == ENOENT)
        fail(Cause::FolderMissing);
    else
        failwith(error);
}

bool SafeFileWriter::commit() {
    if (!m_pStream)
        return false;
    if (m_bInPlace) {
        const bool saved = commitinplace();
        tellleftcopies(m_strTarget);
        return saved;
    }
    const std::string target(m_strTarget.fn_str());
    bool written = m_pStream->sync();
    if (written && m_bUnnamed) {
        // Named only now, once whole and synced; the rename follows at once.
        std::string named;
        if (const int error = namehidden(target, m_pStream->descriptor(), std::string(), "", named))
            fail(causeof(error), error);
        else
            m_strTemporary = wxString(named.c_str(), *wxConvFileName);
        written = !named.empty();
    }
    written = m_pStream->closefile() && written;
    failwith(m_pStream->error());
    m_pStream.reset();
    const std::string temporary(m_strTemporary.fn_str());
    bool renamed = false;
    if (written && (!beforerename() || beforerename()(m_strTemporary))) {
        renamed = rename(temporary.c_str(), target.c_str()) == 0;
        if (!renamed)
            failwith(errno);
    }
    if (!renamed) {
        if (!temporary.empty())
            unlink(temporary.c_str());
        m_strTemporary.clear();
        tellleftcopies(m_strTarget);
        return false;
    }
    m_strTemporary.clear();
    // The rename itself survives a crash only once the folder is synced.
    syncfolder(folderof(target));
    removestaletemporaries(target, temporary);
    tellleftcopies(m_strTarget);
    return true;
}

bool SafeFileWriter::commitinplace() {
    if (!m_pStream->syncandclose()) {
        failwith(m_pStream->error());
        discard();
        return false;
    }
    const std::vector<char> contents = m_pStream->takecontents();
    m_pStream.reset();
    const std::string target(m_strTarget.fn_str());
    // The old contents are safe beside the file before any byte of it changes.
    const int old = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    int error = 0;
    if (old < 0 || fstat(old, &info) != 0) {
        error = errno;
    } else {
        std::string copy;
        m_iCopy = makecopy(target, old, info, copy, error);
        if (m_iCopy >= 0)
            m_strTemporary = wxString(copy.c_str(), *wxConvFileName);
        // Beyond a file-size limit: the copy is as large as the old file, whatever the new
        // contents.
        else if (error == EFBIG)
            fail(Cause::CopyTooLarge);
    }
    if (old >= 0)
        close(old);
    if (error != 0 || (beforerename() && !beforerename()(m_strTemporary))) {
        failwith(error);
        discard();
        return false;
    }
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        failwith(errno);
        discard();
        return false;
    }
    usecontentsdevice(fd);
    error = writeall(fd, contents.data(), contents.size());
    if (error == 0)
        error = endandsync(fd, static_cast<off_t>(contents.size()));
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        failwith(error);
        putback(target);
        return false;
    }
    discard();
    removestaletemporaries(target, std::string());
    return true;
}

void SafeFileWriter::putback(const std::string& target) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    bool restored = fd >= 0 && copycontents(m_iCopy, fd) == 0;
    if (fd >= 0 && close(fd) != 0)
        restored = false;
    if (!restored) {
        m_strKept = m_strTemporary;
        m_strTemporary.clear();
        // The failure's message names it.
        toldcopies().insert(std::string(m_strKept.fn_str()));
    }
    discard();
}

SafeFileWriter::Cause SafeFileWriter::cause() const {
    if (m_cause != Cause::None || !m_pStream || m_pStream->error() == 0)
        return m_cause;
    // A write of the contents failed before the commit was asked for.
    return causeof(m_pStream->error());
}

wxString SafeFileWriter::failuremessage() const {
    wxString message = causemessage();
    if (!m_strKept.empty())
        message << wxT(" ")
                << wxString::Format(_("Its old contents are kept in \"%s\"."), m_strKept);
    return message;
}

wxString SafeFileWriter::causemessage() const {
    const std::string target(m_strTarget.fn_str());
    const wxString folder(folderof(target).c_str(), *wxConvFileName);
    switch (cause()) {
    case Cause::None:
        return wxString();
    case Cause::NoSpace:
        return wxString::Format(_("The file \"%s\" could not be saved: there is no space left on "
                                  "the disk."),
                                m_strTarget);
    case Cause::Folder:
        return wxString::Format(_("The file \"%s\" could not be saved: a folder of that name is "
                                  "in its place."),
                                m_strTarget);
    case Cause::NotAFile:
        return wxString::Format(_("The file \"%s\" could not be saved: something that is not a "
                                  "file has that name."),
                                m_strTarget);
    case Cause::WriteProtected:
        return wxString::Format(_("The file \"%s\" could not be saved: it is write-protected."),
                                m_strTarget);
    case Cause::FolderRefused:
        return wxString::Format(_("The file \"%s\" cannot be saved: its folder \"%s\" does not "
                                  "allow new files, and a save needs a new file beside the old "
                                  "one."),
                                m_strTarget, folder);
    case Cause::Unreadable:
        return wxString::Format(_("The file \"%s\" cannot be saved: it may be written but not "
                                  "read, so its old contents cannot be kept safe while it is "
                                  "written in place."),
                                m_strTarget);
    case Cause::CopyTooLarge:
        return wxString::Format(_("The file \"%s\" could not be saved: the copy of its old "
                                  "contents, which is made before it is written in place, would "
                                  "be larger than the system allows."),
                                m_strTarget);
    case Cause::FolderMissing:
        return wxString::Format(_("The file \"%s\" could not be saved: its folder \"%s\" does "
                                  "not exist."),
                                m_strTarget, folder);
    case Cause::Other:
        break;
    }
    const int error = m_iError != 0 ? m_iError : (m_pStream ? m_pStream->error() : 0);
    return wxString::Format(_("The file \"%s\" could not be saved: %s"), m_strTarget,
                            systemcause(error));
}

// ENOSPC and EDQUOT have a cause of their own, but a copy of a print read back may meet them.
wxString SafeFileWriter::systemcause(int error) {
    switch (error) {
    case EFBIG:
        return _("the file would grow larger than the system allows.");
    case EACCES:
    case EPERM:
        return _("the system refused the access.");
    case EROFS:
        return _("its disk can only be read.");
    case ENAMETOOLONG:
        return _("its name is too long.");
    case EIO:
        return _("the disk could not be read or written.");
    case ENOENT:
        return _("a part of its path does not exist.");
    case ENOTDIR:
        return _("a part of its path is not a folder.");
    case ELOOP:
        return _("its path leads through too many symbolic links.");
    case EMFILE:
    case ENFILE:
        return _("too many files are open.");
    case ENOMEM:
        return _("there is not enough memory.");
    case ETXTBSY:
    case EBUSY:
        return _("it is in use.");
    case EXDEV:
        return _("its folder lies on more than one disk.");
    case ESTALE:
        return _("the network folder that holds it is no longer there.");
    case EINVAL:
    case EOPNOTSUPP:
        return _("its disk does not allow what a save needs.");
    case EEXIST:
        return _("no free name was found for a file beside it.");
    case ENOSPC:
    case EDQUOT:
        return _("there is no space left on the disk.");
    default:
        return wxString::Format(_("the system reported error %d."), error);
    }
}

wxString withcause(const wxString& message, const SafeFileWriter& file) {
    const wxString cause = file.failuremessage();
    return cause.empty() ? message : message + wxT("\n\n") + cause;
}

void logsavefailure(const SafeFileWriter& file, const wxString& message) {
    const wxString cause = file.failuremessage();
    wxLogError(wxT("%s"), cause.empty() ? message : cause);
}

void SafeFileWriter::discard() {
    m_pStream.reset();
    if (m_iCopy >= 0) {
        close(m_iCopy);
        m_iCopy = -1;
    }
    if (!m_strTemporary.empty()) {
        unlink(std::string(m_strTemporary.fn_str()).c_str());
        m_strTemporary.clear();
    }
}

wxString SafeFileWriter::leftcopies(const wxString& path) {
    const std::string target = followlinks(std::string(path.fn_str()));
    const std::string folder = folderof(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return wxString();
    std::vector<std::string> copies;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        const std::string copy = folder + "/" + name;
        struct stat info;
        if (isourcopy(target, name) && lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_size != 0 && toldcopies().insert(copy).second)
            copies.push_back(copy);
    }
    closedir(listing);
    std::sort(copies.begin(), copies.end());
    const wxString file(target.c_str(), *wxConvFileName);
    wxString notice;
    for (const std::string& copy : copies) {
        if (!notice.empty())
            notice << wxT("\n");
        notice << wxString::Format(_("An earlier save of the file \"%s\" did not finish: the "
                                     "contents the file had before it are kept in \"%s\"."),
                                   file, wxString(copy.c_str(), *wxConvFileName));
    }
    return notice;
}

void tellleftcopies(const wxString& path) {
    const wxString notice = SafeFileWriter::leftcopies(path);
    if (!notice.empty())
        wxLogWarning(wxT("%s"), notice);
}
