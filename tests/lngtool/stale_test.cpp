/*
 * Tests how lngtool compares two versions of a master and finds the translations made for a text
 * that has changed since. SetUp writes both masters and two translations; diff then lists the
 * changes with the files they concern, while check and stats get the older master through --since.
 * The older master can also come from standard input, given as "-".
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "lngtooltest.h"

namespace {

// A master of which old.lng is an older version: item 101 has another
// text now, 103 is gone and 105 is new. de.lng was made for the old one;
// fr.lng has the new item already.
class StaleTest : public LngtoolTest {
protected:
    void SetUp() override
    {
        LngtoolTest::SetUp();
        EditorSaved("old.lng", {{100, "&File"}, {101, "&Open..."}, {102, "Save changes?"}, {103, "Close"}});
        EditorSaved("master.lng",
                    {{100, "&File"}, {101, "&Open a file...\r\nor two"}, {102, "Save changes?"}, {105, "Save &all"}});
        EditorSaved("de.lng",
                    {{100, "&Datei"}, {101, "Ö&ffnen..."}, {102, "Änderungen speichern?"}, {103, "Schließen"}});
        EditorSaved("fr.lng", {{100, "&Fichier"}, {102, "Enregistrer ?"}, {105, "Tout &enregistrer"}});
    }
};

TEST_F(StaleTest, DiffListsWhatChangedAndTheTranslationsItConcerns)
{
    // fr.lng is named nowhere, as it has neither 101 nor 103 and already has 105. The removed item
    // is reported with its line in old.lng, since the new master has none for it. Status 1 means
    // that there are differences, as with diff itself.
    const ToolRun run = Run({"diff", "old.lng", "master.lng", "de.lng", "fr.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "master.lng:4: changed item 101: \"&Open...\" -> \"&Open a file...\\r\\nor two\"; stale in "
                       "de.lng\n"
                       "old.lng:6: removed item 103: \"Close\"; obsolete in de.lng\n"
                       "master.lng:6: added item 105: \"Save &all\"; to translate in de.lng\n");
}

TEST_F(StaleTest, DiffOfTheSameMasterFindsNothing)
{
    const ToolRun run = Run({"diff", "master.lng", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(StaleTest, DiffReadsTheOldMasterFromStandardInput)
{
    const ToolRun run = Run({"diff", "-", "master.lng"}, QByteArray::fromStdString(ReadFile(PathOf("old.lng"))));
    EXPECT_EQ(run.status, 1) << run.err;
    // Three lines for the three changes; the line break in item 101's new text is printed as \r\n
    // and adds none.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
    EXPECT_NE(run.out.find("-:6: removed item 103: \"Close\"\n"), std::string::npos) << run.out;
}

TEST_F(StaleTest, DiffOfAnUnreadableMasterEndsWithStatusTwo)
{
    const ToolRun run = Run({"diff", "gone.lng", "master.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("gone.lng: cannot be read"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(StaleTest, CheckSinceFlagsEachTranslationOfAChangedText)
{
    // The three checks are turned off so that the output can be compared as a whole with just the
    // stale message in it. fr.lng has no item 101 and so nothing to flag, and a warning leaves the
    // status at 0.
    const ToolRun run = Run({"check", "--since=old.lng", "--disable=obsolete,line-breaks,end-punctuation", "master.lng",
                             "de.lng", "fr.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "de.lng:4: warning: item 101: the master's text changed since old.lng (it was "
                       "\"&Open...\"); the translation was made for that [stale]\n");
    // The old master also comes through a pipe, as from "git show REV:master.lng".
    const ToolRun piped =
        Run({"check", "--since=-", "--disable=obsolete,line-breaks,end-punctuation", "master.lng", "de.lng"},
            QByteArray::fromStdString(ReadFile(PathOf("old.lng"))));
    EXPECT_EQ(piped.out, "de.lng:4: warning: item 101: the master's text changed since the older master (it was "
                         "\"&Open...\"); the translation was made for that [stale]\n");
    // Standard input can be read only once, so the older master and a translation cannot both come
    // from it.
    EXPECT_EQ(Run({"check", "--since=-", "master.lng", "-"}).status, 2);
}

TEST_F(StaleTest, StatsSinceCountsStaleApartFromTranslated)
{
    const ToolRun run = Run({"stats", "--since=old.lng", "master.lng", "de.lng", "fr.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The master has four items. In de.lng 100 and 102 are translated, 101 is stale and 105
    // missing, and a stale item does not count as done: 2 of 4 is 50.0 %. fr.lng has 3 of 4.
    EXPECT_EQ(run.out, "de.lng: 2 translated, 1 stale, 1 untranslated, 1 obsolete (50.0 %)\n"
                       "fr.lng: 3 translated, 0 stale, 1 untranslated, 0 obsolete (75.0 %)\n");
    const ToolRun gate = Run({"stats", "--since=old.lng", "--min-percent=60", "master.lng", "de.lng"});
    EXPECT_EQ(gate.status, 1) << gate.err;
    const ToolRun json = Run({"stats", "--json", "--since=old.lng", "master.lng", "de.lng"});
    const QJsonObject counts = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))
                                   .object()[QStringLiteral("translations")][0]
                                   .toObject();
    // The default of -1 tells a missing key from a count of 0.
    EXPECT_EQ(counts[QStringLiteral("stale")].toInt(-1), 1) << json.out;
    EXPECT_EQ(counts[QStringLiteral("translated")].toInt(-1), 2) << json.out;
    EXPECT_EQ(counts[QStringLiteral("percentDone")].toDouble(), 50.0) << json.out;
    EXPECT_EQ(Run({"stats", "--since=missing.lng", "master.lng", "de.lng"}).status, 2);
}

} // namespace
