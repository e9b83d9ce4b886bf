// Saving the translation while the file system fails in the ways it can.
// Whatever happens, the file holds its old bytes or all of the new ones and
// nothing is left beside it; a save that cannot be made is reported, and
// the work stays marked unsaved.
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "childprocess.h"
#include "samplelanguagefiles.h"
#include "savesession.h"
#include "syscallfault.h"
#include "tinydevice.h"
#include "wholefile.h"

namespace {

namespace fs = std::filesystem;
using Expect = SaveSession::Expect;

// A translation of a few kilobytes: larger than the room left on the nearly
// full device, so that its save runs out of space half-way.
const SampleLanguageFiles kSample{.items = 60, .untranslatedEvery = 5, .seed = 11};
constexpr long kRoomLeft = 4096;

// Where the translation lies when the session saves it.
enum class Place { Folder, FullDevice, NearlyFullDevice, ReadOnlyFolder, BehindSymbolicLink };
// Who runs the session: this test's user, or one whom permission bits stop
// (as root, that is the user nobody).
enum class RunAs { Us, Unprivileged };
enum class Outcome { Saved, Unconfirmed, Refused, Killed };

struct SaveFaultRow {
    const char* name;
    Place place = Place::Folder;
    // Of the translated file itself.
    fs::perms mode = fs::perms(0644);
    RunAs runAs = RunAs::Us;
    std::optional<SyscallFault> fault = std::nullopt;
    Outcome outcome = Outcome::Saved;
};

void PrintTo(const SaveFaultRow& row, std::ostream* out)
{
    *out << row.name;
}

// What a save must leave as it was: the entries of the folders involved,
// the symbolic link to the translation if there is one, and the mode of the
// file itself.
struct FolderState {
    QStringList workEntries;
    QStringList linkedEntries;
    std::string linkTarget;
    fs::perms mode = fs::perms::none;
    bool operator==(const FolderState&) const = default;
};

void PrintTo(const FolderState& state, std::ostream* out)
{
    *out << "{work: " << state.workEntries.join(", ").toStdString()
         << "; linked: " << state.linkedEntries.join(", ").toStdString() << "; link to: \"" << state.linkTarget
         << "\"; mode " << std::oct << static_cast<unsigned>(state.mode) << std::dec << "}";
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct UserIds {
    uid_t user;
    gid_t group;
};

// The user nobody, whom permission bits stop, when we are root and can
// become it.
std::optional<UserIds> Nobody()
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        return std::nullopt;
    return UserIds{nobody->pw_uid, nobody->pw_gid};
}

class SaveFaultTest : public testing::TestWithParam<SaveFaultRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid()) << m_root.errorString().toStdString();
        // An unprivileged session must reach the folders and its program.
        fs::permissions(Path().toStdString(), fs::perms(0755));
        for (const char* folder : {"work", "linked", "scratch"})
            ASSERT_TRUE(QDir(Path()).mkdir(folder));
        m_oldBytes = kSample.Translation();
        m_newBytes = SaveSession::SavedTranslation(m_oldBytes, SampleLanguageFiles::ItemId(0));
        ASSERT_GT(long(m_newBytes.size()), kRoomLeft);
    }

    void TearDown() override
    {
        // Without root, the read-only folder could not be emptied.
        fs::permissions(Path("work").toStdString(), fs::perms(0755));
    }

    QString Path(const QString& name = {}) const { return name.isEmpty() ? m_root.path() : m_root.filePath(name); }
    QString WorkFile(const char* name) const { return QDir(Path("work")).filePath(name); }
    QString TranslationFile() const
    {
        return GetParam().place == Place::BehindSymbolicLink
                   ? QDir(Path("linked")).filePath(SaveSession::kTranslationName)
                   : WorkFile(SaveSession::kTranslationName);
    }
    QString TracePath() const { return Path("scratch/strace.log"); }
    QString LogPath() const { return Path("scratch/session.log"); }

    // Skips a row that needs a tool this machine lacks.
    void RequireTools() const
    {
        const SaveFaultRow& row = GetParam();
        if (row.fault && !IsOnPath("strace"))
            GTEST_SKIP() << "strace, which injects this fault, is not installed (scripts/setup installs it)";
        if (row.runAs == RunAs::Unprivileged && geteuid() == 0 && (!Nobody() || !IsOnPath("setpriv")))
            GTEST_SKIP() << "as root, permission bits stop a save only for the user nobody, through setpriv; "
                            "one of them is missing";
    }

    // Lays the two files out as the row says; skips where a device cannot
    // be mounted.
    void Arrange()
    {
        const SaveFaultRow& row = GetParam();
        if (row.place == Place::FullDevice || row.place == Place::NearlyFullDevice) {
            m_device = std::make_unique<TinyDevice>(Path("work").toStdString(), 64);
            if (!m_device->IsMounted())
                GTEST_SKIP() << "cannot mount a tmpfs to run a device full (needs root): " << m_device->Error();
        }
        WriteBytes(WorkFile(SaveSession::kMasterName), kSample.Master());
        WriteBytes(TranslationFile(), m_oldBytes);
        fs::permissions(TranslationFile().toStdString(), row.mode);
        if (row.place == Place::BehindSymbolicLink)
            fs::create_symlink(fs::path("..") / "linked" / SaveSession::kTranslationName,
                               WorkFile(SaveSession::kTranslationName).toStdString());
        if (m_device)
            m_device->FillLeaving(row.place == Place::FullDevice ? 0 : kRoomLeft);
        if (row.runAs == RunAs::Unprivileged)
            GiveAwayWork();
        if (row.place == Place::ReadOnlyFolder)
            fs::permissions(Path("work").toStdString(), fs::perms(0555));
    }

    // As root, the work folder and its files become nobody's, as a user's
    // own files are.
    void GiveAwayWork()
    {
        if (geteuid() != 0)
            return;
        const UserIds nobody = *Nobody();
        for (const QString& entry :
             {Path("work"), WorkFile(SaveSession::kMasterName), WorkFile(SaveSession::kTranslationName)})
            ASSERT_EQ(chown(QFile::encodeName(entry).constData(), nobody.user, nobody.group), 0);
    }

    // The command that runs the session as the row says.
    std::vector<std::string> SessionCommand()
    {
        const SaveFaultRow& row = GetParam();
        const std::vector<std::string> arguments = SaveSession::ChildArguments();
        std::vector<std::string> command = {Program()};
        if (row.runAs == RunAs::Unprivileged && Nobody())
            command = AsNobody();
        command.insert(command.end(), arguments.begin(), arguments.end());
        if (!row.fault)
            return command;
        const int when = row.fault->onlyTheSaveWrite ? TrialSaveWrite(command) : row.fault->onlyCall;
        return UnderStrace(command, row.fault->Traced(), {row.fault->Injection(when)}, TracePath().toStdString());
    }

    static std::string Program() { return fs::read_symlink("/proc/self/exe").string(); }

    // Our program copied where nobody can run it, and run as nobody.
    std::vector<std::string> AsNobody() const
    {
        const fs::path copy = Path("scratch/reliability_tests").toStdString();
        fs::copy_file(Program(), copy);
        fs::permissions(copy, fs::perms(0755));
        const UserIds nobody = *Nobody();
        return {"setpriv", "--reuid=" + std::to_string(nobody.user), "--regid=" + std::to_string(nobody.group),
                "--clear-groups", copy.string()};
    }

    // Runs the session once in a copy of the folder, tracing its writes, to
    // find which one writes the saved file; the run that is struck there
    // makes the same calls up to it.
    int TrialSaveWrite(const std::vector<std::string>& command) const
    {
        const QString trial = Path("trial");
        EXPECT_TRUE(QDir(Path()).mkdir("trial"));
        for (const char* name : {SaveSession::kMasterName, SaveSession::kTranslationName})
            EXPECT_TRUE(QFile::copy(WorkFile(name), QDir(trial).filePath(name)));
        const QString trace = Path("scratch/trial.log");
        RunToEnd(UnderStrace(command, GetParam().fault->Traced(), {}, trace.toStdString()),
                 SaveSession(trial, Expect::Saved).ChildVariables(), Path("scratch/trial-session.log").toStdString());
        const int number = SaveWriteNumber(ReadBytes(trace), trial.toStdString());
        EXPECT_GT(number, 0) << "the trial session wrote no file:\n" << ReadBytes(trace);
        return number;
    }

    FolderState CurrentState() const
    {
        const fs::path link = WorkFile(SaveSession::kTranslationName).toStdString();
        return {Entries(Path("work")), Entries(Path("linked")),
                fs::is_symlink(link) ? fs::read_symlink(link).string() : std::string(),
                fs::status(TranslationFile().toStdString()).permissions()};
    }

    // Names what the translated file holds, so that a failure says which
    // save it saw.
    std::string Holds() const
    {
        const std::string bytes = ReadBytes(TranslationFile());
        if (bytes == m_oldBytes)
            return "the old bytes";
        if (bytes == m_newBytes)
            return "the new bytes";
        return "neither old nor new bytes (" + std::to_string(bytes.size()) + " bytes)";
    }

    // A fault that struck elsewhere would prove nothing about the save.
    void ExpectFaultStruckTheSave() const
    {
        const std::optional<SyscallFault>& fault = GetParam().fault;
        if (!fault)
            return;
        const std::string trace = ReadBytes(TracePath());
        EXPECT_TRUE(ShowsFaultStruck(trace, *fault)) << "the fault never struck:\n" << trace;
        if (fault->onlyTheSaveWrite) {
            EXPECT_GT(SaveWriteNumber(trace, Path("work").toStdString()), 0) << "it struck before the save:\n" << trace;
        }
    }

    void ExpectOutcome(const ChildEnd& end) const
    {
        switch (GetParam().outcome) {
        case Outcome::Saved:
        case Outcome::Unconfirmed:
            EXPECT_TRUE(end.ExitedWith(0)) << end << "; the session said:\n" << ReadBytes(LogPath());
            EXPECT_EQ(Holds(), "the new bytes");
            break;
        case Outcome::Refused:
            EXPECT_TRUE(end.ExitedWith(0)) << end << "; the session said:\n" << ReadBytes(LogPath());
            EXPECT_EQ(Holds(), "the old bytes");
            break;
        case Outcome::Killed:
            EXPECT_TRUE(end.KilledBy(SIGKILL)) << end;
            EXPECT_TRUE(Holds() == "the old bytes" || Holds() == "the new bytes") << Holds();
            break;
        }
    }

    Expect ExpectedOfTheSession() const
    {
        switch (GetParam().outcome) {
        case Outcome::Unconfirmed:
            return Expect::Unconfirmed;
        case Outcome::Refused:
            return Expect::Refused;
        case Outcome::Saved:
        case Outcome::Killed:
            break;
        }
        return Expect::Saved;
    }

    QTemporaryDir m_root;
    // Unmounted before the folder it covers goes.
    std::unique_ptr<TinyDevice> m_device;
    std::string m_oldBytes;
    std::string m_newBytes;
};

