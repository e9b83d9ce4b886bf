// gettext and the Translate Toolkit judge what lngtool writes: their
// reading, not ours.
#include <QDir>
#include <QFile>

#include "languagefile.h"
#include "lngtooltest.h"
#include "translationexchange.h"
#include "translationstatistics.h"

namespace {

// Translated, untranslated both ways, obsolete, and the texts that need care.
const Items kMaster{{1, "&File"},     {2, "Line1\r\nLine2"}, {3, "A & B <tag>"}, {4, "Grüße"},
                    {5, "Untouched"}, {6, "Emptied"},        {7, "Name:"},       {8, "  spaced  out "}};
// Of the master's eight items this translates six: 1 to 4, 7 and 8. Item 5 is absent and item 6
// empty, which makes two untranslated; item 99 is not in the master and so in none of the counts.
// Item 4 equals its source and still counts as translated.
const Items kTranslation{{1, "&Datei"}, {2, "Zeile1\r\nZeile2"}, {3, "A & B <Etikett>"}, {4, "Grüße"},
                         {6, ""},       {7, "名前："},           {8, "  auseinander  "}, {99, "Obsolete"}};

struct Counts {
    // No real count is -1, so a reading that failed cannot equal a real result by chance.
    int translated = -1;
    int untranslated = -1;
    int total = -1;

    bool operator==(const Counts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the counts in words when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Counts& counts)
{
    return out << counts.translated << " translated, " << counts.untranslated << " untranslated of " << counts.total;
}

class ExchangeClients : public LngtoolTest {
protected:
    void SetUp() override
    {
        LngtoolTest::SetUp();
        EditorSaved("master.lng", kMaster);
        EditorSaved("de.lng", kTranslation);
    }

    // The format follows from the ending of `out`, as no --format is given. A failed ASSERT leaves
    // this function but not the calling test, which goes on with its next step.
    void Export(const QString& out) const { ASSERT_EQ(Run({"export", "master.lng", "de.lng", "-o", out}).status, 0); }

    // Counts in the test's own process with the library classes, without running lngtool.
    Counts StatsCounts() const
    {
        QString reason;
        const auto master = LanguageFile::Read(QString::fromStdString(PathOf("master.lng")), reason);
        const auto translation = LanguageFile::Read(QString::fromStdString(PathOf("de.lng")), reason);
        const TranslationStatistics statistics = TranslationStatistics::Count(*master, *translation);
        return {statistics.translated, statistics.untranslated, statistics.masterItems};
    }

    // pocount's message counts, from its CSV form.
    Counts PocountCounts(const QString& file) const
    {
        const ToolRun run = RunProgram(QStringLiteral("pocount"), {"--csv", file});
        EXPECT_EQ(run.status, 0) << run.err;
        const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
        const QStringList fields = lines.value(1).split(',');
        if (fields.size() < 9)
            return {};
        // A fuzzy message would be in neither of the two counts taken below, and their sum would
        // fall short of the total.
        EXPECT_EQ(fields[4].trimmed(), QStringLiteral("0")) << "fuzzy messages";
        return {fields[1].trimmed().toInt(), fields[6].trimmed().toInt(), fields[8].trimmed().toInt()};
    }

