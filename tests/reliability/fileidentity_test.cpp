// A save keeps the file what it was: owner, group, permissions, ACL,
// extended attributes and every hard link show the new content afterwards,
// whoever saves. Tools of the system (chown, setfacl, setfattr, ln) make
// the file, and the same tools describe it before and after.
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "childprocess.h"
#include "samplelanguagefiles.h"
#include "savesession.h"
#include "syscallfault.h"
#include "tinydevice.h"
#include "wholefile.h"
#include "xmllanguages.h"

namespace {

const std::string kOldBytes = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n"
                              "    <item id=\"1\">Old</item>\r\n</language>\r\n";
const std::string kNewBytes = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n"
                              "    <item id=\"1\">New</item>\r\n</language>\r\n";

// Who saves: this test (root), or the user nobody with a second group.
enum class Saver { Root, NobodyInGroupUsers };

struct IdentityRow {
    const char* name;
    // Shell commands that make the file what it is; FILE stands for its
    // path, FOLDER for its folder.
    const char* arrange;
    Saver saver = Saver::Root;
};

void PrintTo(const IdentityRow& row, std::ostream* out)
{
    *out << row.name;
}

// `text` with every FILE and FOLDER put in place.
std::string Substituted(std::string text, const std::string& file, const std::string& folder)
{
    for (const auto& [word, value] : {std::pair<std::string, std::string>{"FOLDER", folder}, {"FILE", file}}) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
            text.replace(at, word.size(), value);
    }
    return text;
}

// What a shell command prints, and its exit status.
std::pair<std::string, int> Output(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {"cannot run: " + command, -1};
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    return {output, ::pclose(pipe)};
}

// Everything of a file but its bytes and its inode, as the system's tools
// show it.
std::string Identity(const std::string& file)
{
    return Output("stat -c 'owner %U, group %G, mode %a, links %h' '" + file + "' && getfacl -p '" + file
                  + "' && getfattr -h -d -m - '" + file + "'")
        .first;
}

// Opens `file`, changes its one item and saves it; true when the save
// says it succeeded.
bool SaveChanged(const std::string& file)
{
    XMLLanguages document;
    if (!document.Open(file))
        return false;
    document.PutItem(1, "New");
    return document.Save();
}

// How a child process ended: its exit status, or -1.
int ExitStatus(pid_t child)
{
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, as the user nobody with the group users besides nogroup, in a
// child process of its own.
bool SaveChangedAsNobody(const std::string& file)
{
    const passwd* nobody = ::getpwnam("nobody");
    const group* users = ::getgrnam("users");
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {users->gr_gid};
        const bool became =
            ::setgroups(1, groups) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
        ::_exit(became && SaveChanged(file) ? 0 : 1);
    }
    return ExitStatus(child) == 0;
}

class FileIdentity : public testing::TestWithParam<IdentityRow> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "owners and groups can be given away only by root";
        for (const char* tool : {"setfacl", "getfacl", "setfattr", "getfattr"})
            if (!IsOnPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        if (!::getpwnam("nobody") || !::getgrnam("users"))
            GTEST_SKIP() << "the user nobody or the group users is missing";
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.filePath("work").toStdString();
        m_file = m_folder + "/translation.lng";
        ASSERT_TRUE(QDir(m_root.path()).mkdir("work"));
        // Every user may reach the folder; only its owner nobody may write it.
        ASSERT_EQ(::chmod(m_root.path().toLocal8Bit().constData(), 0755), 0);
        ASSERT_EQ(::chown(m_folder.c_str(), ::getpwnam("nobody")->pw_uid, ::getgrnam("users")->gr_gid), 0);
        WriteBytes(QString::fromStdString(m_file), kOldBytes);
    }

    QTemporaryDir m_root;
    std::string m_folder;
    std::string m_file;
};