TEST_P(SaveFaultTest, LeavesTheOldFileOrAllOfTheNewOne)
{
    RequireTools();
    if (IsSkipped())
        return;
    Arrange();
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<std::string> command = SessionCommand();
    const FolderState before = CurrentState();
    const SaveSession session(Path("work"), ExpectedOfTheSession());

    const ChildEnd end = RunToEnd(command, session.ChildVariables(), LogPath().toStdString());

    ExpectFaultStruckTheSave();
    ExpectOutcome(end);
    EXPECT_EQ(CurrentState(), before) << "nothing may be left beside the file, and the file keeps its link and mode";
}

const SyscallFault kFlushFails{.syscalls = "fdatasync,fsync", .action = "error=EIO"};
// The new file's sync, then the folder's once the rename is done.
const SyscallFault kFolderSyncFails{.syscalls = "fsync", .action = "error=EIO", .onlyCall = 2};
const SyscallFault kNamingFails{.syscalls = "linkat", .action = "error=EIO"};
const SyscallFault kRenameFails{.syscalls = "rename,renameat,renameat2", .action = "error=EIO"};
const SyscallFault kKillWhileWriting{.syscalls = "write", .action = "signal=KILL", .onlyTheSaveWrite = true};
const SyscallFault kKillBeforeCommitting{.syscalls = "fdatasync,fsync", .action = "signal=KILL"};

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    testing::Values(
        SaveFaultRow{.name = "DeviceFull", .place = Place::FullDevice, .outcome = Outcome::Refused},
        SaveFaultRow{.name = "DeviceFullHalfWay", .place = Place::NearlyFullDevice, .outcome = Outcome::Refused},
        SaveFaultRow{.name = "LastFlushFails", .fault = kFlushFails, .outcome = Outcome::Refused},
        SaveFaultRow{.name = "FolderSyncFails", .fault = kFolderSyncFails, .outcome = Outcome::Unconfirmed},
        // The new file is written nameless, then named beside the old one,
        // then renamed over it.
        SaveFaultRow{.name = "NamingTheNewFileFails", .fault = kNamingFails, .outcome = Outcome::Refused},
        SaveFaultRow{.name = "RenameFails", .fault = kRenameFails, .outcome = Outcome::Refused},
        SaveFaultRow{
            .name = "ReadOnlyFile", .mode = fs::perms(0444), .runAs = RunAs::Unprivileged, .outcome = Outcome::Refused},
        SaveFaultRow{.name = "ReadOnlyFolder",
                     .place = Place::ReadOnlyFolder,
                     .runAs = RunAs::Unprivileged,
                     .outcome = Outcome::Refused},
        SaveFaultRow{.name = "ThroughSymbolicLink", .place = Place::BehindSymbolicLink},
        SaveFaultRow{.name = "KeepsMode0640", .mode = fs::perms(0640)},
        SaveFaultRow{.name = "KeepsMode0604", .mode = fs::perms(0604)},
        SaveFaultRow{.name = "KilledWhileWriting", .fault = kKillWhileWriting, .outcome = Outcome::Killed},
        SaveFaultRow{.name = "KilledBeforeCommitting", .fault = kKillBeforeCommitting, .outcome = Outcome::Killed}),
    [](const testing::TestParamInfo<SaveFaultRow>& info) { return std::string(info.param.name); });

// The file the translation came from is replaced by a folder while it is open.
TEST(SaveOverAFolder, IsRefusedAndLeavesTheFolderAlone)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString translation = root.filePath(SaveSession::kTranslationName);
    WriteBytes(root.filePath(SaveSession::kMasterName), kSample.Master());
    WriteBytes(translation, kSample.Translation());

    SaveSession(root.path(), Expect::Refused, SaveSession::Meanwhile::FileChanges).Run([&] {
        ASSERT_TRUE(QFile::remove(translation));
        ASSERT_TRUE(QDir(root.path()).mkdir(SaveSession::kTranslationName));
    });

    EXPECT_TRUE(QFileInfo(translation).isDir());
    EXPECT_TRUE(Entries(translation).isEmpty()) << Entries(translation).join(", ").toStdString();
    EXPECT_EQ(Entries(root.path()), (QStringList{SaveSession::kMasterName, SaveSession::kTranslationName}));
}

} // namespace
