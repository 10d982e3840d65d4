// Saving a file through a temporary one, or in place where a new file would lose the old one's
// owner, group or links: the old file survives every failure, links are kept, and nothing is left
// behind.
#include "filesizelimit.h"
#include "germancatalog.h"
#include "ownmounts.h"
#include "processsetup.h"
#include "safefilewriter.h"
#include "writtennames.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class Folder {
public:
    Folder() {
        std::string path = std::string(wxFileName::GetTempDir().fn_str()) + "/qpl-save-XXXXXX";
        if (mkdtemp(path.data()))
            m_path = wxString(path.c_str(), *wxConvFileName);
    }
    ~Folder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    wxString file(const wxString& name) const { return m_path + wxT("/") + name; }
    const wxString& path() const { return m_path; }

private:
    wxString m_path;
};

std::string contentsof(const wxString& path) {
    wxFFile file(path, wxT("rb"));
    std::string bytes;
    char buffer[4096];
    for (size_t got; file.IsOpened() && (got = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

void makefile(const wxString& path, const std::string& bytes) {
    wxFFile file(path, wxT("wb"));
    file.Write(bytes.data(), bytes.size());
}

// Every entry of a folder, hidden ones too, sorted.
std::vector<wxString> entriesof(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool save(const wxString& path, const std::string& bytes) {
    SafeFileWriter file(path);
    return file.isok() && file.stream().WriteAll(bytes.data(), bytes.size()) && file.commit();
}

bool islink(const wxString& path) {
    struct stat info;
    return lstat(path.fn_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

struct stat statof(const wxString& path) {
    struct stat info {};
    stat(path.fn_str(), &info);
    return info;
}

// The superuser acts as an ordinary user while this stands: effective user and group, and the
// supplementary groups.
class AsUser {
public:
    AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups) {
        m_groups.resize(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
        m_groups.resize(static_cast<size_t>(
            std::max(getgroups(static_cast<int>(m_groups.size()), m_groups.data()), 0)));
        m_ok =
            setgroups(groups.size(), groups.data()) == 0 && setegid(gid) == 0 && seteuid(uid) == 0;
    }
    ~AsUser() {
        if (seteuid(0) == 0 && setegid(0) == 0)
            setgroups(m_groups.size(), m_groups.data());
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;
    bool isok() const { return m_ok; }

private:
    std::vector<gid_t> m_groups;
    bool m_ok = false;
};

// Removes the test's hooks whatever happens.
struct HookGuard {
    ~HookGuard() {
        SafeFileWriter::setbeforerename({});
        SafeFileWriter::setcontentsdevice(wxString());
        SafeFileWriter::setwithoutunnamedfiles(false);
        SafeFileWriter::setnamelimit(0);
    }
};

} // namespace

TEST(SafeFileWriter, ReplacesTheFileKeepingItsPermissions) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    ASSERT_TRUE(save(path, "first"));
    EXPECT_EQ(contentsof(path), "first");
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    // More than the writer buffers at once.
    std::string large(200001, 'x');
    large.back() = 'y';
    ASSERT_TRUE(save(path, large));
    EXPECT_EQ(contentsof(path), large);
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesof(folder.file(wxT("."))), std::vector<wxString>{wxT("round.qpl")});
}

TEST(SafeFileWriter, AnInterruptedSaveLeavesTheOldFileAndNoTemporary) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "old");
    HookGuard guard;
    // At the last moment before the rename, the new contents are complete and synced beside the
    // old file, which is still there untouched: a crash now loses nothing.
    bool checked = false;
    SafeFileWriter::setbeforerename([&](const wxString& temporary) {
        EXPECT_EQ(wxFileName(temporary).GetPath(), wxFileName(path).GetPath());
        EXPECT_EQ(contentsof(temporary), "new");
        EXPECT_EQ(contentsof(path), "old");
        checked = true;
        return false;
    });
    EXPECT_FALSE(save(path, "new"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(contentsof(path), "old");
    EXPECT_EQ(entriesof(folder.file(wxT("."))), std::vector<wxString>{wxT("round.qpl")});

    // A save given up before commit changes nothing either.
    SafeFileWriter::setbeforerename({});
    {
        SafeFileWriter file(path);
        ASSERT_TRUE(file.isok());
        file.stream().WriteAll("abandoned", 9);
    }
    EXPECT_EQ(contentsof(path), "old");
    EXPECT_EQ(entriesof(folder.file(wxT("."))), std::vector<wxString>{wxT("round.qpl")});
}

TEST(SafeFileWriter, SavingThroughSymbolicLinksReplacesTheirTarget) {
    Folder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.file(wxT("data"))));
    const wxString target = folder.file(wxT("data/real.qpl"));
    makefile(target, "old");
    // A relative link, and a link to that link.
    ASSERT_EQ(symlink("data/real.qpl", folder.file(wxT("link.qpl")).fn_str()), 0);
    ASSERT_EQ(
        symlink(folder.file(wxT("link.qpl")).fn_str(), folder.file(wxT("again.qpl")).fn_str()), 0);
    SafeFileWriter file(folder.file(wxT("again.qpl")));
    EXPECT_EQ(file.target(), target);
    ASSERT_TRUE(file.isok());
    file.stream().WriteAll("new", 3);
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(islink(folder.file(wxT("again.qpl"))));
    EXPECT_TRUE(islink(folder.file(wxT("link.qpl"))));
    EXPECT_EQ(contentsof(target), "new");
    EXPECT_EQ(contentsof(folder.file(wxT("again.qpl"))), "new");
    EXPECT_EQ(entriesof(folder.file(wxT("data"))), std::vector<wxString>{wxT("real.qpl")});

    // A link to a file not yet there makes the file.
    ASSERT_EQ(symlink("data/later.qpl", folder.file(wxT("later.qpl")).fn_str()), 0);
    ASSERT_TRUE(save(folder.file(wxT("later.qpl")), "made"));
    EXPECT_TRUE(islink(folder.file(wxT("later.qpl"))));
    EXPECT_EQ(contentsof(folder.file(wxT("data/later.qpl"))), "made");
}

TEST(SafeFileWriter, WhatCannotBeReplacedFailsAndLeavesNothing) {
    Folder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.file(wxT("settings.conf"))));
    const struct {
        const wchar_t* path;
        SafeFileWriter::Cause cause;
        const wchar_t* message; // after the file's name
    } cases[] = {
        {L"settings.conf", SafeFileWriter::Cause::Folder,
         L"\" could not be saved: a folder of that name is in its place."},
        {L"missing/settings.conf", SafeFileWriter::Cause::FolderMissing,
         L"\" could not be saved: its folder \"FOLDER/missing\" does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SafeFileWriter file(folder.file(c.path));
        EXPECT_FALSE(file.isok());
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.cause(), c.cause);
        wxString message = c.message;
        message.Replace(wxT("FOLDER"), folder.path());
        EXPECT_EQ(file.failuremessage(), wxT("The file \"") + folder.file(c.path) + message);
        EXPECT_EQ(entriesof(folder.file(wxT("."))), std::vector<wxString>{wxT("settings.conf")});
        EXPECT_TRUE(entriesof(folder.file(wxT("settings.conf"))).empty());
    }
    // Something that is no file at all keeps its name too.
    SafeFileWriter device(wxT("/dev/null"));
    EXPECT_FALSE(device.isok());
    EXPECT_EQ(device.failuremessage(), wxT("The file \"/dev/null\" could not be saved: something "
                                           "that is not a file has that name."));
}

