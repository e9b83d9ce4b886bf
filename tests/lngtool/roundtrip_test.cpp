/*
 * Runs lngtool's export and import commands on small language files and compares what comes back,
 * byte by byte or item by item. The RoundTrip tests take each row once as XLIFF and once as PO:
 * SetUp writes master.lng and de.lng, Export makes the exchange file and says whether there is one
 * to go on with, and the test body then imports it. The tests after them write or edit exchange
 * files by hand to reach cases an export does not produce. The last suite feeds import whole files
 * it has to turn down and checks that the translation on disk keeps its bytes.
 */
#include <QDir>

#include "lngtooltest.h"
#include "xmllanguages.h"

namespace {

using namespace std::literals;

// The format is chosen by the exchange file's suffix alone; the commands below pass no option for
// it.
enum class Format { Xliff, Po };

// Rows are filled in by position, so a row that needs a later flag has to spell out the ones
// before it: LineBreakAtTheStart gives false, true, true to reach breaksAtTheEnds. A new field
// belongs at the end, or the existing rows change their meaning.
struct RoundTripRow : NamedRow {
    // The translation's items as the editor stored them; ids from 90 up are
    // not in the master.
    Items translation;
    // Puts the mark before the bytes the editor saved, so that the import has to give it back as
    // well.
    bool byteOrderMark = false;
    // XML carries no control characters other than tab, LF and CR.
    bool xliffCarriesIt = true;
    // A text that starts or ends with a line break where its master does
    // not is a fault msgfmt -c rightly reports.
    bool breaksAtTheEnds = false;
};

// The master of a row: every id of the translation below 90, and two more.
Items MasterOf(const Items& translation)
{
    // Neither id is in a row's translation, so each export also holds units without a translation,
    // one of them with an ampersand in its source.
    Items master{{1000, "Only in the master"}, {1001, "Also &only here"}};
    for (const auto& [id, text] : translation) {
        // Wrapping the text keeps the source different from the translation and gives it
        // characters XML has to escape: item 3 "drei" gets the source "Source 3 & <drei>". It also
        // keeps a line break at the start or end of a translation away from the ends of the
        // source, which is what breaksAtTheEnds is about. Item 95 gets no source and is obsolete.
        if (id < 90)
            master[id] = "Source " + std::to_string(id) + " & <" + text + ">";
    }
    return master;
}

// The parameter is a pair of row and format, so each test below runs for both formats of a row,
// with its own files written by SetUp.
class RoundTrip : public LngtoolTest, public testing::WithParamInterface<std::tuple<RoundTripRow, Format>> {
protected:
    const RoundTripRow& Row() const { return std::get<0>(GetParam()); }
    QString Exchange() const { return std::get<1>(GetParam()) == Format::Po ? "de.po" : "de.xlf"; }
    // PO carries each row. For XLIFF the answer is no just for the ControlCharacters row, whose
    // characters are in its master texts too.
    bool Carried() const { return std::get<1>(GetParam()) == Format::Po || Row().xliffCarriesIt; }

    void SetUp() override
    {
        LngtoolTest::SetUp();
        EditorSaved("master.lng", MasterOf(Row().translation));
        const std::string path = EditorSaved("de.lng", Row().translation);
        // The file is written a second time because the mark is not part of what EditorSaved is
        // given. Without the flag this puts the same bytes back.
        m_translation = (Row().byteOrderMark ? kByteOrderMark : "") + ReadFile(path);
        WriteFile("de.lng", m_translation);
    }

