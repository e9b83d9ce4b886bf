#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "lngtooltest.h"

namespace {

// A translation with an error (a lost access key), a warning (a lost
// colon) and a message that holds a percent sign.
class CheckReport : public LngtoolTest {
protected:
    void SetUp() override
    {
        // The override replaces the base's SetUp, which does not run unless it is called here.
        LngtoolTest::SetUp();
        EditorSaved("master.lng", {{1, "&File"}, {2, "Name:"}, {3, "%s files"}});
        // Item 3 loses its "%s", which is an error as well, so the pair gives two errors and one
        // warning.
        EditorSaved("de.lng", {{1, "Datei"}, {2, "Name"}, {3, "Dateien"}});
    }

    // Takes the whole standard output as one JSON document, so a stray line around it fails the
    // test. After a parse error the object returned is empty and the caller's own expectations
    // fail too, with the raw output shown here.
    static QJsonObject Parsed(const ToolRun& run)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << run.out;
        return document.object();
    }
};

TEST_F(CheckReport, JsonGivesEveryFindingWithItsSeverity)
{
    const ToolRun run = Run({"check", "--format=json", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    const QJsonObject report = Parsed(run);
    EXPECT_EQ(report[QStringLiteral("errors")].toInt(), 2);
    EXPECT_EQ(report[QStringLiteral("warnings")].toInt(), 1);
    const QJsonArray findings = report[QStringLiteral("findings")].toArray();
    // Must stop the test when it fails, because the elements are accessed by index below.
    ASSERT_EQ(findings.size(), 3);
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first[QStringLiteral("file")].toString(), QStringLiteral("de.lng"));
    EXPECT_EQ(first[QStringLiteral("line")].toInt(), 3);
    // The id is a JSON string; toString() would give an empty text for a number.
    EXPECT_EQ(first[QStringLiteral("item")].toString(), QStringLiteral("1"));
    EXPECT_EQ(first[QStringLiteral("check")].toString(), QStringLiteral("access-keys"));
    EXPECT_EQ(first[QStringLiteral("severity")].toString(), QStringLiteral("error"));
    // The message stands without the "item 1: " that the SARIF and GitHub reports put in front,
    // since the item has a field of its own here.
    EXPECT_EQ(first[QStringLiteral("message")].toString(),
              QStringLiteral("the master marks 1 access key with \"&\", the translation 0"));
    const QJsonObject second = findings[1].toObject();
    EXPECT_EQ(second[QStringLiteral("check")].toString(), QStringLiteral("end-punctuation"));
    EXPECT_EQ(second[QStringLiteral("severity")].toString(), QStringLiteral("warning"));
    EXPECT_EQ(second[QStringLiteral("line")].toInt(), 4);
}

TEST_F(CheckReport, WerrorMakesEveryFindingAnError)
{
    // Overwrites the translation from SetUp. The access key and the placeholder are back, so the
    // lost colon is the only finding left.
    EditorSaved("de.lng", {{1, "&Datei"}, {2, "Name"}, {3, "%s Dateien"}});
    // The control run: the same warning gives status 0 without --werror, so the 1 below comes from
    // the option.
    EXPECT_EQ(Run({"check", "master.lng", "de.lng"}).status, 0);
    const ToolRun run = Run({"check", "--format=json", "--werror", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    const QJsonObject report = Parsed(run);
    EXPECT_EQ(report[QStringLiteral("errors")].toInt(), 1);
    // The finding moves from one count to the other and is not counted in both.
    EXPECT_EQ(report[QStringLiteral("warnings")].toInt(), 0);
    EXPECT_EQ(report[QStringLiteral("findings")].toArray()[0].toObject()[QStringLiteral("severity")].toString(),
              QStringLiteral("error"));
}

// What code scanning needs of a SARIF 2.1.0 log: the tool and its rules,
// and each result with its rule, level, message and a location whose lines
// count from 1.
TEST_F(CheckReport, SarifHasWhatCodeScanningNeeds)
{
    const ToolRun run = Run({"check", "--format=sarif", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    const QJsonObject log = Parsed(run);
    EXPECT_EQ(log[QStringLiteral("version")].toString(), QStringLiteral("2.1.0"));
    EXPECT_TRUE(log[QStringLiteral("$schema")].toString().contains(QStringLiteral("sarif-2.1.0")));
    const QJsonArray runs = log[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 1);
    // Looking up a key that is absent gives an undefined value and not a failure, so a gap
    // anywhere in this chain shows up as an empty name below.
    const QJsonObject driver = runs[0][QStringLiteral("tool")][QStringLiteral("driver")].toObject();
    EXPECT_EQ(driver[QStringLiteral("name")].toString(), QStringLiteral("lngtool"));
    EXPECT_EQ(driver[QStringLiteral("version")].toString(), QStringLiteral(LNGTOOL_VERSION));
    const QJsonArray rules = driver[QStringLiteral("rules")].toArray();
    const QJsonArray results = runs[0][QStringLiteral("results")].toArray();
    ASSERT_EQ(results.size(), 3);
    // The levels and lines run parallel to the results, which are expected in item order: access
    // key, colon, placeholder.
    const QStringList levels{QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("error")};
    const QList<int> lines{3, 4, 5};
    for (qsizetype i = 0; i < results.size(); ++i) {
        const QJsonObject result = results[i].toObject();
        const QString ruleId = result[QStringLiteral("ruleId")].toString();
        // A result names its rule twice, by id and by position in the driver's rules. Both must
        // lead to the same rule, so a change to the order or selection of the rules has to carry
        // the indexes along.
        const QJsonObject rule = rules[result[QStringLiteral("ruleIndex")].toInt()].toObject();
        EXPECT_EQ(rule[QStringLiteral("id")].toString(), ruleId);
        EXPECT_FALSE(rule[QStringLiteral("shortDescription")][QStringLiteral("text")].toString().isEmpty());
        // A rule's default level equals the level of its result because this run has no --werror.
        EXPECT_EQ(rule[QStringLiteral("defaultConfiguration")][QStringLiteral("level")].toString(), levels[i]);
        EXPECT_EQ(result[QStringLiteral("level")].toString(), levels[i]) << ruleId.toStdString();
        // The index counts from 0 and the items from 1, so the first message has to start with
        // "item 1: ".
        EXPECT_TRUE(result[QStringLiteral("message")][QStringLiteral("text")].toString().startsWith(
            QStringLiteral("item %1: ").arg(i + 1)));
        const QJsonObject location =
            result[QStringLiteral("locations")].toArray()[0][QStringLiteral("physicalLocation")].toObject();
        EXPECT_EQ(location[QStringLiteral("artifactLocation")][QStringLiteral("uri")].toString(),
                  QStringLiteral("de.lng"));
        EXPECT_EQ(location[QStringLiteral("region")][QStringLiteral("startLine")].toInt(), lines[i]);
        // Only the presence of a fingerprint is checked; its value may change freely.
        EXPECT_FALSE(result[QStringLiteral("partialFingerprints")].toObject().isEmpty());
    }
}

TEST_F(CheckReport, SarifNamesAFileOutsideTheFolderByItsUri)
{
    // The same file as in the other tests, this time given by its absolute path.
    const QString absolute = QDir(m_folder.path()).filePath(QStringLiteral("de.lng"));
    const ToolRun run = Run({"check", "--format=sarif", "master.lng", absolute});
    const QJsonObject artifact =
        Parsed(run)[QStringLiteral("runs")][0][QStringLiteral("results")][0][QStringLiteral("locations")][0]
                   [QStringLiteral("physicalLocation")][QStringLiteral("artifactLocation")]
                       .toObject();
    // Expects a full file URL in place of the plain "de.lng" that a relative argument gives.
    EXPECT_EQ(artifact[QStringLiteral("uri")].toString(), QUrl::fromLocalFile(absolute).toString());
    // A base id is for resolving relative URIs, and an absolute one must not carry it.
    EXPECT_FALSE(artifact.contains(QStringLiteral("uriBaseId")));
}

TEST_F(CheckReport, GithubAnnotatesEachLineWithItsCommandEscaped)
{
    const ToolRun run = Run({"check", "--format=github", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    // In a workflow command "%" starts an escape, so the placeholder "%s" has to be written as
    // "%25s" to be shown as it was. The colons and quotes within the messages stay as they are.
    // The annotations keep the line order of the findings, and the title names the tool and the
    // check.
    EXPECT_EQ(run.out, "::error file=de.lng,line=3,title=lngtool access-keys::item 1: the master marks 1 access "
                       "key with \"&\", the translation 0\n"
                       "::warning file=de.lng,line=4,title=lngtool end-punctuation::item 2: end punctuation "
                       "differs: the master ends with \":\", the translation with nothing\n"
                       "::error file=de.lng,line=5,title=lngtool placeholders::item 3: printf placeholders differ: "
                       "the master has %25s, the translation none\n");
}

TEST_F(CheckReport, AnUnknownFormatIsAWrongCommandLine)
{
    // Status 2 and not 1, although these files do hold errors: the command line is refused before
    // any finding is printed. The message and the usage go to the error stream, so whoever reads
    // the report from standard output gets nothing at all.
    const ToolRun run = Run({"check", "--format=xml", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("there is no format \"xml\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: lngtool check "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