TEST_P(FileIdentity, StaysAfterASaveThatWritesTheNewBytes)
{
    const IdentityRow& row = GetParam();
    const auto [arranged, status] = Output(Substituted(row.arrange, m_file, m_folder));
    if (status != 0)
        GTEST_SKIP() << "this file system cannot hold what the row needs: " << arranged;
    const std::string before = Identity(m_file);

    const bool saved = row.saver == Saver::Root ? SaveChanged(m_file) : SaveChangedAsNobody(m_file);

    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(QString::fromStdString(m_file)), kNewBytes);
    EXPECT_EQ(Identity(m_file), before);
    for (const QString& entry : QDir(QString::fromStdString(m_folder)).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_EQ(ReadBytes(QDir(QString::fromStdString(m_folder)).filePath(entry)), kNewBytes)
            << entry.toStdString() << " must be another name of the file saved, with its new bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileIdentity,
    testing::Values(
        IdentityRow{"OwnedByAnotherUser", "chown nobody:nogroup FILE && chmod 0640 FILE"},
        IdentityRow{"GroupOfAMemberWhoSaves", "chown nobody:users FILE && chmod 0660 FILE", Saver::NobodyInGroupUsers},
        // nobody may write the file but not give a new one root as owner:
        // the file is written in place.
        IdentityRow{"OwnerTheSaverCannotGive", "chown root:users FILE && chmod 0664 FILE", Saver::NobodyInGroupUsers},
        IdentityRow{"SetGroupIdBit", "chown nobody:users FILE && chmod 2640 FILE"},
        // The ACL mask is not the group's permission: it must not leak into
        // the group bits.
        IdentityRow{"AclEntries", "chmod 0640 FILE && setfacl -m u:nobody:rw,g:staff:r FILE"},
        IdentityRow{"ExtendedAttributes",
                    "setfattr -n user.origin -v exported FILE && setfattr -n trusted.checked -v yes FILE"},
        IdentityRow{"SecondHardLink", "ln FILE FOLDER/copy.lng"},
        IdentityRow{"HardLinkWithAcl", "ln FILE FOLDER/copy.lng && setfacl -m u:nobody:r FILE"}),
    [](const testing::TestParamInfo<IdentityRow>& info) { return std::string(info.param.name); });

// A hard-linked file is written in place; when the device runs full half-way,
// the copy of its old bytes puts them back and goes.
TEST(SaveInPlace, ThatFailsPutsTheOldBytesBackInEveryLink)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString work = root.filePath("work");
    ASSERT_TRUE(QDir(root.path()).mkdir("work"));
    TinyDevice device(work.toStdString(), 64);
    if (!device.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs to run a device full (needs root): " << device.Error();
    const std::string file = QDir(work).filePath("translation.lng").toStdString();
    const std::string link = QDir(work).filePath("link.lng").toStdString();
    WriteBytes(QString::fromStdString(file), kOldBytes);
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    XMLLanguages document;
    ASSERT_TRUE(document.Open(file));
    // Far more than the page left once the copy has taken its own.
    document.PutItem(2, std::string(5 * 4096, 'x'));
    device.FillLeaving(2 * 4096);

    EXPECT_FALSE(document.Save());

    EXPECT_EQ(document.WriteFailure(), "Cannot write the file: No space left on device.")
        << "the copy of the old bytes must have fitted, and the writing failed";
    EXPECT_EQ(ReadBytes(QString::fromStdString(file)), kOldBytes);
    EXPECT_EQ(ReadBytes(QString::fromStdString(link)), kOldBytes);
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"filler", "link.lng", "translation.lng"}));
}

struct WithoutProcRow {
    const char* name;
    // Shell commands that make the translation what it is, as in
    // IdentityRow.
    const char* arrange;
};

void PrintTo(const WithoutProcRow& row, std::ostream* out)
{
    *out << row.name;
}

class WithoutProc : public testing::TestWithParam<WithoutProcRow> {};

// In a chroot or a small container /proc is not there to name a nameless
// file by: the save names its own files from the start instead.
TEST_P(WithoutProc, SaveNamesItsOwnFilesAndLeavesNoneBehind)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string file = root.filePath("translation.lng").toStdString();
    WriteBytes(QString::fromStdString(file), kOldBytes);
    ASSERT_EQ(Output(Substituted(GetParam().arrange, file, root.path().toStdString())).second, 0);
    const QStringList names = QDir(root.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    constexpr int kNotPermitted = 77;
    const pid_t child = ::fork();
    if (child == 0) {
        // A mount namespace of its own, with an empty /proc: the system's stays.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)
            ::_exit(kNotPermitted);
        ::_exit(SaveChanged(file) ? 0 : 1);
    }
    const int status = ExitStatus(child);
    if (status == kNotPermitted)
        GTEST_SKIP() << "cannot hide /proc in a mount namespace of its own (needs root)";

    EXPECT_EQ(status, 0) << "the save failed";
    EXPECT_EQ(ReadBytes(QString::fromStdString(file)), kNewBytes);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names)
        << "a file of the save was left behind";
}