    // Exports the pair; false when the format cannot carry the row, after
    // checking that the export then says why and writes nothing.
    bool Export() const
    {
        const ToolRun exported = Run({"export", "master.lng", "de.lng", "-o", Exchange()});
        // A row the format cannot carry still tests something, namely the refusal. The caller
        // returns on false and passes, since its remaining checks need an exchange file.
        if (!Carried()) {
            // These are EXPECT and not ASSERT checks because gtest's ASSERT macros return without
            // a value, which does not compile in a function that returns bool.
            EXPECT_EQ(exported.status, 2);
            EXPECT_NE(exported.err.find("which XML cannot carry; export to PO instead"), std::string::npos)
                << exported.err;
            EXPECT_FALSE(Exists(PathOf(Exchange().toStdString())));
            return false;
        }
        EXPECT_EQ(exported.status, 0) << exported.err;
        // An export that fails unexpectedly gives false too. The expectation above has marked the
        // test as failed by then, and the caller does not go on with a file that may not be there.
        return exported.status == 0;
    }

    // The bytes of de.lng before any command ran. The import overwrites that file, so the
    // comparison needs this copy.
    std::string m_translation;
};

TEST_P(RoundTrip, ExportThenImportGivesTheSameTranslationByteForByte)
{
    if (!Export())
        return;
    // The import goes into the very file that was exported. To leave its bytes alone it has to
    // keep the obsolete items 95 and 96 and must not add empty elements for 1000 and 1001, which
    // only the master has.
    const ToolRun imported = Run({"import", "master.lng", Exchange(), "-o", "de.lng"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Status 0 does not rule out warnings, as the import with --accept-changed-source further down
    // shows, so stderr is checked by itself.
    EXPECT_EQ(imported.err, "");
    EXPECT_PRED_FORMAT2(SameBytes, m_translation, ReadFile(PathOf("de.lng")));
}

// The PO header's revision date is the translation's last change, which
// the import into a new file is.
std::string WithoutRevisionDate(std::string exchange)
{
    const std::size_t at = exchange.find("\"PO-Revision-Date: ");
    // XLIFF has no such line and comes back unchanged. In a PO file the whole line goes, its line
    // end included: found at 100 with the LF at 145, it loses 146 - 100 = 46 characters.
    if (at != std::string::npos)
        exchange.erase(at, exchange.find('\n', at) + 1 - at);
    return exchange;
}

// xmllint against the XLIFF 1.2 strict schema; msgfmt as gettext's build
// checks a PO file.
TEST_P(RoundTrip, TheExportIsCleanToItsClients)
{
    if (!Export())
        return;
    // The export has been made and checked by now, so its own expectations count even where the
    // outside program cannot be run.
    const bool po = std::get<1>(GetParam()) == Format::Po;
    if (po) {
        SKIP_WITHOUT("msgfmt");
    } else {
        SKIP_WITHOUT("xmllint");
    }
    // This skips the PO run only; the XLIFF of the same row is still validated.
    if (po && Row().breaksAtTheEnds)
        GTEST_SKIP() << "msgfmt -c reports the line breaks at the ends";
    // The compiled catalogue goes to /dev/null, as only the status and the messages matter here.
    const ToolRun run = po ? RunProgram(QStringLiteral("msgfmt"), {"-c", "--check-format", "-o", "/dev/null", Exchange()})
                           : XliffValidation(Exchange());
    EXPECT_EQ(run.status, 0) << run.err;
    // msgfmt can end with status 0 and still print warnings, so a PO file also needs an empty
    // stderr. For XLIFF an empty string is compared with an empty string, and the status alone
    // decides.
    EXPECT_EQ(po ? run.err : std::string(), "");
}

TEST_P(RoundTrip, ImportThenExportGivesTheSameExchangeFile)
{
    if (!Export())
        return;
    // Has to be read now, because the second export writes to the same name.
    const std::string first = ReadFile(PathOf(Exchange().toStdString()));
    // The subdirectory lets the import create a new file that is still called de.lng, so that both
    // exports start from a translation of the same base name.
    ASSERT_TRUE(QDir(QString::fromStdString(PathOf(""))).mkdir(QStringLiteral("new")));
    ASSERT_EQ(Run({"import", "master.lng", Exchange(), "-o", "new/de.lng"}).status, 0);
    ASSERT_EQ(Run({"export", "master.lng", "new/de.lng", "-o", Exchange()}).status, 0);
    EXPECT_PRED_FORMAT2(SameBytes, WithoutRevisionDate(first),
                        WithoutRevisionDate(ReadFile(PathOf(Exchange().toStdString()))));
}

TEST_P(RoundTrip, ANewTranslationHoldsTheTranslatedItems)
{
    if (!Export())
        return;
    ASSERT_EQ(Run({"import", "master.lng", Exchange(), "-o", "new.lng"}).status, 0);
    XMLLanguages original;
    XMLLanguages created;
    ASSERT_TRUE(original.Open(PathOf("de.lng")));
    ASSERT_TRUE(created.Open(PathOf("new.lng")));
    // The ids come from the master, so obsolete items of de.lng are not compared. Items 1000 and
    // 1001, which de.lng lacks, have to read the same from the new file as from the old one.
    for (const auto& [id, text] : MasterOf(Row().translation))
        EXPECT_EQ(created.ItemText(id), original.ItemText(id)) << "item " << id;
}

std::string RoundTripName(const testing::TestParamInfo<std::tuple<RoundTripRow, Format>>& info)
{
    // gtest wants unique names made of letters, digits and underscores, so the format is added
    // without a separator: "SpacesPo" and "SpacesXliff".
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Format::Po ? "Po" : "Xliff");
}

// Nine rows in two formats make 18 runs of each test. In MarkupCharacters, "]]>" is there because
// XML does not allow it literally in character data. The U+FEFF in NonAscii is part of a text and
// must not be taken for a byte order mark; its literal is split because "\xBFa" would read the "a"
// as another hex digit. ReferenceText holds texts that look like character references, complete
// and incomplete, and have to come back as typed.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundTrip,
    testing::Combine(
        testing::Values(
            RoundTripRow{{"LineBreaks"}, {{1, "Zeile1\r\nZeile2"}, {2, "lone\nLF"}, {3, "lone\rCR"}}},
            RoundTripRow{{"LineBreakAtTheStart"}, {{1, "\r\nfirst"}, {2, "\nlone LF first"}}, false, true, true},
            RoundTripRow{{"MarkupCharacters"}, {{1, "A & B <tag> \"q\" 'a'"}, {2, "&amp; as typed"}, {3, "]]>"}}},
            RoundTripRow{{"NonAscii"},
                         {{1, "Grüße"},
                          {2, "日本語のテキスト"},
                          {3, "\xEF\xBB\xBF"
                              "after a U+FEFF"},
                          {4, "😀 ok"}}},
            RoundTripRow{{"ReferenceText"},
                         {{1, "&#x41;"}, {2, "&#xE9;t&#x0D;&#x0A;x"}, {3, "&#65; decimal"}, {4, "&#x;"}, {5, "&#x41"},
                          {6, "&#x20;&#x20;at the ends&#x20;"}, {7, "&#x26;#x41; &amp;#x42;"}}},
            RoundTripRow{{"Spaces"}, {{1, "  two  spaces  "}, {2, "tab\there"}, {3, " "}, {4, "end "}}},
            RoundTripRow{{"UntranslatedAndObsolete"}, {{1, ""}, {3, "drei"}, {95, "obsolete"}, {96, ""}}},
            RoundTripRow{{"ByteOrderMark"}, {{1, "eins"}, {2, "zwei"}}, true},
            RoundTripRow{{"ControlCharacters"}, {{1, "a\x01z"}, {2, "\x1F"}, {3, "bell\a"}}, false, false}),
        testing::Values(Format::Xliff, Format::Po)),
    RoundTripName);

// For export a missing translation is no error: it counts as one without any items, with a note on
// stderr and status 0. Export does not create the file; the import at the end does.
TEST_F(LngtoolTest, ANewLanguageGoesOutUntranslatedAndComesBackAsANewFile)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    const ToolRun exported = Run({"export", "master.lng", "fr.lng", "-o", "fr.po"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "fr.po: 2 items, 0 translated\n");
    EXPECT_NE(exported.err.find("fr.lng does not exist yet; nothing is translated"), std::string::npos);
    EXPECT_FALSE(Exists(PathOf("fr.lng")));

    std::string po = ReadFile(PathOf("fr.po"));
    po.replace(po.find("msgstr \"\"\n\n#: master.lng:4"), 9, "msgstr \"Un\"");
    WriteFile("fr.po", po);
    const ToolRun imported = Run({"import", "master.lng", "fr.po", "-o", "fr.lng"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // Item 2 was left empty in the PO file, so the new file has no element for it. Compare the
    // refusal test below, where an item that already exists is emptied and keeps its element.
    EXPECT_EQ(ReadFile(PathOf("fr.lng")),
              Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Un</item>", "</language>"}));
}

// Spaces that reading would condense and reference text come back as the
// translator wrote them, and the translator sees what the editor shows.
TEST_F(LngtoolTest, ImportStoresTextsSoTheyReadBackAsWritten)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}, {3, "Three"}});
    // Written without a header or references to the master: the id in msgctxt and a msgid equal to
    // the master's text are enough for import to place a unit.
    WriteFile("de.po", "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \" Eins  und \"\n\n"
                       "msgctxt \"2\"\nmsgid \"Two\"\nmsgstr \"&#x5A;wei\"\n\n"
                       "msgctxt \"3\"\nmsgid \"Three\"\nmsgstr \"   \"\n");
    const ToolRun run = Run({"import", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    XMLLanguages imported;
    ASSERT_TRUE(imported.Open(PathOf("de.lng")));
    EXPECT_EQ(imported.ItemText(1), " Eins  und ");
    EXPECT_EQ(imported.ItemText(2), "&#x5A;wei");
    // A text of nothing but spaces is a translation, not an empty one.
    EXPECT_EQ(imported.ItemText(3), "   ");

    ASSERT_EQ(Run({"export", "master.lng", "de.lng", "-o", "again.po"}).status, 0);
    const std::string exported = ReadFile(PathOf("again.po"));
    EXPECT_NE(exported.find("msgstr \" Eins  und \""), std::string::npos) << exported;
    // In the language file, spaces at the ends and in runs are kept as &#x20;. That is the file's
    // own spelling and must not show up in what the translator reads.
    EXPECT_EQ(exported.find("&#x20;"), std::string::npos) << exported;
}

// "&amp;#x41;" reads as the text "&#x41;", which no typed text is written
// as: the translator sees that text, and it stays that text.
TEST_F(LngtoolTest, ATextNoTypedTextIsWrittenAsTravelsAndStaysAsItReads)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    // Written by hand because the editor's writer cannot produce these bytes: it passes a typed
    // "&#x41;" through as it stands and does not escape its ampersand.
    WriteFile("de.lng", Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">&amp;#x41; eins</item>",
                               "    <item id=\"2\">&amp;#x42; zwei</item>", "</language>"}));
    ASSERT_EQ(Run({"export", "master.lng", "de.lng", "-o", "de.po"}).status, 0);
    std::string po = ReadFile(PathOf("de.po"));
    EXPECT_NE(po.find("msgstr \"&#x41; eins\""), std::string::npos) << po;
    // Replaces the 11 characters of "&#x42; zwei". Item 1 goes back as it was exported and item 2
    // with a new text, so the import has to deal with both an unchanged and a changed one.
    po.replace(po.find("&#x42; zwei"), 11, "&#x43; drei");
    WriteFile("de.po", po);
    const ToolRun run = Run({"import", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    XMLLanguages imported;
    ASSERT_TRUE(imported.Open(PathOf("de.lng")));
    EXPECT_EQ(imported.ItemText(1), "&#x41; eins");
    EXPECT_EQ(imported.ItemText(2), "&#x43; drei");
}

// A refused unit does not stop the rest: item 2 is emptied although item 3 is refused. Status 1
// says that units were refused, while status 2 in the tests below stands for a file refused as a
// whole.
TEST_F(LngtoolTest, ImportRefusesAUnitWhoseSourceIsNotTheMastersText)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}, {3, "Three"}});
    const std::string translation = EditorSaved("de.lng", {{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}, {4, "Vier"}});
    // 1 fuzzy, 2 emptied by the translator, 3 translated from another source, 4 not in the file.
    const std::string po = "#, fuzzy\nmsgctxt \"1\"\nmsgid \"One\"\nmsgstr \"Einz\"\n\n"
                           "msgctxt \"2\"\nmsgid \"Two\"\nmsgstr \"\"\n\n"
                           "msgctxt \"3\"\nmsgid \"Old three\"\nmsgstr \"DREI\"\n";
    WriteFile("de.po", po);
    const ToolRun run = Run({"import", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("de.po:2: warning: item 1: marked unfinished, so not imported"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("de.po:10: error: item 3: the source is not the master's text of the item, so it is not "
                           "imported (--accept-changed-source imports it)"),
              std::string::npos)
        << run.err;
    // Emptying item 2 changes the file but does not count as a translation stored.
    EXPECT_EQ(run.out, "de.lng: 0 translations stored from de.po, 1 refused\n");
    // "Einz" is not taken over, item 2 keeps its element with no text, and item 4 stays although
    // neither the PO file nor the master has it.
    EXPECT_EQ(ReadFile(translation),
              Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Eins</item>",
                     "    <item id=\"2\"></item>", "    <item id=\"3\">Drei</item>", "    <item id=\"4\">Vier</item>",
                     "</language>"}));

    // Works on the file the first import left. The option turns the error into a warning and the
    // status from 1 into 0.
    const ToolRun accepted = Run({"import", "--accept-changed-source", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_NE(accepted.err.find("de.po:10: warning: item 3: the source is not the master's text of the item; "
                                "imported all the same"),
              std::string::npos)
        << accepted.err;
    XMLLanguages imported;
    ASSERT_TRUE(imported.Open(translation));
    EXPECT_EQ(imported.ItemText(3), "DREI");
}

// The master says which item a unit is when a client renumbered the units
// and dropped msgctxt; a unit whose id would name another item is refused.
TEST_F(LngtoolTest, ImportFindsTheItemByItsLineInTheMasterAndNeverStoresUnderAWrongId)
{
    EditorSaved("master.lng", {{100, "&File"}, {101, "&Edit"}, {102, "&View"}});
    // Renumbered units: the first says where it stands in the master, the
    // second only has an id that is another item's.
    WriteFile("de.xlf", "<xliff version=\"1.2\"><file><body>\n"
                        "<trans-unit id=\"101\"><source>&amp;File</source><target>&amp;Datei</target>"
                        "<context-group purpose=\"location\"><context context-type=\"sourcefile\">master.lng</context>"
                        "<context context-type=\"linenumber\">3</context></context-group></trans-unit>\n"
                        "<trans-unit id=\"102\"><source>&amp;Edit</source><target>&amp;Bearbeiten</target>"
                        "</trans-unit>\n</body></file></xliff>\n");
    // The first unit's place in the master outweighs its id 101, so its text goes to item 100. The
    // second has no place, and its source "&Edit" is not item 102's text "&View", so it is
    // refused.
    const ToolRun run = Run({"import", "master.lng", "de.xlf", "-o", "de.lng"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("de.xlf:3: error: item 102: the source is not the master's text"), std::string::npos)
        << run.err;
    XMLLanguages imported;
    ASSERT_TRUE(imported.Open(PathOf("de.lng")));
    EXPECT_EQ(imported.ItemText(100), "&Datei");
    // The refused text was meant for this item, but a matching source alone does not lead the
    // import to it.
    EXPECT_EQ(imported.ItemText(101), "");
    EXPECT_EQ(imported.ItemText(102), "");
}

struct BadExchangeRow : NamedRow {
    // The suffix picks the reader, so the UnknownKind row fails on its name, whatever its content.
    const char* file;
    // A view and not a const char*, because PoZeroByte holds a real zero byte: its sv literal
    // keeps the full length, where a plain pointer would end at the zero.
    std::string_view content;
    // Needs to be only a part of stderr, so a row can ask for as little as the file and line.
    const char* reason;
};

class BadExchangeFile : public LngtoolTest, public testing::WithParamInterface<BadExchangeRow> {};

TEST_P(BadExchangeFile, IsRefusedWithItsReasonAndChangesNothing)
{
    EditorSaved("master.lng", {{1, "One"}});
    const std::string translation = EditorSaved("de.lng", {{1, "Eins"}});
    // Taken before the import, so that the last check covers the exact bytes and not just the
    // item's text.
    const std::string before = ReadFile(translation);
    WriteFile(GetParam().file, std::string(GetParam().content));
    const ToolRun run = Run({"import", "master.lng", GetParam().file, "-o", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(translation), before);
}

// PoZeroEscape has a backslash and a 0 in the file, PoZeroByte the byte itself. The two units of
// PoTwice differ in their source, so the id alone makes them the same item. XliffUndeclaredEntity
// names an external DTD because XML then no longer counts an undeclared entity as a syntax error,
// and the refusal has to come from lngtool.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadExchangeFile,
    testing::Values(
        BadExchangeRow{{"PoSyntax"}, "de.po", "msgctxt \"1\"\nmsgid \"One\nmsgstr \"x\"\n", "de.po:"},
        BadExchangeRow{{"PoZeroEscape"}, "de.po", "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \"a\\0b\"\n",
                       "de.po:3: the string holds a zero byte (\\0), which would cut the text"},
        BadExchangeRow{{"PoZeroByte"}, "de.po", "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \"a\0b\"\n"sv,
                       "de.po:3: the file holds a zero byte, which would cut the text"},
        BadExchangeRow{{"PoTwice"},
                       "de.po",
                       "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \"a\"\n\nmsgctxt \"1\"\nmsgid \"Uno\"\nmsgstr \"b\"\n",
                       "item 1 is there twice"},
        BadExchangeRow{{"PoPlural"},
                       "de.po",
                       "msgctxt \"1\"\nmsgid \"One\"\nmsgid_plural \"Ones\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n",
                       "plural forms"},
        BadExchangeRow{{"PoLatin1"},
                       "de.po",
                       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                       "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \"Eins\"\n",
                       "msgconv --to-code=UTF-8"},
        BadExchangeRow{
            {"XliffBroken"}, "de.xlf", "<xliff version=\"1.2\"><file><body><trans-unit id=\"1\">", "de.xlf:1: "},
        BadExchangeRow{{"XliffInlineMarkup"},
                       "de.xlf",
                       "<xliff version=\"1.2\"><file><body><trans-unit id=\"1\"><source>One</source>"
                       "<target>E<g id=\"a\">ins</g></target></trans-unit></body></file></xliff>",
                       "inline markup"},
        BadExchangeRow{{"XliffUndeclaredEntity"},
                       "de.xlf",
                       "<!DOCTYPE xliff SYSTEM \"xliff.dtd\">\n<xliff version=\"1.2\"><file><body>\n"
                       "<trans-unit id=\"1\"><source>One</source><target>Ei&ns;</target></trans-unit>"
                       "</body></file></xliff>",
                       "de.xlf:3: the entity \"&ns;\" is not declared in the file, so its text is unknown"},
        BadExchangeRow{{"Xliff2"},
                       "de.xlf",
                       "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\">"
                       "<file id=\"f\"><unit id=\"1\"><segment><source>One</source><target>Eins</target></segment>"
                       "</unit></file></xliff>",
                       "de.xlf:1: this is XLIFF 2.0; lngtool reads XLIFF 1.2 (and 1.1)"},
        BadExchangeRow{{"NotXliff"}, "de.xlf", "<html/>", "not an XLIFF file"},
        BadExchangeRow{{"UnknownKind"}, "de.txt", "One", "neither in .xlf, .xliff nor .po"}),
    RowName<BadExchangeRow>);

} // namespace