// A file that its owner may not write is never replaced, though its folder would allow the
// rename: not by its owner, not by the superuser, not through a link. Once writable again, it is.
TEST(SafeFileWriter, AWriteProtectedFileIsKeptByteForByte) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "protected");
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    ASSERT_EQ(symlink("round.qpl", folder.file(wxT("link.qpl")).fn_str()), 0);
    for (const wxString& name : {path, folder.file(wxT("link.qpl"))}) {
        SCOPED_TRACE(name);
        SafeFileWriter file(name);
        EXPECT_FALSE(file.isok());
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.cause(), SafeFileWriter::Cause::WriteProtected);
        EXPECT_EQ(file.failuremessage(),
                  wxT("The file \"") + path + wxT("\" could not be saved: it is write-protected."));
    }
    EXPECT_EQ(contentsof(path), "protected");
    EXPECT_EQ(entriesof(folder.file(wxT("."))),
              (std::vector<wxString>{wxT("link.qpl"), wxT("round.qpl")}));
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);

    ASSERT_EQ(chmod(path.fn_str(), 0644), 0);
    EXPECT_TRUE(save(path, "saved"));
    EXPECT_EQ(contentsof(path), "saved");
}

// A disk that fills while the contents are written: the old file stays, the temporary goes, and
// the cause is said, whether the writer or the commit meets it.
TEST(SafeFileWriter, AFullDiskIsNamedAsTheCause) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "old");
    HookGuard guard;
    SafeFileWriter::setcontentsdevice(wxT("/dev/full"));
    for (const size_t size : {size_t(10), size_t(1) << 20}) {
        SCOPED_TRACE(size);
        SafeFileWriter file(path);
        ASSERT_TRUE(file.isok());
        const std::string bytes(size, 'x');
        file.stream().WriteAll(bytes.data(), bytes.size());
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.cause(), SafeFileWriter::Cause::NoSpace);
        EXPECT_EQ(file.failuremessage(), wxT("The file \"") + path +
                                             wxT("\" could not be saved: there is no space left on "
                                                 "the disk."));
        EXPECT_EQ(withcause(wxT("Sorry."), file), wxT("Sorry.\n\n") + file.failuremessage());
        EXPECT_EQ(contentsof(path), "old");
        EXPECT_EQ(entriesof(folder.file(wxT("."))), std::vector<wxString>{wxT("round.qpl")});
    }
    // Before the commit, a write that failed is already known.
    SafeFileWriter file(path);
    const std::string bytes(size_t(1) << 20, 'x');
    EXPECT_FALSE(file.stream().WriteAll(bytes.data(), bytes.size()));
    EXPECT_EQ(file.cause(), SafeFileWriter::Cause::NoSpace);
    // A save that a test's hook stopped has no cause to tell.
    SafeFileWriter::setcontentsdevice(wxString());
    SafeFileWriter::setbeforerename([](const wxString&) { return false; });
    SafeFileWriter stopped(path);
    EXPECT_FALSE(stopped.commit());
    EXPECT_EQ(stopped.failuremessage(), wxString());
    EXPECT_EQ(withcause(wxT("Sorry."), stopped), wxT("Sorry."));
}

