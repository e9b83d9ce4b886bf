// lngtool fmt saving a file as a user runs it, with strace failing its
// calls or killing it at each of them: what it says is what the file holds,
// a kill leaves the old file or all of the new one (by rename) or the old
// bytes in a copy beside (in place), and the next open of a torn file says
// where they are.
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "childprocess.h"
#include "syscallfault.h"
#include "wholefile.h"
#include "xmllanguages.h"

namespace {

// Out of order and spaced out: fmt writes it sorted and shorter, so that a
// file written in place and not cut to its new length holds neither.
const std::string kOldBytes = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n"
                              "    <item id=\"2\">Zwei</item>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                              "    <item id=\"1\">Eins</item>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n</language>\r\n";
constexpr const char* kFileName = "translation.lng";

// How fmt replaces the file: by a rename, or, with a second hard link, by
// writing the file itself.
enum class Way { ByRename, InPlace };

class LngtoolSave {
public:
    explicit LngtoolSave(Way way) : m_way(way) {}

    bool IsValid() const { return m_root.isValid(); }
    QString Path(const QString& name) const { return m_root.filePath(name); }
    QString File() const { return Path(kFileName); }

    // The file with its old bytes, and its second name where it is to be
    // written in place; nothing else in the folder.
    void Arrange() const
    {
        QDir work(m_root.path());
        for (const QString& entry : work.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(work.filePath(entry));
        WriteBytes(File(), kOldBytes);
        if (m_way == Way::InPlace) {
            EXPECT_EQ(::link(QFile::encodeName(File()).constData(), QFile::encodeName(Path("link.lng")).constData()),
                      0);
        }
    }

    QStringList Names() const { return QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QStringList OldContentCopies() const
    {
        return QDir(m_root.path()).entryList({QStringLiteral(".translation.lng.old-*")}, QDir::Files | QDir::Hidden);
    }

    // `lngtool fmt` of the file under strace, tracing `traced` and making
    // `injections`; what it said goes to the log.
    ChildEnd Run(const std::string& traced, const std::vector<std::string>& injections) const
    {
        const std::vector<std::string> command = {LNGTOOL_PROGRAM, "fmt", QFile::encodeName(File()).toStdString()};
        // LeakSanitizer cannot work under ptrace.
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        return RunToEnd(UnderStrace(command, traced, injections, TracePath().toStdString()),
                        {{"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0"}},
                        LogPath().toStdString());
    }
    std::string Log() const { return ReadBytes(LogPath()); }
    std::string Trace() const { return ReadBytes(TracePath()); }

private:
    // Beside the folder of the file, so that they are not in it.
    QString TracePath() const { return m_root.path() + ".trace"; }
    QString LogPath() const { return m_root.path() + ".log"; }

    Way m_way;
    QTemporaryDir m_root;
};

std::string Canonical()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(kFileName);
    WriteBytes(path, kOldBytes);
    XMLLanguages document;
    EXPECT_TRUE(document.Open(path.toStdString()));
    document.SortById();
    EXPECT_TRUE(document.Save());
    return ReadBytes(path);
}

// A file system call of the save in a trace: its name and its number among
// the calls of that name from the program's start, as strace's `when`
// counts them.
struct TracedCall {
    std::string syscall;
    int number;
};

// The calls lngtool fmt makes from the start of its save, which looks at
// the file without following links just before it opens it for writing.
std::vector<TracedCall> SaveCalls(const std::string& trace)
{
    const std::vector<std::string> lines = LinesOf(trace);
    std::vector<std::pair<std::string, int>> calls;
    std::map<std::string, int> counted;
    std::size_t saveStart = lines.size();
    for (const std::string& line : lines) {
        const std::size_t parenthesis = line.find('(');
        if (parenthesis == std::string::npos || line.starts_with("+++") || line.starts_with("---"))
            continue;
        const std::string syscall = line.substr(0, parenthesis);
        calls.emplace_back(syscall, ++counted[syscall]);
        if (line.find(std::string("\"") + kFileName + "\", O_RDWR") != std::string::npos && saveStart == lines.size())
            for (std::size_t at = calls.size(); at-- > 0 && saveStart == lines.size();)
                if (calls[at].first == "newfstatat" || calls[at].first == "lstat")
                    saveStart = at;
    }
    std::vector<TracedCall> save;
    for (std::size_t at = saveStart; at < calls.size(); ++at)
        save.push_back({calls[at].first, calls[at].second});
    return save;
}

// An error made to strike the `nth` call of `syscall` in the save.
struct SaveCallError {
    const char* syscall;
    int nth;
    const char* error;
};

struct FmtFaultRow {
    const char* name;
    Way way;
    std::vector<SaveCallError> errors;
    // What the file holds afterwards: "old", "new" or "neither".
    const char* holds;
    // What fmt must say, and must not.
    const char* says;
    const char* doesNotSay;
    // Whether a copy of the old bytes lies beside the file, named in the message.
    bool namesACopy;
};

void PrintTo(const FmtFaultRow& row, std::ostream* out)
{
    *out << row.name;
}

class FmtFault : public testing::TestWithParam<FmtFaultRow> {};

TEST_P(FmtFault, SaysWhatTheFileHolds)
{
    if (!IsOnPath("strace"))
        GTEST_SKIP() << "strace, which fails the calls, is not installed (scripts/setup installs it)";
    const FmtFaultRow& row = GetParam();
    const LngtoolSave save(row.way);
    ASSERT_TRUE(save.IsValid());
    save.Arrange();
    // Counted from the program's start, as strace counts: a trial run finds
    // the numbers of the save's calls. Calls the failure brings about (the
    // old bytes put back) follow the last the trial made.
    ASSERT_TRUE(save.Run("%file,%desc", {}).ExitedWith(0)) << save.Log();
    const std::vector<TracedCall> calls = SaveCalls(save.Trace());
    std::vector<std::string> injections;
    for (const SaveCallError& error : row.errors) {
        int seen = 0;
        int number = 0;
        for (const TracedCall& call : calls)
            if (call.syscall == error.syscall && seen < error.nth) {
                ++seen;
                number = call.number;
            }
        ASSERT_GT(seen, 0) << "the save made no " << error.syscall << ":\n" << save.Trace();
        number += error.nth - seen;
        injections.push_back(std::string(error.syscall) + ":error=" + error.error + ":when=" + std::to_string(number));
    }
    save.Arrange();

    const ChildEnd end = save.Run("write,ftruncate,fsync", injections);

    EXPECT_TRUE(end.ExitedWith(2)) << end << ":\n" << save.Log();
    const std::string bytes = ReadBytes(save.File());
    const std::string holds = bytes == kOldBytes ? "old" : bytes == Canonical() ? "new" : "neither";
    EXPECT_EQ(holds, row.holds) << save.Trace();
    EXPECT_NE(save.Log().find(row.says), std::string::npos) << save.Log();
    EXPECT_EQ(save.Log().find(row.doesNotSay), std::string::npos) << save.Log();
    const QStringList copies = save.OldContentCopies();
    ASSERT_EQ(copies.size(), row.namesACopy ? 1 : 0) << save.Names().join(", ").toStdString();
    if (!row.namesACopy)
        return;
    const QString copy = save.Path(copies.front());
    EXPECT_EQ(ReadBytes(copy), kOldBytes);
    EXPECT_NE(save.Log().find(QFile::encodeName(copy).toStdString()), std::string::npos) << save.Log();

    // The torn file is not taken for a whole one; the next run says where
    // its old content is.
    EXPECT_TRUE(save.Run("write", {}).ExitedWith(2));
    EXPECT_NE(save.Log().find("cannot be read: A save of this file was interrupted"), std::string::npos) << save.Log();
    EXPECT_NE(save.Log().find(QFile::encodeName(copy).toStdString()), std::string::npos) << save.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FmtFault,
    testing::Values(
        // The new file's sync, then the folder's.
        FmtFaultRow{"FolderSyncFails",
                    Way::ByRename,
                    {{"fsync", 2, "EIO"}},
                    "new",
                    "was written but could not be confirmed on disk: Cannot write the folder to disk",
                    "as it was",
                    false},
        FmtFaultRow{"WriteFails",
                    Way::ByRename,
                    {{"write", 1, "ENOSPC"}},
                    "old",
                    "cannot be written: Cannot write the new file: No space left on device. The file is as it was.",
                    "confirmed",
                    false},
        // The copy of the old bytes is written, then the file; cutting it to
        // its new length fails, and so does putting the old bytes back.
        FmtFaultRow{"InPlaceCannotPutTheOldBytesBack",
                    Way::InPlace,
                    {{"ftruncate", 1, "EIO"}, {"write", 3, "EIO"}},
                    "neither",
                    "cannot be written: Cannot write the file: Input/output error. The file's old content is kept in ",
                    "as it was",
                    true}),
    [](const testing::TestParamInfo<FmtFaultRow>& info) { return std::string(info.param.name); });

class KilledAtEachCall : public testing::TestWithParam<Way> {};

TEST_P(KilledAtEachCall, LeavesTheOldBytesRecoverableAndNothingForTheNextSave)
{
    if (!IsOnPath("strace"))
        GTEST_SKIP() << "strace, which kills the save, is not installed (scripts/setup installs it)";
    const LngtoolSave save(GetParam());
    ASSERT_TRUE(save.IsValid());
    save.Arrange();
    const QStringList names = save.Names();
    ASSERT_TRUE(save.Run("%file,%desc", {}).ExitedWith(0)) << save.Log();
    const std::string newBytes = ReadBytes(save.File());
    const std::vector<TracedCall> calls = SaveCalls(save.Trace());
    ASSERT_GT(calls.size(), 10u) << "the save was not found in the trace:\n" << save.Trace();

    for (const TracedCall& call : calls) {
        SCOPED_TRACE("killed at " + call.syscall + " number " + std::to_string(call.number));
        save.Arrange();
        const ChildEnd end =
            save.Run(call.syscall, {call.syscall + ":signal=KILL:when=" + std::to_string(call.number)});
        ASSERT_TRUE(end.KilledBy(SIGKILL)) << end << ":\n" << save.Log();

        const std::string bytes = ReadBytes(save.File());
        const QStringList copies = save.OldContentCopies();
        for (const QString& copy : copies)
            EXPECT_EQ(ReadBytes(save.Path(copy)), kOldBytes) << "a copy of the old bytes must be whole";
        if (GetParam() == Way::ByRename) {
            EXPECT_TRUE(bytes == kOldBytes || bytes == newBytes) << "a rename is all or nothing";
        } else {
            EXPECT_TRUE(bytes == kOldBytes || bytes == newBytes || !copies.isEmpty()) << "the old bytes are lost";
            EXPECT_EQ(ReadBytes(save.Path("link.lng")), bytes) << "both names are one file";
        }

        XMLLanguages document;
        if (!document.Open(QFile::encodeName(save.File()).toStdString())) {
            ASSERT_EQ(copies.size(), 1);
            EXPECT_NE(document.OpenFailure().find(QFile::encodeName(save.Path(copies.front())).toStdString()),
                      std::string::npos)
                << "the open must say where the old content is: " << document.OpenFailure();
            continue;
        }
        EXPECT_TRUE(bytes == kOldBytes || bytes == newBytes) << "a torn file opened";
        // The next save removes what the killed one left.
        document.PutItem(3, "Drei");
        ASSERT_TRUE(document.Save()) << document.WriteFailure();
        EXPECT_EQ(save.Names(), names);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledAtEachCall, testing::Values(Way::ByRename, Way::InPlace),
                         [](const testing::TestParamInfo<Way>& info) {
                             return std::string(info.param == Way::ByRename ? "ByRename" : "InPlace");
                         });

} // namespace
