/*
 * Tests lngtool's stats command: its counts as text and as JSON, the goal set with --min-percent,
 * and the files it has to refuse. StatsTest writes one master and one translation with the awkward
 * cases in it, and the line expected for that translation, 2 of 5 items or 40.0 %, returns in
 * several tests to show that a bad file beside it does not disturb the count. Two tests run import
 * instead, to show that exchange files are refused in the same way. PercentDone needs no files and
 * checks the rounding by itself.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "lngtooltest.h"
#include "translationstatistics.h"

namespace {

class StatsTest : public LngtoolTest {
protected:
    void SetUp() override
    {
        LngtoolTest::SetUp();
        // Both files are written line by line because Items is keyed by number: it could hold
        // neither item 4 twice nor the id "05".
        WriteFile("master.lng",
                  Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">One</item>",
                         "    <item id=\"2\">Two</item>", "    <item id=\"3\">Three</item>",
                         "    <item id=\"4\">Four</item>", "    <item id=\"5\">Five</item>", "</language>"}));
        // 1 translated, 2 empty, 3 missing, 4 translated only in its second
        // occurrence, 5 translated; 9 obsolete; "05" found by no lookup.
        WriteFile("de.lng",
                  Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Eins</item>",
                         "    <item id=\"2\"></item>", "    <item id=\"4\"></item>", "    <item id=\"4\">Vier</item>",
                         "    <item id=\"05\">F&#xFC;nf</item>", "    <item id=\"5\">F&#xFC;nf</item>",
                         "    <item id=\"9\">Neun</item>", "</language>"}));
    }
};

TEST_F(StatsTest, PrintsOneLinePerTranslation)
{
    WriteFile("fr.lng", Lines({"<language>", "<item id=\"3\">Trois</item>", "</language>"}));
    const ToolRun run = Run({"stats", "master.lng", "de.lng", "fr.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Item 4 counts as untranslated, as its first occurrence is empty, and once as repeated. "05"
    // adds to no count. The repeated count is printed only where there is one, so the line for
    // fr.lng lacks it.
    EXPECT_EQ(run.out, "de.lng: 2 translated, 3 untranslated, 1 obsolete, 1 repeated (40.0 %)\n"
                       "fr.lng: 1 translated, 4 untranslated, 0 obsolete (20.0 %)\n");
}

TEST_F(StatsTest, JsonGivesEveryCount)
{
    const ToolRun run = Run({"stats", "--json", "master.lng", "de.lng"});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_EQ(report[QStringLiteral("master")].toString(), QStringLiteral("master.lng"));
    EXPECT_EQ(report[QStringLiteral("masterItems")].toInt(), 5);
    const QJsonArray translations = report[QStringLiteral("translations")].toArray();
    ASSERT_EQ(translations.size(), 1);
    const QJsonObject counts = translations[0].toObject();
    // Comparing whole objects also catches a key too many: "stale" must not be there without
    // --since. The extra parentheses keep the macro from splitting its arguments at the commas in
    // the braces.
    EXPECT_EQ(counts, (QJsonObject{{QStringLiteral("file"), QStringLiteral("de.lng")},
                                   {QStringLiteral("masterItems"), 5},
                                   {QStringLiteral("translated"), 2},
                                   {QStringLiteral("untranslated"), 3},
                                   {QStringLiteral("obsolete"), 1},
                                   {QStringLiteral("repeated"), 1},
                                   {QStringLiteral("percentDone"), 40.0}}))
        << run.out;
}

// The option is handed to lngtool as it stands, so a row can also hold a value that is no valid
// goal.
struct GoalRow : NamedRow {
    const char* option;
    int status;
    // What stderr must hold, or null for nothing.
    const char* said;
};

// Derives from StatsTest to get its SetUp, and with it a de.lng whose share is known.
class MinimumPercent : public StatsTest, public testing::WithParamInterface<GoalRow> {};

// de.lng is 40.0 % done.
TEST_P(MinimumPercent, EndsWithStatusOneBelowTheGoal)
{
    const ToolRun run = Run({"stats", GetParam().option, "master.lng", "de.lng"});
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    if (GetParam().said)
        EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    else
        EXPECT_EQ(run.err, "");
}

// A goal that is just reached passes: 40.0 is not below 40, while 40.1 is missed. Status 1 is for
// a missed goal, 2 for an option that makes no sense, be it a word or a number out of range.
INSTANTIATE_TEST_SUITE_P(
    Rows, MinimumPercent,
    testing::Values(GoalRow{{"Reached"}, "--min-percent=40", 0, nullptr},
                    GoalRow{{"Missed"}, "--min-percent=40.1", 1,
                            "lngtool: de.lng: 40.0 % done, below the 40.1 % asked for\n"},
                    GoalRow{{"Complete"}, "--min-percent=100", 1, "below the 100 % asked for"},
                    GoalRow{{"NotANumber"}, "--min-percent=most", 2, "takes a number from 0 to 100, not \"most\""},
                    GoalRow{{"AboveAHundred"}, "--min-percent=101", 2, "Usage: lngtool stats "}),
    RowName<GoalRow>);

TEST_F(StatsTest, AnUnreadableTranslationIsNamedWithItsReasonAndTheOthersAreCounted)
{
    WriteFile("empty.lng", "");
    WriteFile("broken.lng", "<language><item id=\"1\">open");
    // The good file comes last, so its line in the output shows that the three failures before it
    // did not end the run. The status is 2 all the same.
    const ToolRun run = Run({"stats", "master.lng", "missing.lng", "empty.lng", "broken.lng", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing.lng: cannot be read: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("empty.lng: cannot be read: the file is empty"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("broken.lng: cannot be read: line 1: the file ends inside an element"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "de.lng: 2 translated, 3 untranslated, 1 obsolete, 1 repeated (40.0 %)\n");
}

// Nothing waits for a writer or reads without end.
TEST_F(StatsTest, AFifoOrADeviceIsRefusedAtOnce)
{
    // No process opens the FIFO for writing, so a tool that simply opened it to read would hang
    // here.
    ASSERT_EQ(::mkfifo(PathOf("fifo.lng").c_str(), 0600), 0);
    // A symbolic link, so the refusal has to go by what the name leads to. /dev/zero would deliver
    // bytes without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromStdString(PathOf("zero.lng"))));
    const ToolRun run = Run({"stats", "master.lng", "fifo.lng", "zero.lng", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("fifo.lng: cannot be read: not a regular file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zero.lng: cannot be read: not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "de.lng: 2 translated, 3 untranslated, 1 obsolete, 1 repeated (40.0 %)\n");
    ASSERT_EQ(::mkfifo(PathOf("fifo.po").c_str(), 0600), 0);
    const ToolRun import = Run({"import", "master.lng", "fifo.po", "-o", "fr.lng"});
    EXPECT_EQ(import.status, 2);
    EXPECT_NE(import.err.find("fifo.po: not a regular file"), std::string::npos) << import.err;
    EXPECT_FALSE(Exists(PathOf("fr.lng")));
}

// Refused by its size, before a byte of it is read.
TEST_F(StatsTest, AFileTooLargeForALanguageFileIsRefusedUnread)
{
    const std::string path = WriteFile("huge.lng", "<language>");
    // 11 * 2^30 / 10 is 1.1 GiB, just above the limit. The cast comes before the shift because 11
    // << 30 does not fit an int. truncate only sets the length, so on a file system with sparse
    // files this takes hardly any disk space.
    ASSERT_EQ(::truncate(path.c_str(), (off_t(11) << 30) / 10), 0) << std::strerror(errno);
    const ToolRun run = Run({"stats", "master.lng", "huge.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("huge.lng: cannot be read: larger than 1 GiB, more than a language file can be"),
              std::string::npos)
        << run.err;
}

// An exchange file claims no memory either before its size is looked at:
// a sparse one of 3.5 GiB is refused as it stands, the translation untouched.
TEST_F(StatsTest, AnExchangeFileTooLargeForAnyTranslationIsRefusedUnread)
{
    const std::string path = WriteFile("huge.po", "msgid \"\"\n");
    // 7 * 2^30 / 2 is 3.5 GiB, above the 3 GiB allowed here. An exchange file has a higher limit
    // than a language file, which is refused above 1 GiB.
    ASSERT_EQ(::truncate(path.c_str(), (off_t(7) << 30) / 2), 0) << std::strerror(errno);
    const std::string before = ReadFile(PathOf("de.lng"));
    const ToolRun run = Run({"import", "master.lng", "huge.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("huge.po: larger than 3 GiB, more than the exchange file of a language file can be"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(PathOf("de.lng")), before);
}

TEST_F(StatsTest, AnUnreadableMasterEndsWithStatusTwo)
{
    const ToolRun run = Run({"stats", "nothing.lng", "de.lng"});
    EXPECT_EQ(run.status, 2);
    // Without the master there is nothing to count against, so no line is printed even for the
    // readable de.lng.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("nothing.lng: cannot be read"), std::string::npos) << run.err;
}

TEST_F(StatsTest, AWrongCommandLineEndsWithStatusTwo)
{
    // In turn: no translation given, a misspelled option and an unknown command. Asking for help
    // is not an error.
    EXPECT_EQ(Run({"stats", "master.lng"}).status, 2);
    EXPECT_EQ(Run({"stats", "--jsn", "master.lng", "de.lng"}).status, 2);
    EXPECT_EQ(Run({"count", "master.lng", "de.lng"}).status, 2);
    EXPECT_EQ(Run({"stats", "--help"}).status, 0);
}

struct PercentRow : NamedRow {
    int masterItems;
    int translated;
    double percent;
};

class PercentDone : public testing::TestWithParam<PercentRow> {};

// One decimal is kept and the rest cut off, so a translation with a single item open cannot pass
// for finished.
TEST_P(PercentDone, RoundsDownSoThatOnlyACompleteTranslationShowsAHundred)
{
    TranslationStatistics statistics;
    statistics.masterItems = GetParam().masterItems;
    statistics.translated = GetParam().translated;
    EXPECT_DOUBLE_EQ(statistics.PercentDone(), GetParam().percent);
}

// 2 of 3 is 66.66... and shows as 66.6, not 66.7; 9999 of 10000 is 99.99 and shows as 99.9, not
// 100.0. A master without items counts as complete, which also settles the case of 0 divided by 0.
INSTANTIATE_TEST_SUITE_P(Rows, PercentDone,
                         testing::Values(PercentRow{{"TwoThirds"}, 3, 2, 66.6},
                                         PercentRow{{"AllButOneOfTenThousand"}, 10000, 9999, 99.9},
                                         PercentRow{{"Complete"}, 812, 812, 100.0},
                                         PercentRow{{"NothingYet"}, 1000, 0, 0.0},
                                         PercentRow{{"EmptyMaster"}, 0, 0, 100.0}),
                         RowName<PercentRow>);

} // namespace