// A save killed between writing and renaming leaves its temporary; the next save of the same file
// removes it once it is old, and nothing that is not one of ours.
TEST(SafeFileWriter, TheNextSaveRemovesStaleTemporaries) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "old");
    const std::vector<wxString> leftovers = {wxT(".round.qpl.a1b2c3"), wxT(".round.qpl.zzzzzz")};
    // Not ours, or another file's, or too fresh to be a save that ended.
    const std::vector<wxString> others = {wxT(".round.qpl.ABCDEF"), wxT(".round.qpl.a1b2c3d"),
                                          wxT(".other.qpl.a1b2c3"), wxT("round.qpl.a1b2c3"),
                                          wxT(".round.qpl.fresh1")};
    const wxDateTime hourago = wxDateTime::Now() - wxTimeSpan::Hours(1);
    for (const wxString& name : leftovers)
        makefile(folder.file(name), "stale");
    for (const wxString& name : others)
        makefile(folder.file(name), "keep");
    for (const auto* names : {&leftovers, &others})
        for (const wxString& name : *names)
            if (name != wxT(".round.qpl.fresh1"))
                wxFileName(folder.file(name)).SetTimes(nullptr, &hourago, nullptr);
    ASSERT_TRUE(save(path, "new"));
    std::vector<wxString> expected = others;
    expected.push_back(wxT("round.qpl"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesof(folder.file(wxT("."))), expected);
    EXPECT_EQ(contentsof(path), "new");
}

// A writable file in a folder that allows no new files cannot be saved: not through a temporary,
// and not in place either, as there is no room beside it for a copy of its old contents. The
// message names the folder, not the file.
TEST(SafeFileWriter, AReadOnlyFolderIsNamedAsTheCause) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into any folder";
    Folder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.file(wxT("locked"))));
    const wxString path = folder.file(wxT("locked/round.qpl"));
    const wxString linked = folder.file(wxT("locked/linked.qpl"));
    makefile(path, "old");
    makefile(linked, "old");
    ASSERT_EQ(link(linked.fn_str(), folder.file(wxT("locked/again.qpl")).fn_str()), 0);
    ASSERT_EQ(chmod(folder.file(wxT("locked")).fn_str(), 0555), 0);
    for (const wxString& name : {path, linked}) {
        SCOPED_TRACE(name);
        SafeFileWriter file(name);
        EXPECT_FALSE(file.isok());
        EXPECT_EQ(file.cause(), SafeFileWriter::Cause::FolderRefused);
        EXPECT_TRUE(
            file.failuremessage().Contains(wxT("\"") + folder.file(wxT("locked")) + wxT("\"")));
        EXPECT_EQ(contentsof(name), "old");
    }
    chmod(folder.file(wxT("locked")).fn_str(), 0755);
}

// A file with a second hard link is written in place: both names keep showing one file, with its
// permissions, and the new contents, longer or shorter than the old.
TEST(SafeFileWriter, AHardLinkedFileStaysLinked) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    const wxString other = folder.file(wxT("copy.qpl"));
    makefile(path, "old");
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    ASSERT_EQ(link(path.fn_str(), other.fn_str()), 0);
    std::string large(200001, 'x');
    large.back() = 'y';
    for (const std::string& bytes : {large, std::string("new")}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(save(path, bytes));
        EXPECT_EQ(contentsof(path), bytes);
        EXPECT_EQ(contentsof(other), bytes);
        const struct stat info = statof(path);
        EXPECT_EQ(info.st_ino, statof(other).st_ino);
        EXPECT_EQ(info.st_nlink, 2u);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(entriesof(folder.path()),
                  (std::vector<wxString>{wxT("copy.qpl"), wxT("round.qpl")}));
    }
}