INSTANTIATE_TEST_SUITE_P(Saves, WithoutProc,
                         testing::Values(WithoutProcRow{"ByRename", "chmod 0640 FILE"},
                                         WithoutProcRow{"InPlace", "ln FILE FOLDER/link.lng"}),
                         [](const testing::TestParamInfo<WithoutProcRow>& info) {
                             return std::string(info.param.name);
                         });

// This program run again as a child that runs one save session.
std::vector<std::string> SessionCommand()
{
    std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe").string()};
    for (const std::string& argument : SaveSession::ChildArguments())
        command.push_back(argument);
    return command;
}

// The number an openat of `folder` itself returned, last before `line`.
int FolderDescriptor(const std::vector<std::string>& lines, std::size_t line, const std::string& folder)
{
    for (std::size_t at = line; at-- > 0;) {
        const std::string& text = lines[at];
        if (text.starts_with("openat(") && text.find("\"" + folder + "\"") != std::string::npos
            && text.find("O_DIRECTORY") != std::string::npos) {
            int descriptor = -1;
            const std::size_t equals = text.rfind("= ");
            std::from_chars(text.data() + equals + 2, text.data() + text.size(), descriptor);
            return descriptor;
        }
    }
    return -1;
}

// Once the rename has put the new file in place, the folder itself is
// synced, or a power cut could still bring the old file back.
TEST(SaveByRename, SyncsTheFolderAfterTheRename)
{
    if (!IsOnPath("strace"))
        GTEST_SKIP() << "strace, which watches the save, is not installed (scripts/setup installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const SampleLanguageFiles sample{.items = 10, .untranslatedEvery = 3, .seed = 4};
    WriteBytes(QDir(root.path()).filePath(SaveSession::kMasterName), sample.Master());
    WriteBytes(QDir(root.path()).filePath(SaveSession::kTranslationName), sample.Translation());
    const std::string trace = root.filePath("strace.log").toStdString();

    const ChildEnd end =
        RunToEnd(UnderStrace(SessionCommand(), "openat,rename,renameat,renameat2,fsync,fdatasync", {}, trace),
                 SaveSession(root.path(), SaveSession::Expect::Saved).ChildVariables(),
                 root.filePath("session.log").toStdString());

    ASSERT_TRUE(end.ExitedWith(0)) << end << ":\n" << ReadBytes(root.filePath("session.log"));
    const std::string traced = ReadBytes(QString::fromStdString(trace));
    const std::vector<std::string> lines = LinesOf(traced);
    const std::string target = std::string("\"") + SaveSession::kTranslationName + "\"";
    std::size_t rename = 0;
    while (rename < lines.size()
           && !(lines[rename].starts_with("rename") && lines[rename].find(target) != std::string::npos))
        ++rename;
    ASSERT_LT(rename, lines.size()) << "no rename put the translation in place:\n" << traced;
    const int folder = FolderDescriptor(lines, rename, root.path().toStdString());
    ASSERT_GE(folder, 0) << "the folder was never opened before the rename";
    bool synced = false;
    for (std::size_t at = rename + 1; at < lines.size() && !synced; ++at)
        synced = lines[at].starts_with("fsync(" + std::to_string(folder) + ")") && lines[at].ends_with("= 0");
    EXPECT_TRUE(synced) << "no fsync of the folder followed the rename:\n" << traced;
}