    // de.lng is both the source of the export and the target of the import. Equal bytes mean that
    // the texts came back under their ids and that item 99, which the master lacks, was left in
    // place.
    void ExpectImportsBackUnchanged(const QString& file) const
    {
        const std::string before = ReadFile(PathOf("de.lng"));
        const ToolRun run = Run({"import", "master.lng", file, "-o", "de.lng"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_PRED_FORMAT2(SameBytes, before, ReadFile(PathOf("de.lng")));
    }
};

TEST_F(ExchangeClients, MsgfmtAcceptsThePo)
{
    SKIP_WITHOUT("msgfmt");
    Export("de.po");
    const ToolRun run = RunProgram(QStringLiteral("msgfmt"), {"--check-format", "-o", "/dev/null", "de.po"});
    EXPECT_EQ(run.status, 0) << run.err;
    // msgfmt can warn and still end with 0, so its silence is checked too.
    EXPECT_EQ(run.err, "");
}

TEST_F(ExchangeClients, PocountCountsThePoAsStatsDoes)
{
    SKIP_WITHOUT("pocount");
    Export("de.po");
    EXPECT_EQ(PocountCounts("de.po"), StatsCounts());
    // The fixed figures keep the comparison above from passing when both sides are wrong alike.
    // The outer parentheses are needed because the preprocessor would split the macro argument at
    // the commas in the braces.
    EXPECT_EQ(StatsCounts(), (Counts{6, 2, 8}));
}

TEST_F(ExchangeClients, PocountCountsTheXliffAsStatsDoes)
{
    SKIP_WITHOUT("pocount");
    Export("de.xlf");
    EXPECT_EQ(PocountCounts("de.xlf"), StatsCounts());
}

// Clients that renumber the units or drop msgctxt: each text must come back
// under its own id, byte for byte.
TEST_F(ExchangeClients, AnXliffThroughXliff2poImportsBack)
{
    SKIP_WITHOUT("xliff2po");
    Export("de.xlf");
    ASSERT_EQ(RunProgram(QStringLiteral("xliff2po"), {"de.xlf", "converted.po"}).status, 0);
    ExpectImportsBackUnchanged("converted.po");
}

TEST_F(ExchangeClients, AnXliffThroughXliff2poAndPo2xliffImportsBack)
{
    SKIP_WITHOUT("po2xliff");
    Export("de.xlf");
    ASSERT_EQ(RunProgram(QStringLiteral("xliff2po"), {"de.xlf", "converted.po"}).status, 0);
    ASSERT_EQ(RunProgram(QStringLiteral("po2xliff"), {"converted.po", "renumbered.xlf"}).status, 0);
    ExpectImportsBackUnchanged("renumbered.xlf");
}

TEST_F(ExchangeClients, APoThroughPo2xliffImportsBack)
{
    SKIP_WITHOUT("po2xliff");
    Export("de.po");
    ASSERT_EQ(RunProgram(QStringLiteral("po2xliff"), {"de.po", "converted.xlf"}).status, 0);
    ExpectImportsBackUnchanged("converted.xlf");
}

TEST_F(ExchangeClients, APoRewrittenByMsgcatImportsBack)
{
    SKIP_WITHOUT("msgcat");
    Export("de.po");
    // A width of 24 breaks texts over several lines and --sort-output changes the order of the
    // messages, so the import has to join the pieces and cannot go by position.
    ASSERT_EQ(RunProgram(QStringLiteral("msgcat"), {"--width=24", "--sort-output", "de.po", "-o", "cat.po"}).status, 0);
    ExpectImportsBackUnchanged("cat.po");
}

TEST_F(ExchangeClients, APoMergedWithANewTemplateByMsgmergeImportsBack)
{
    SKIP_WITHOUT("msgmerge");
    Export("de.po");
    // The template: the master's texts with nothing translated.
    EditorSaved("none.lng", {});
    ASSERT_EQ(Run({"export", "master.lng", "none.lng", "-o", "template.pot"}).status, 0);
    // msgmerge takes the translations from the first file and the list of messages from the
    // second. Both come from the same master, so the messages match and the translations should
    // carry over.
    const ToolRun merge =
        RunProgram(QStringLiteral("msgmerge"), {"--quiet", "de.po", "template.pot", "-o", "merged.po"});
    ASSERT_EQ(merge.status, 0) << merge.err;
    ExpectImportsBackUnchanged("merged.po");
}

struct PlaceholderFaultRow : NamedRow {
    const char* master;
    const char* translation;
};

class PlaceholderFault : public LngtoolTest, public testing::WithParamInterface<PlaceholderFaultRow> {};

// The format flags the export writes from the master's placeholders let
// msgfmt --check-format catch each fault.
TEST_P(PlaceholderFault, FailsMsgfmtCheckFormat)
{
    SKIP_WITHOUT("msgfmt");
    EditorSaved("master.lng", {{1, GetParam().master}, {2, "Plain"}});
    EditorSaved("de.lng", {{1, GetParam().translation}, {2, "Schlicht"}});
    ASSERT_EQ(Run({"export", "master.lng", "de.lng", "-o", "de.po"}).status, 0);
    const ToolRun run = RunProgram(QStringLiteral("msgfmt"), {"-c", "--check-format", "-o", "/dev/null", "de.po"});
    // msgfmt ends with 1 when it rejects a file, which differs from RunProgram's -1 for a program
    // that could not run. The file name in the message ties the failure to de.po.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("de.po:"), std::string::npos) << run.err;
}

// In LonePercent "% f" is itself a printf conversion, with a space as its flag, so the translation
// takes two arguments and the master one. NumberedRenumbered keeps two placeholders and changes
// just the number of the second.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceholderFault,
    testing::Values(PlaceholderFaultRow{{"PrintfTypeChanged"}, "%s files", "%d Dateien"},
                    PlaceholderFaultRow{{"PrintfDropped"}, "%s of %d", "%s"},
                    PlaceholderFaultRow{{"PrintfAdded"}, "%d files", "%d Dateien in %s"},
                    PlaceholderFaultRow{{"LonePercent"}, "%d%% done", "%d% fertig"},
                    PlaceholderFaultRow{{"NumberedDropped"}, "%1 of %2", "%1 von"},
                    PlaceholderFaultRow{{"NumberedRenumbered"}, "%1 of %2", "%1 von %3"}),
    RowName<PlaceholderFaultRow>);

TEST_F(ExchangeClients, TheLanguageComesFromTheFileNameOrTheOption)
{
    EditorSaved("pt_BR.lng", kTranslation);
    // The output is named pt.po, so the region in pt_BR must come from the translation's name. PO
    // keeps the underscore; the XLIFF below has a hyphen instead.
    ASSERT_EQ(Run({"export", "master.lng", "pt_BR.lng", "-o", "pt.po"}).status, 0);
    EXPECT_NE(ReadFile(PathOf("pt.po")).find("\"Language: pt_BR\\n\""), std::string::npos);
    ASSERT_EQ(Run({"export", "master.lng", "pt_BR.lng", "-o", "pt.xlf"}).status, 0);
    EXPECT_NE(ReadFile(PathOf("pt.xlf")).find("target-language=\"pt-BR\""), std::string::npos);
    // The option wins over the "de" of the file name.
    ASSERT_EQ(Run({"export", "--target-language=sr-Latn", "master.lng", "de.lng", "-o", "sr.xlf"}).status, 0);
    EXPECT_NE(ReadFile(PathOf("sr.xlf")).find("target-language=\"sr-Latn\""), std::string::npos);

    const ToolRun refused = Run({"export", "--target-language=German!", "master.lng", "de.lng", "-o", "x.xlf"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("\"German!\" is not a language tag"), std::string::npos) << refused.err;
    EXPECT_FALSE(Exists(PathOf("x.xlf")));
}

// A target whose state is not final keeps the translation's text.
TEST_F(ExchangeClients, XliffStatesThatAreNotFinalImportAsUnfinished)
{
    const std::string before = ReadFile(PathOf("de.lng"));
    for (const char* state : {"new", "needs-translation", "needs-adaptation", "needs-l10n", "needs-review-translation",
                              "needs-review-adaptation", "needs-review-l10n"}) {
        SCOPED_TRACE(state);
        WriteFile("state.xlf", std::string("<xliff version=\"1.2\"><file><body>\n<trans-unit id=\"1\">"
                                           "<source>&amp;File</source><target state=\"")
                                   + state + "\">&amp;Neu</target></trans-unit></body></file></xliff>\n");
        const ToolRun run = Run({"import", "master.lng", "state.xlf", "-o", "de.lng"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "state.xlf:2: warning: item 1: marked unfinished, so not imported\n");
        EXPECT_EQ(ReadFile(PathOf("de.lng")), before);
    }
}

TEST_F(ExchangeClients, StandardInputAndOutputTakeTheNamedFormat)
{
    // A dash has no ending to tell the format from, so --format names it in both directions. With
    // the data on stdout, the report goes to stderr.
    const ToolRun exported = Run({"export", "--format=po", "master.lng", "de.lng", "-o", "-"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find("msgctxt \"1\"\nmsgid \"&File\"\nmsgstr \"&Datei\"\n"), std::string::npos);
    EXPECT_EQ(exported.err, "-: 8 items, 6 translated\n");
    const std::string before = ReadFile(PathOf("de.lng"));
    const ToolRun imported =
        Run({"import", "--format=po", "master.lng", "-", "-o", "de.lng"}, QByteArray::fromStdString(exported.out));
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_PRED_FORMAT2(SameBytes, before, ReadFile(PathOf("de.lng")));
}

TEST_F(ExchangeClients, SeveralTranslationsGoOutAndComeBackInOneCall)
{
    EditorSaved("fr.lng", {{1, "&Fichier"}});
    ASSERT_TRUE(QDir(QString::fromStdString(PathOf(""))).mkdir(QStringLiteral("out")));
    const ToolRun exported = Run({"export", "--format=xliff", "master.lng", "de.lng", "fr.lng", "-O", "out"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "out/de.xlf: 8 items, 6 translated\nout/fr.xlf: 8 items, 1 translated\n");
    EXPECT_NE(ReadFile(PathOf("out/fr.xlf")).find("target-language=\"fr\""), std::string::npos);

    ASSERT_TRUE(QDir(QString::fromStdString(PathOf(""))).mkdir(QStringLiteral("back")));
    const ToolRun imported = Run({"import", "master.lng", "out/de.xlf", "out/fr.xlf", "-O", "back"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The folder back held no fr.lng, so the import built this one from nothing. Equal bytes show
    // that the seven untranslated units added no items.
    EXPECT_EQ(ReadFile(PathOf("back/fr.lng")), ReadFile(PathOf("fr.lng")));
}

} // namespace