// A write in place that fails, at once on a full disk or after part of the new contents reached
// the file (a file size limit), puts the old contents back and leaves nothing beside the file; old
// contents that cannot be copied first (beyond the limit) are not written over at all.
TEST(SafeFileWriter, AFailedWriteInPlaceKeepsTheOldContents) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    const wxString other = folder.file(wxT("copy.qpl"));
    makefile(path, "");
    ASSERT_EQ(link(path.fn_str(), other.fn_str()), 0);
    HookGuard guard;
    const std::string small = "old contents", large(size_t(1) << 17, 'o');
    // As the program starts: a write beyond the limit fails instead of ending the process.
    setupprocess();
    const struct {
        const char* what;
        const wchar_t* device;
        rlim_t limit;
        const std::string& old;
        size_t size; // of the new contents
        SafeFileWriter::Cause cause;
        const wchar_t* why; // after "could not be saved: "
    } cases[] = {
        {"full disk", L"/dev/full", RLIM_INFINITY, small, size_t(1) << 20,
         SafeFileWriter::Cause::NoSpace, L"there is no space left on the disk."},
        {"new contents beyond the limit", L"", 1 << 16, small, size_t(1) << 20,
         SafeFileWriter::Cause::Other, L"the file would grow larger than the system allows."},
        // The new contents are smaller: what the limit stops is the copy.
        {"old contents beyond the limit", L"", 1 << 16, large, 3,
         SafeFileWriter::Cause::CopyTooLarge,
         L"the copy of its old contents, which is made before it is written in place, would be "
         L"larger than the system allows."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makefile(path, c.old);
        SafeFileWriter::setcontentsdevice(c.device);
        SafeFileWriter file(path);
        ASSERT_TRUE(file.isok());
        const std::string bytes(c.size, 'x');
        file.stream().WriteAll(bytes.data(), bytes.size());
        {
            FileSizeLimit limit(c.limit);
            EXPECT_FALSE(file.commit());
        }
        EXPECT_EQ(file.cause(), c.cause);
        EXPECT_EQ(file.failuremessage(),
                  wxT("The file \"") + path + wxT("\" could not be saved: ") + c.why);
        EXPECT_TRUE(contentsof(path) == c.old && contentsof(other) == c.old);
        EXPECT_EQ(entriesof(folder.path()),
                  (std::vector<wxString>{wxT("copy.qpl"), wxT("round.qpl")}));
    }
}

