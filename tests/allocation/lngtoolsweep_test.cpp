// Each lngtool command run in process with the N-th allocation failing,
// N = 1, 2, ... until the command completes: at every N it ends with its
// own status or with status 2, and each file is as it was or as the
// command completes it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "allocationsweep.h"
#include "commandline.h"
#include "commandrunner.h"

using failingallocator::Failure;

namespace {

// A command line of the table; the files it names are the fixture's, in the
// folder it runs in.
struct CommandLine {
    const char* name;
    QStringList arguments;
};

void PrintTo(const CommandLine& line, std::ostream* out)
{
    *out << line.name;
}

// One row per command line. A new command adds its rows here.
const CommandLine kCommandLines[] = {
    {"Stats", {"stats", "master.lng", "de.lng"}},
    {"Check", {"check", "master.lng", "de.lng"}},
    {"CheckSince", {"check", "--since", "old-master.lng", "master.lng", "de.lng"}},
    {"StatsSince", {"stats", "--since", "old-master.lng", "master.lng", "de.lng"}},
    {"DiffWithTranslation", {"diff", "old-master.lng", "master.lng", "de.lng"}},
    {"Fmt", {"fmt", "de.lng"}},
    {"FmtCheck", {"fmt", "--check", "de.lng"}},
    {"ExportXliff", {"export", "master.lng", "de.lng", "-o", "de.xlf"}},
    {"ExportPo", {"export", "master.lng", "de.lng", "-o", "de.po"}},
    {"ImportXliff", {"import", "master.lng", "exchange.xlf", "-o", "de.lng"}},
    {"ImportPo", {"import", "master.lng", "exchange.po", "-o", "de.lng"}},
    {"ExportIntoFolder", {"export", "--format=xliff", "master.lng", "de.lng", "-O", "."}},
    {"ExportToStandardOutput", {"export", "--format=po", "master.lng", "de.lng", "-o", "-"}},
    {"ImportIntoFolder", {"import", "master.lng", "exchange.po", "-O", "."}},
    {"Pseudo", {"pseudo", "master.lng", "-o", "qps.lng"}},
    {"ImportAcceptingChangedSource", {"import", "--accept-changed-source", "master.lng", "exchange.xlf", "-o", "de.lng"}},
};

constexpr char kMaster[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
    "<item id=\"1\">Open...</item><item id=\"2\">%s files</item><item id=\"3\">&amp;Save</item>\n"
    "</language>\n";
// The master before item 3 came and item 2 changed.
constexpr char kOldMaster[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
                              "<item id=\"1\">Open...</item><item id=\"2\">%s file</item>\n</language>\n";
// Out of order, so that fmt has work; item 3 untranslated, item 1 in the
// exchange files translated anew.
constexpr char kTranslation[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
                                "<item id=\"2\">%s Dateien</item><item id=\"1\">Öffnen...</item>\n</language>\n";

// The files of a run's folder by name.
struct Files {
    std::map<std::string, std::string> bytes;
    bool operator==(const Files&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Files& files)
{
    for (const auto& [name, bytes] : files.bytes)
        out << "\n  " << name << ": " << bytes;
    return out;
}

// The command's output goes nowhere while it runs: thousands of runs.
class SilencedOutput {
public:
    SilencedOutput() : m_out(dup(STDOUT_FILENO)), m_err(dup(STDERR_FILENO))
    {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~SilencedOutput()
    {
        Out().flush();
        Err().flush();
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_out, STDOUT_FILENO);
        dup2(m_err, STDERR_FILENO);
        close(m_out);
        close(m_err);
    }

private:
    int m_out;
    int m_err;
};

// One run of a command line in a folder of its own holding the fixture.
class CommandRun {
public:
    CommandRun() : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        Write("master.lng", kMaster);
        Write("old-master.lng", kOldMaster);
        Write("de.lng", kTranslation);
        Write("exchange.xlf", ExchangeFile("exchange.xlf").c_str());
        Write("exchange.po", ExchangeFile("exchange.po").c_str());
    }
    ~CommandRun() { QDir::setCurrent(m_previous); }

    int Run(const QStringList& arguments)
    {
        const SilencedOutput silenced;
        return RunCommandLine(QStringList{QStringLiteral("lngtool")} + arguments);
    }

    Files State() const { return {FilesIn(m_dir.path())}; }

private:
    void Write(const char* name, const char* content)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The exchange files as lngtool exports them, made once, with the
    // translation of item 1 changed so that an import has work.
    static const std::string& ExchangeFile(const char* name)
    {
        static std::map<std::string, std::string> made;
        std::string& bytes = made[name];
        if (bytes.empty()) {
            QTemporaryDir scratch;
            const QString previous = QDir::currentPath();
            QDir::setCurrent(scratch.path());
            QFile master(QStringLiteral("master.lng"));
            QFile translation(QStringLiteral("de.lng"));
            EXPECT_TRUE(master.open(QIODevice::WriteOnly) && translation.open(QIODevice::WriteOnly));
            master.write(kMaster);
            translation.write(kTranslation);
            master.close();
            translation.close();
            {
                const SilencedOutput silenced;
                EXPECT_EQ(RunCommandLine({"lngtool", "export", "master.lng", "de.lng", "-o", name}), kClean);
            }
            QFile exported(QString::fromLatin1(name));
            EXPECT_TRUE(exported.open(QIODevice::ReadOnly));
            bytes = exported.readAll().replace("Öffnen...", "Datei öffnen...").toStdString();
            QDir::setCurrent(previous);
        }
        return bytes;
    }

    QTemporaryDir m_dir;
    QString m_previous;
};

class LngtoolSweep : public ::testing::TestWithParam<std::tuple<CommandLine, Failure>> {};

TEST_P(LngtoolSweep, EndsWithItsStatusOrTwoAndEachFileAsBeforeOrDone)
{
    const auto& [line, failure] = GetParam();
    Files before;
    Files done;
    int doneStatus = -1;
    {
        CommandRun run;
        before = run.State();
        doneStatus = run.Run(line.arguments);
        done = run.State();
    }
    ASSERT_NE(doneStatus, kTrouble) << "the command fails without any allocation failing";

    const std::int64_t allocations = SweepAllocations([&](std::int64_t n) {
        CommandRun run;
        int status = -1;
        const bool reached = RunFailingAt(
            n, failure, [&] { status = run.Run(line.arguments); }, line.name);
        const Files after = run.State();
        if (!reached || status == doneStatus) {
            EXPECT_EQ(status, doneStatus) << "allocation " << n;
            EXPECT_EQ(after, done) << "allocation " << n;
        } else {
            EXPECT_EQ(status, kTrouble) << "allocation " << n;
            for (const auto& [name, bytes] : after.bytes) {
                const bool asBefore = before.bytes.contains(name) && before.bytes.at(name) == bytes;
                const bool asDone = done.bytes.contains(name) && done.bytes.at(name) == bytes;
                EXPECT_TRUE(asBefore || asDone) << name << " after allocation " << n << " failed:" << after;
            }
            for (const auto& [name, bytes] : before.bytes)
                EXPECT_TRUE(after.bytes.contains(name) || !done.bytes.contains(name)) << name << " is gone";
        }
        return reached;
    });
    RecordProperty("allocations", static_cast<int>(allocations));
    std::cout << line.name << ": " << allocations << " allocations\n";
}

std::string RowName(const ::testing::TestParamInfo<LngtoolSweep::ParamType>& info)
{
    const auto& [line, failure] = info.param;
    return std::string(line.name) + (failure == Failure::Once ? "_Once" : "_FromThenOn");
}

INSTANTIATE_TEST_SUITE_P(CommandLines, LngtoolSweep,
                         ::testing::Combine(::testing::ValuesIn(kCommandLines),
                                            ::testing::Values(Failure::Once, Failure::FromThenOn)),
                         RowName);

} // namespace