// The number, counted over every traced call of `syscall` from the start, of
// the first one on the descriptor that an openat of `name` for reading and
// writing returned; 0 when there is none.
int CallOnFileNumber(const std::vector<std::string>& lines, const std::string& syscall, const std::string& name)
{
    int descriptor = -1;
    int calls = 0;
    for (const std::string& line : lines) {
        if (descriptor < 0 && line.starts_with("openat(") && line.find("\"" + name + "\"") != std::string::npos
            && line.find("O_RDWR") != std::string::npos) {
            std::from_chars(line.data() + line.rfind("= ") + 2, line.data() + line.size(), descriptor);
            continue;
        }
        if (!line.starts_with(syscall + "("))
            continue;
        ++calls;
        if (descriptor >= 0 && line.starts_with(syscall + "(" + std::to_string(descriptor) + ","))
            return calls;
        if (descriptor >= 0 && line.starts_with(syscall + "(" + std::to_string(descriptor) + ")"))
            return calls;
    }
    return 0;
}

struct InPlaceKillRow {
    const char* name;
    // The call on the file itself at which the save is killed.
    const char* syscall;
    // Whether the file then still holds its old bytes, or already the new.
    bool holdsOldBytes;
};

void PrintTo(const InPlaceKillRow& row, std::ostream* out)
{
    *out << row.name;
}

class InPlaceKill : public testing::TestWithParam<InPlaceKillRow> {};