// A shared file keeps its owner, group and permissions, whoever saves it: the superuser, a
// member of its group saving a colleague's file, or its owner saving a file of a group of its
// own. The folder belongs to the group and lets its members make files.
TEST(SafeFileWriter, ASharedFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a colleague's file";
    constexpr uid_t kColleague = 12345, kMember = 23456;
    constexpr gid_t kTeam = 12345, kOwnGroup = 23456;
    Folder folder;
    ASSERT_EQ(chown(folder.path().fn_str(), 0, kTeam), 0);
    ASSERT_EQ(chmod(folder.path().fn_str(), 0770), 0);
    const struct {
        const char* who;
        bool member; // saved by kMember, in the team, else by the superuser
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {
        {"the superuser saves a colleague's file", false, kColleague, kTeam, 0664},
        {"the superuser saves a private file", false, kMember, kOwnGroup, 0600},
        {"a member saves a colleague's file", true, kColleague, kTeam, 0664},
        {"a member saves its own file of the team", true, kMember, kTeam, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const wxString path = folder.file(wxT("round.qpl"));
        makefile(path, "old");
        ASSERT_EQ(chown(path.fn_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.fn_str(), c.mode), 0);
        {
            std::unique_ptr<AsUser> user;
            if (c.member) {
                user = std::make_unique<AsUser>(kMember, kOwnGroup, std::vector<gid_t>{kTeam});
                ASSERT_TRUE(user->isok());
            }
            EXPECT_TRUE(save(path, "new"));
        }
        EXPECT_EQ(contentsof(path), "new");
        const struct stat info = statof(path);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(entriesof(folder.path()), std::vector<wxString>{wxT("round.qpl")});
        ASSERT_TRUE(wxRemoveFile(path));
    }
}

namespace {

// A name of that many bytes: ASCII letters, or two-byte letters (and an "a" for an odd count).
wxString longname(size_t bytes, bool multibyte) {
    std::string name;
    while (name.size() + (multibyte ? 2 : 1) <= bytes)
        name += multibyte ? "\xc3\xa9" : "n";
    if (name.size() < bytes)
        name += "a";
    return wxString::FromUTF8(name);
}

size_t bytesof(const wxString& name) {
    return std::string(wxFileName(name).GetFullName().utf8_string()).size();
}

} // namespace

// Every name the folder allows saves, on both roads, also the longest of ASCII or multibyte
// letters; the hidden files beside it stay within the folder's limit on names (this machine's, or
// a shorter one as an encrypting file system has), and two long names that differ only at their
// end share none of them: a save removes only its own stale temporary.
TEST(SafeFileWriter, EveryLegalNameSaves) {
    HookGuard guard;
    for (const size_t limit : {size_t(NAME_MAX), size_t(143)})
        for (const bool multibyte : {false, true})
            for (const bool inplace : {false, true}) {
                SCOPED_TRACE(std::string(multibyte ? "multibyte" : "ascii") +
                             (inplace ? " in place" : " renamed") + ", limit " +
                             std::to_string(limit));
                SafeFileWriter::setnamelimit(limit == NAME_MAX ? 0 : static_cast<long>(limit));
                Folder folder;
                const wxString name = longname(limit, multibyte);
                const wxString paths[] = {folder.file(name),
                                          folder.file(name.Left(name.length() - 1) + wxT("b"))};
                for (const wxString& path : paths) {
                    ASSERT_EQ(bytesof(path), limit);
                    makefile(path, "old");
                    // A second link puts the file on the road in place.
                    const wxString second = folder.file(wxT("link") + path.Right(1));
                    if (inplace) {
                        ASSERT_EQ(link(path.fn_str(), second.fn_str()), 0);
                    }
                }
                // Each file's hidden temporary, left as a killed save would leave it.
                std::vector<wxString> temporaries;
                SafeFileWriter::setbeforerename([&](const wxString& temporary) {
                    temporaries.push_back(temporary);
                    return false;
                });
                for (const wxString& path : paths)
                    EXPECT_FALSE(save(path, "new"));
                SafeFileWriter::setbeforerename({});
                ASSERT_EQ(temporaries.size(), 2u);
                for (const wxString& temporary : temporaries)
                    EXPECT_LE(bytesof(temporary), limit);
                EXPECT_NE(temporaries[0].BeforeLast(wxT('.')), temporaries[1].BeforeLast(wxT('.')));
                const wxDateTime hourago = wxDateTime::Now() - wxTimeSpan::Hours(1);
                wxString stale = temporaries[1];
                if (stale.EndsWith(wxT("~")))
                    stale.RemoveLast();
                makefile(stale, "stale");
                wxFileName(stale).SetTimes(nullptr, &hourago, nullptr);

                ASSERT_TRUE(save(paths[0], "new"));
                EXPECT_EQ(contentsof(paths[0]), "new");
                EXPECT_TRUE(wxFileExists(stale)) << "another file's temporary stays";
                ASSERT_TRUE(save(paths[1], "new"));
                EXPECT_EQ(contentsof(paths[1]), "new");
                EXPECT_FALSE(wxFileExists(stale));
                EXPECT_EQ(entriesof(folder.path()).size(), inplace ? 4u : 2u);
            }
}

namespace {

// A file of `bytes` with a second hard link, which puts it on the road in place.
wxString linkedfile(const Folder& folder, const std::string& bytes) {
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, bytes);
    link(path.fn_str(), folder.file(wxT("copy.qpl")).fn_str());
    return path;
}

bool hascopy(const wxString& folder) {
    const std::vector<wxString> names = entriesof(folder);
    return std::any_of(names.begin(), names.end(),
                       [](const wxString& name) { return name.EndsWith(wxT("~")); });
}

} // namespace

// The copy of the old contents of a file written in place gets its name only once it is whole:
// none stands beside the file while the writer waits for its commit, and a save killed while it
// fills the copy leaves none that would pass for the old contents.
TEST(SafeFileWriter, NoCopyOfOldContentsStandsUntilItIsWhole) {
    Folder folder;
    const std::string old(size_t(1) << 17, 'o');
    const wxString path = linkedfile(folder, old);
    {
        SafeFileWriter waiting(path);
        ASSERT_TRUE(waiting.isok());
        waiting.stream().WriteAll("new", 3);
        EXPECT_EQ(entriesof(folder.path()),
                  (std::vector<wxString>{wxT("copy.qpl"), wxT("round.qpl")}));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The system ends the save halfway through the copy, as a kill would.
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1 << 16, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        save(path, "new");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(hascopy(folder.path()));
    EXPECT_EQ(contentsof(path), old);
    EXPECT_EQ(SafeFileWriter::leftcopies(path), wxString());
}

// Putting the old contents back fails too (beyond a file size limit, set once the copy is
// whole): the copy stays and the message names it, and no later open or save tells of it again.
TEST(SafeFileWriter, OldContentsThatCannotBePutBackStayInTheirCopy) {
    Folder folder;
    const std::string old(size_t(1) << 17, 'o');
    const wxString path = linkedfile(folder, old);
    HookGuard guard;
    // As the program starts: a write beyond the limit fails instead of ending the process.
    setupprocess();
    std::optional<FileSizeLimit> limit;
    wxString copy;
    SafeFileWriter::setbeforerename([&](const wxString& temporary) {
        copy = temporary;
        limit.emplace(1 << 16);
        return true;
    });
    SafeFileWriter file(path);
    ASSERT_TRUE(file.isok());
    const std::string bytes(size_t(1) << 18, 'x');
    file.stream().WriteAll(bytes.data(), bytes.size());
    {
        // The commit tells of copies that saves which did not finish left: not of this one,
        // which its message names.
        LoggedLines logged;
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(logged.lines, std::vector<std::string>());
    }
    limit.reset();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(contentsof(copy), old);
    EXPECT_EQ(file.failuremessage(),
              wxT("The file \"") + path +
                  wxT("\" could not be saved: the file would grow larger than the system "
                      "allows. Its old contents are kept in \"") +
                  copy + wxT("\"."));
    EXPECT_EQ(SafeFileWriter::leftcopies(path), wxString());
}

// A copy of old contents that a save which did not finish left beside the file is told of once,
// when the file is next opened or saved (through a link too), as an earlier save's, and kept; an
// empty one, the copy of an empty file, is not told of, and the next save removes it, however
// fresh and whoever made it.
TEST(SafeFileWriter, ACopyLeftByAnUnfinishedSaveIsToldOfOnce) {
    Folder folder;
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "mixed");
    ASSERT_EQ(symlink("round.qpl", folder.file(wxT("link.qpl")).fn_str()), 0);
    const wxString copy = folder.file(wxT(".round.qpl.a1b2c3~"));
    const wxString empty = folder.file(wxT(".round.qpl.d4e5f6~"));
    makefile(copy, "old contents");
    makefile(empty, "");
    makefile(folder.file(wxT(".other.qpl.a1b2c3~")), "another file's");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(empty.fn_str(), 12345, 12345), 0);
    }
    const auto notice = [&path](const wxString& kept) {
        return wxT("An earlier save of the file \"") + path +
               wxT("\" did not finish: the contents the file had before it are kept in \"") + kept +
               wxT("\".");
    };
    EXPECT_EQ(SafeFileWriter::leftcopies(folder.file(wxT("link.qpl"))), notice(copy));
    EXPECT_EQ(SafeFileWriter::leftcopies(path), wxString());

    const wxString later = folder.file(wxT(".round.qpl.zzzzzz~"));
    makefile(later, "older contents");
    LoggedLines logged;
    ASSERT_TRUE(save(path, "new"));
    EXPECT_EQ(logged.lines, std::vector<std::string>{utf8(notice(later))});
    EXPECT_TRUE(wxFileExists(copy) && wxFileExists(later));
    EXPECT_FALSE(wxFileExists(empty));
}

// Whoever may read a file written in place may read the copy of its old contents: it gets the
// file's group (and owner, where the saver is the superuser) and its permissions.
TEST(SafeFileWriter, TheCopyOfOldContentsCanBeReadAsTheFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a colleague's file";
    constexpr uid_t kColleague = 12345, kMember = 23456;
    constexpr gid_t kTeam = 12345, kOwnGroup = 23456;
    const struct {
        const char* who;
        bool member; // saved by kMember, in the team, else by the superuser
        mode_t mode;
        uid_t copyowner;
    } cases[] = {
        {"the superuser saves a linked file", false, 0640, kColleague},
        {"a member saves a colleague's file", true, 0664, kMember},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Folder folder;
        ASSERT_EQ(chown(folder.path().fn_str(), 0, kTeam), 0);
        ASSERT_EQ(chmod(folder.path().fn_str(), 0770), 0);
        const wxString path = c.member ? folder.file(wxT("round.qpl")) : linkedfile(folder, "old");
        makefile(path, "old");
        ASSERT_EQ(chown(path.fn_str(), kColleague, kTeam), 0);
        ASSERT_EQ(chmod(path.fn_str(), c.mode), 0);
        HookGuard guard;
        struct stat copy {};
        SafeFileWriter::setbeforerename([&](const wxString& temporary) {
            copy = statof(temporary);
            return true;
        });
        {
            std::unique_ptr<AsUser> user;
            if (c.member) {
                user = std::make_unique<AsUser>(kMember, kOwnGroup, std::vector<gid_t>{kTeam});
                ASSERT_TRUE(user->isok());
            }
            EXPECT_TRUE(save(path, "new"));
        }
        EXPECT_EQ(copy.st_uid, c.copyowner);
        EXPECT_EQ(copy.st_gid, kTeam);
        EXPECT_EQ(copy.st_mode & 07777, c.mode);
        EXPECT_EQ(contentsof(path), "new");
        EXPECT_FALSE(hascopy(folder.path()));
    }
}