// A hard-linked file is written in place. Killed while that is under way,
// the file may hold anything, but a complete copy of its old bytes lies
// beside it.
TEST_P(InPlaceKill, LeavesTheOldBytesInTheFileOrInACopyBeside)
{
    if (!IsOnPath("strace"))
        GTEST_SKIP() << "strace, which kills the save, is not installed (scripts/setup installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const SampleLanguageFiles sample{.items = 30, .untranslatedEvery = 4, .seed = 9};
    const QDir folder(root.path());
    const std::string translation = folder.filePath(SaveSession::kTranslationName).toStdString();
    const std::string link = folder.filePath("link.lng").toStdString();
    const std::string oldBytes = sample.Translation();
    const std::string newBytes = SaveSession::SavedTranslation(oldBytes, SampleLanguageFiles::ItemId(0));
    const auto runSession = [&](const std::vector<std::string>& injections, const char* trace) {
        WriteBytes(folder.filePath(SaveSession::kMasterName), sample.Master());
        QFile::remove(QString::fromStdString(link));
        WriteBytes(QString::fromStdString(translation), oldBytes);
        EXPECT_EQ(::link(translation.c_str(), link.c_str()), 0);
        return RunToEnd(UnderStrace(SessionCommand(), std::string("openat,") + GetParam().syscall, injections,
                                    folder.filePath(trace).toStdString()),
                        SaveSession(root.path(), SaveSession::Expect::Saved).ChildVariables(),
                        folder.filePath("session.log").toStdString());
    };
    ASSERT_TRUE(runSession({}, "trial.log").ExitedWith(0)) << ReadBytes(folder.filePath("session.log"));
    const int when = CallOnFileNumber(LinesOf(ReadBytes(folder.filePath("trial.log"))), GetParam().syscall,
                                      SaveSession::kTranslationName);
    ASSERT_GT(when, 0) << "the save never wrote the file in place:\n" << ReadBytes(folder.filePath("trial.log"));

    const ChildEnd end =
        runSession({std::string(GetParam().syscall) + ":signal=KILL:when=" + std::to_string(when)}, "strace.log");

    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    const std::string now = ReadBytes(QString::fromStdString(translation));
    EXPECT_EQ(ReadBytes(QString::fromStdString(link)), now) << "both names are one file";
    const QStringList copies = folder.entryList({".translation.lng.old-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1) << "a copy of the old bytes must lie beside the file until the new are on disk";
    EXPECT_EQ(ReadBytes(folder.filePath(copies.front())), oldBytes);
    EXPECT_EQ(now, GetParam().holdsOldBytes ? oldBytes : newBytes) << "killed at " << GetParam().syscall;
}

INSTANTIATE_TEST_SUITE_P(Saves, InPlaceKill,
                         testing::Values(InPlaceKillRow{"AtTheFirstWrite", "write", true},
                                         InPlaceKillRow{"BeforeTheNewBytesAreSynced", "fsync", false}),
                         [](const testing::TestParamInfo<InPlaceKillRow>& info) {
                             return std::string(info.param.name);
                         });

struct NamelessRefusedRow {
    const char* name;
    // Shell commands that make the translation what it is, as in
    // IdentityRow.
    const char* arrange;
};

void PrintTo(const NamelessRefusedRow& row, std::ostream* out)
{
    *out << row.name;
}

class NamelessFilesRefused : public testing::TestWithParam<NamelessRefusedRow> {};

// Where the file system cannot make a file without a name (O_TMPFILE), the
// save names its new file, or the copy of the old bytes, from the start. It
// still writes every byte, keeps the file what it was, leaves nothing
// behind, and lets nobody else open the named file before it has the
// permissions it is to have.
TEST_P(NamelessFilesRefused, SaveNamesItsOwnFilesAndLeavesNoneBehind)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "owners and groups can be given away only by root";
    for (const char* tool : {"setfacl", "getfacl", "setfattr", "getfattr"})
        if (!IsOnPath(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkdir("work"));
    const QDir work(root.filePath("work"));
    const SampleLanguageFiles sample{.items = 12, .untranslatedEvery = 3, .seed = 7};
    WriteBytes(work.filePath(SaveSession::kMasterName), sample.Master());
    WriteBytes(work.filePath(SaveSession::kTranslationName), sample.Translation());
    const std::string translation = work.filePath(SaveSession::kTranslationName).toStdString();
    const auto [arranged, status] = Output(Substituted(GetParam().arrange, translation, work.path().toStdString()));
    if (status != 0)
        GTEST_SKIP() << "this file system cannot hold what the row needs: " << arranged;
    const std::string before = Identity(translation);
    const QStringList names = work.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const std::string log = root.filePath("nameless.log").toStdString();
    std::map<std::string, std::string> variables =
        SaveSession(work.path(), SaveSession::Expect::Saved).ChildVariables();
    variables["LD_PRELOAD"] = PARLENDO_NAMELESS_FILE_REFUSAL;
    variables["PARLENDO_NAMELESS_FILE_LOG"] = log;
    // The library comes before the sanitizer's run time, which is fine here.
    variables["ASAN_OPTIONS"] += ":verify_asan_link_order=0";

    const ChildEnd end = RunToEnd(SessionCommand(), variables, root.filePath("session.log").toStdString());

    ASSERT_TRUE(end.ExitedWith(0)) << end << ":\n" << ReadBytes(root.filePath("session.log"));
    const std::vector<std::string> noted = LinesOf(ReadBytes(QString::fromStdString(log)));
    ASSERT_TRUE(std::any_of(noted.begin(), noted.end(), [](const std::string& line) {
        return line.starts_with("refused-nameless ");
    })) << "the save never asked for a file without a name";
    const std::string newBytes = SaveSession::SavedTranslation(sample.Translation(), SampleLanguageFiles::ItemId(0));
    EXPECT_EQ(ReadBytes(QString::fromStdString(translation)), newBytes);
    EXPECT_EQ(Identity(translation), before);
    EXPECT_EQ(work.entryList(QDir::Files | QDir::Hidden, QDir::Name), names) << "a file of the save was left behind";
    for (const QString& name : names) {
        if (name != SaveSession::kMasterName) {
            EXPECT_EQ(ReadBytes(work.filePath(name)), newBytes) << name.toStdString() << " is a name of the file saved";
        }
    }
    for (const std::string& line : noted) {
        if (line.starts_with("created ") && line.find(" .translation.lng.") != std::string::npos) {
            EXPECT_TRUE(line.starts_with("created 0600 "))
                << "others could open it before it had its permissions: " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, NamelessFilesRefused,
    testing::Values(
        // A new file takes the old one's place by a rename.
        NamelessRefusedRow{"ByRename", "chown nobody:nogroup FILE && chmod 0640 FILE && setfacl -m g:staff:r FILE "
                                       "&& setfattr -n user.origin -v exported FILE"},
        // The file is written in place once a copy of its old bytes is safe.
        NamelessRefusedRow{"InPlace", "chmod 0600 FILE && ln FILE FOLDER/link.lng"}),
    [](const testing::TestParamInfo<NamelessRefusedRow>& info) { return std::string(info.param.name); });

} // namespace