// A colleague's file that a member may write but not read would be written in place, but its old
// contents could not be copied first: it is refused, and the message says why.
TEST(SafeFileWriter, AFileThatCannotBeReadIsNotWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a colleague's file";
    Folder folder;
    ASSERT_EQ(chown(folder.path().fn_str(), 0, 12345), 0);
    ASSERT_EQ(chmod(folder.path().fn_str(), 0770), 0);
    const wxString path = folder.file(wxT("round.qpl"));
    makefile(path, "old");
    ASSERT_EQ(chown(path.fn_str(), 12345, 12345), 0);
    ASSERT_EQ(chmod(path.fn_str(), 0620), 0);
    {
        AsUser user(23456, 23456, {12345});
        ASSERT_TRUE(user.isok());
        SafeFileWriter file(path);
        EXPECT_FALSE(file.isok());
        EXPECT_EQ(file.cause(), SafeFileWriter::Cause::Unreadable);
        EXPECT_EQ(file.failuremessage(),
                  wxT("The file \"") + path +
                      wxT("\" cannot be saved: it may be written but not read, so its old "
                          "contents cannot be kept safe while it is written in place."));
    }
    EXPECT_EQ(contentsof(path), "old");
    EXPECT_EQ(entriesof(folder.path()), std::vector<wxString>{wxT("round.qpl")});
}

// Every cause the writer can name is said in the user's language, not in the system's English:
// with the German catalog, each differs from the English sentence and from the system's words,
// on the roads where the system names it too.
TEST(SafeFileWriter, CausesAreSaidInTheUsersLanguage) {
    const int errors[] = {EFBIG,  EACCES,     EPERM,  EROFS,  ENAMETOOLONG, EIO,   ENOENT, ENOTDIR,
                          ELOOP,  EMFILE,     ENFILE, ENOMEM, ETXTBSY,      EBUSY, EXDEV,  ESTALE,
                          EINVAL, EOPNOTSUPP, EEXIST, ENOSPC, EDQUOT,       4095};
    std::vector<wxString> english;
    for (const int error : errors)
        english.push_back(SafeFileWriter::systemcause(error));
    EXPECT_EQ(english.back(), wxT("the system reported error 4095."));

    GermanCatalog catalog(wxT(QPL_BUILD_DIR));
    if (!catalog.isok())
        GTEST_SKIP() << "the build's catalogs cannot be read";
    EXPECT_EQ(utf8(SafeFileWriter::systemcause(EFBIG)),
              "die Datei würde größer werden, als das System erlaubt.");
    for (size_t i = 0; i < std::size(errors); ++i) {
        SCOPED_TRACE(errors[i]);
        const wxString german = SafeFileWriter::systemcause(errors[i]);
        EXPECT_NE(german, english[i]);
        EXPECT_FALSE(german.Contains(wxString(strerror(errors[i]))));
    }
    EXPECT_TRUE(SafeFileWriter::systemcause(4095).Contains(wxT("4095")));

    // The system names them: a name too long, a file beyond the size limit.
    Folder folder;
    const wxString toolong = folder.file(longname(NAME_MAX + 1, false));
    SafeFileWriter named(toolong);
    EXPECT_FALSE(named.isok() && named.commit());
    EXPECT_EQ(named.failuremessage(), wxT("Die Datei \"") + toolong +
                                          wxT("\" konnte nicht gespeichert werden: ") +
                                          SafeFileWriter::systemcause(ENAMETOOLONG));
    SafeFileWriter large(folder.file(wxT("round.qpl")));
    ASSERT_TRUE(large.isok());
    const std::string bytes(size_t(1) << 18, 'x');
    setupprocess();
    {
        FileSizeLimit limit(1 << 16);
        large.stream().WriteAll(bytes.data(), bytes.size());
        EXPECT_FALSE(large.commit());
    }
    EXPECT_TRUE(large.failuremessage().EndsWith(SafeFileWriter::systemcause(EFBIG)))
        << utf8(large.failuremessage());
}

namespace {

// Watches a folder for new names: what a kill would leave there.
class NewNames {
public:
    explicit NewNames(const wxString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.fn_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~NewNames() {
        if (m_fd >= 0)
            close(m_fd);
    }
    NewNames(const NewNames&) = delete;
    NewNames& operator=(const NewNames&) = delete;
    bool isok() const { return m_fd >= 0; }
    // The names that came since the last call.
    std::vector<std::string> taken() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.emplace_back(event->len > 0 ? event->name : "");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return names;
    }

private:
    int m_fd;
};

// A file of "old" to save through a rename, or one with a second link, to save in place.
wxString oldfile(const Folder& folder, bool inplace) {
    if (inplace)
        return linkedfile(folder, "old");
    makefile(folder.file(wxT("round.qpl")), "old");
    return folder.file(wxT("round.qpl"));
}

} // namespace

// Until the commit, no file of the save has a name, on either road: a save killed before leaves
// nothing beside the file. The commit names the new contents (or the copy of the old ones) and
// puts them in place at once.
TEST(SafeFileWriter, NothingIsNamedBeforeTheCommit) {
    for (const bool inplace : {false, true}) {
        SCOPED_TRACE(inplace ? "in place" : "renamed");
        Folder folder;
        const wxString path = oldfile(folder, inplace);
        NewNames names(folder.path());
        ASSERT_TRUE(names.isok());
        SafeFileWriter file(path);
        ASSERT_TRUE(file.isok());
        file.stream().WriteAll("new", 3);
        EXPECT_EQ(names.taken(), std::vector<std::string>());
        ASSERT_TRUE(file.commit());
        EXPECT_FALSE(names.taken().empty());
        EXPECT_EQ(contentsof(path), "new");
    }
}

// Where the file system makes no unnamed files, the writer names its files from the start and
// saves all the same, on both roads, failed or not, and leaves nothing behind.
TEST(SafeFileWriter, AFileSystemWithoutUnnamedFilesSavesAllTheSame) {
    HookGuard guard;
    SafeFileWriter::setwithoutunnamedfiles(true);
    for (const bool inplace : {false, true}) {
        SCOPED_TRACE(inplace ? "in place" : "renamed");
        Folder folder;
        const wxString path = oldfile(folder, inplace);
        ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
        const std::vector<wxString> before = entriesof(folder.path());
        {
            SafeFileWriter file(path);
            ASSERT_TRUE(file.isok());
            file.stream().WriteAll("new", 3);
            // The temporary of the road through a rename stands named; the road in place keeps
            // none before its commit.
            EXPECT_EQ(entriesof(folder.path()).size(), before.size() + (inplace ? 0 : 1));
            wxString seen;
            SafeFileWriter::setbeforerename([&](const wxString& temporary) {
                seen = contentsof(temporary);
                return true;
            });
            ASSERT_TRUE(file.commit());
            SafeFileWriter::setbeforerename({});
            EXPECT_EQ(seen, inplace ? wxT("old") : wxT("new"));
        }
        EXPECT_EQ(contentsof(path), "new");
        EXPECT_EQ(statof(path).st_mode & 07777, 0640u);
        EXPECT_EQ(entriesof(folder.path()), before);
        // A full disk on each road: the old contents stay, and nothing else.
        SafeFileWriter::setcontentsdevice(wxT("/dev/full"));
        EXPECT_FALSE(save(path, std::string(size_t(1) << 17, 'x')));
        SafeFileWriter::setcontentsdevice(wxString());
        EXPECT_EQ(contentsof(path), "new");
        EXPECT_EQ(entriesof(folder.path()), before);
    }
}

// A file on a disk that can only be read (a read-only mount), and a new file there: the cause is
// the disk, not the folder.
TEST(SafeFileWriter, ADiskThatCanOnlyBeReadIsNamedAsTheCause) {
    Folder folder;
    const wxString disk = folder.file(wxT("disk"));
    ASSERT_TRUE(wxFileName::Mkdir(disk));
    const std::string answer = withownmounts([&disk]() -> std::string {
        const std::string mounted(disk.fn_str());
        if (mount("qpl", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
            return "no mount";
        makefile(disk + wxT("/round.qpl"), "old");
        if (mount("qpl", mounted.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "no read-only mount";
        std::string said;
        for (const wxChar* name : {wxT("round.qpl"), wxT("new.qpl")}) {
            SafeFileWriter file(disk + wxT("/") + name);
            said += utf8(file.failuremessage()) + (file.isok() ? " (made)" : "") + "\n";
        }
        return said + contentsof(disk + wxT("/round.qpl"));
    });
    if (answer == "no namespace")
        GTEST_SKIP() << "the system gives the test no mounts of its own";
    const auto message = [&disk](const wxChar* name) {
        return utf8(wxT("The file \"") + disk + wxT("/") + name +
                    wxT("\" could not be saved: its disk can only be read.\n"));
    };
    EXPECT_EQ(answer, message(wxT("round.qpl")) + message(wxT("new.qpl")) + "old");
}
