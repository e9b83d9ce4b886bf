/*
 * Sends translations through export and import and checks that nothing is lost on the way. Each
 * table row is combined with both exchange formats: SetUp writes a master made from the row and
 * the row's translation, Export runs the tool, and the tests import the result over the old
 * translation or into a new file. The remaining tests cover a language without a file, warnings
 * about texts that will be shown differently, partly finished PO files, and exchange files that
 * must be refused without changing the translation.
 */
#include "lngtooltest.h"
#include "xmllanguages.h"

namespace {

enum class Format { Xliff, Po };

struct RoundTripRow : NamedRow {
    // The translation's items as the editor stored them; ids from 90 up are
    // not in the master.
    Items translation;
    bool byteOrderMark = false;
    // XML carries no control characters other than tab, LF and CR.
    bool xliffCarriesIt = true;
};

// The master of a row: every id of the translation below 90, and two more.
Items MasterOf(const Items& translation)
{
    // Ids 1000 and 1001 have no translation in any row, so each export holds untranslated items
    // too.
    Items master{{1000, "Only in the master"}, {1001, "Also &only here"}};
    for (const auto& [id, text] : translation) {
        // The source text wraps the translation's own text, so awkward characters pass through
        // both fields: item 3 with "]]>" gets the source "Source 3 & <]]>>". Ids from 90 up are
        // left out, which makes them obsolete in the translation.
        if (id < 90)
            master[id] = "Source " + std::to_string(id) + " & <" + text + ">";
    }
    return master;
}

class RoundTrip : public LngtoolTest, public testing::WithParamInterface<std::tuple<RoundTripRow, Format>> {
protected:
    const RoundTripRow& Row() const { return std::get<0>(GetParam()); }
    // The tool chooses the format by this extension, on export as well as on import.
    QString Exchange() const { return std::get<1>(GetParam()) == Format::Po ? "de.po" : "de.xlf"; }
    // PO can carry every row; XLIFF depends on the row, because it is XML.
    bool Carried() const { return std::get<1>(GetParam()) == Format::Po || Row().xliffCarriesIt; }

    void SetUp() override
    {
        LngtoolTest::SetUp();
        EditorSaved("master.lng", MasterOf(Row().translation));
        const std::string path = EditorSaved("de.lng", Row().translation);
        // The mark is put in front after the save because EditorSaved has no option for it. The
        // member keeps the exact bytes that the import must reproduce.
        m_translation = (Row().byteOrderMark ? kByteOrderMark : "") + ReadFile(path);
        WriteFile("de.lng", m_translation);
    }

    // Exports the pair; false when the format cannot carry the row, after
    // checking that the export then says why and writes nothing.
    bool Export() const
    {
        const ToolRun exported = Run({"export", "master.lng", "de.lng", "-o", Exchange()});
        if (!Carried()) {
            EXPECT_EQ(exported.status, 2);
            EXPECT_NE(exported.err.find("which XML cannot carry; export to PO instead"), std::string::npos)
                << exported.err;
            EXPECT_FALSE(Exists(PathOf(Exchange().toStdString())));
            return false;
        }
        EXPECT_EQ(exported.status, 0) << exported.err;
        // A failed export is already recorded by the line above; returning false lets the caller
        // stop instead of failing again on a missing file.
        return exported.status == 0;
    }

    std::string m_translation;
};

TEST_P(RoundTrip, ExportThenImportGivesTheSameTranslationByteForByte)
{
    if (!Export())
        return;
    // The import goes over the existing de.lng. The row with items 95 and 96 therefore needs
    // obsolete items, even an empty one, to stay as they were, and the row with a byte-order mark
    // needs the mark to stay.
    const ToolRun imported = Run({"import", "master.lng", Exchange(), "-o", "de.lng"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_PRED_FORMAT2(SameBytes, m_translation, ReadFile(PathOf("de.lng")));
}

TEST_P(RoundTrip, ImportThenExportGivesTheSameExchangeFile)
{
    if (!Export())
        return;
    // Must be read before the second export, which writes to the same name.
    const std::string first = ReadFile(PathOf(Exchange().toStdString()));
    // new.lng does not exist yet, so it is filled from the exchange file and the master alone. If
    // a text changed on the way in, the second export would differ from the first.
    ASSERT_EQ(Run({"import", "master.lng", Exchange(), "-o", "new.lng"}).status, 0);
    ASSERT_EQ(Run({"export", "master.lng", "new.lng", "-o", Exchange()}).status, 0);
    EXPECT_PRED_FORMAT2(SameBytes, first, ReadFile(PathOf(Exchange().toStdString())));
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
    // Compares texts, not bytes, since a new file leaves out untranslated items where de.lng may
    // hold empty ones. The loop goes over the master's ids, so obsolete items are not compared,
    // while 1000 and 1001 must read alike although both files lack them.
    for (const auto& [id, text] : MasterOf(Row().translation))
        EXPECT_EQ(created.ItemText(id), original.ItemText(id)) << "item " << id;
}

// GoogleTest needs a unique name for each instance; the row's name alone would occur twice, so the
// format is appended, as in "SpacesPo" and "SpacesXliff".
std::string RoundTripName(const testing::TestParamInfo<std::tuple<RoundTripRow, Format>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Format::Po ? "Po" : "Xliff");
}

// Eight rows times two formats give 16 instances of each test. The values after the items are the
// byte-order mark and whether XLIFF can carry the row; the control characters are the one row that
// it cannot. The U+FEFF text is split into two literals because a hex escape takes in all hex
// digits that follow, and the "a" of "after" is one.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundTrip,
    testing::Combine(
        testing::Values(
            RoundTripRow{{"LineBreaks"}, {{1, "Zeile1\r\nZeile2"}, {2, "lone\nLF"}, {3, "lone\rCR"}, {4, "\r\nfirst"}}},
            RoundTripRow{{"MarkupCharacters"}, {{1, "A & B <tag> \"q\" 'a'"}, {2, "&amp; as typed"}, {3, "]]>"}}},
            RoundTripRow{{"NonAscii"},
                         {{1, "Grüße"},
                          {2, "日本語のテキスト"},
                          {3, "\xEF\xBB\xBF"
                              "after a U+FEFF"},
                          {4, "😀 ok"}}},
            RoundTripRow{{"ReferenceText"},
                         {{1, "&#x41;"}, {2, "&#xE9;t&#x0D;&#x0A;"}, {3, "&#65; decimal"}, {4, "&#x;"}, {5, "&#x41"}}},
            RoundTripRow{{"Spaces"}, {{1, "  two  spaces  "}, {2, "tab\there"}, {3, " "}, {4, "end "}}},
            RoundTripRow{{"UntranslatedAndObsolete"}, {{1, ""}, {3, "drei"}, {95, "obsolete"}, {96, ""}}},
            RoundTripRow{{"ByteOrderMark"}, {{1, "eins"}, {2, "zwei"}}, true},
            RoundTripRow{{"ControlCharacters"}, {{1, "a\x01z"}, {2, "\x1F"}, {3, "bell\a"}}, false, false}),
        testing::Values(Format::Xliff, Format::Po)),
    RoundTripName);

TEST_F(LngtoolTest, ANewLanguageGoesOutUntranslatedAndComesBackAsANewFile)
{
    // fr.lng is missing on purpose: the export treats it as an empty translation, says so on
    // standard error and does not create it.
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    const ToolRun exported = Run({"export", "master.lng", "fr.lng", "-o", "fr.po"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "fr.po: 2 items, 0 translated\n");
    EXPECT_NE(exported.err.find("fr.lng does not exist yet; nothing is translated"), std::string::npos);
    EXPECT_FALSE(Exists(PathOf("fr.lng")));

    std::string po = ReadFile(PathOf("fr.po"));
    // Plays the translator for item 1. The search finds the empty msgstr directly before the entry
    // of item 2, and the 9 characters replaced are exactly msgstr "" without the line break. If
    // the text is not found, replace throws and the test fails.
    po.replace(po.find("msgstr \"\"\n\nmsgctxt \"2\""), 9, "msgstr \"Un\"");
    WriteFile("fr.po", po);
    const ToolRun imported = Run({"import", "master.lng", "fr.po", "-o", "fr.lng"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // Item 2 is still untranslated, so the new file does not contain it at all.
    EXPECT_EQ(ReadFile(PathOf("fr.lng")),
              Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Un</item>", "</language>"}));
}

TEST_F(LngtoolTest, ImportWarnsOfTextsTheEditorWillShowOtherwise)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    // Two spaces in a row are shown as one, and the reference &#x5A; is shown as the letter Z,
    // hexadecimal 5A being its code. Both texts are still imported with status 0; the warnings
    // tell the translator what will appear.
    WriteFile("de.po", "msgctxt \"1\"\nmsgid \"One\"\nmsgstr \"Eins  und\"\n\n"
                       "msgctxt \"2\"\nmsgid \"Two\"\nmsgstr \"&#x5A;wei\"\n");
    const ToolRun run = Run({"import", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("item 1: the editor will show this text as \"Eins und\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("item 2: the editor will show this text as \"Zwei\""), std::string::npos) << run.err;
}

TEST_F(LngtoolTest, ImportKeepsWhatTheExchangeFileDoesNotFinish)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}, {3, "Three"}});
    // Item 4 is in neither the master nor the PO file, so it shows whether the import keeps what
    // it is not told about.
    const std::string translation = EditorSaved("de.lng", {{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}, {4, "Vier"}});
    // 1 fuzzy, 2 emptied by the translator, 3 changed, 4 not in the file.
    WriteFile("de.po", "#, fuzzy\nmsgctxt \"1\"\nmsgid \"One\"\nmsgstr \"Einz\"\n\n"
                       "msgctxt \"2\"\nmsgid \"Two\"\nmsgstr \"\"\n\n"
                       "msgctxt \"3\"\nmsgid \"Old three\"\nmsgstr \"DREI\"\n");
    const ToolRun run = Run({"import", "master.lng", "de.po", "-o", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("item 1: marked unfinished, so not imported"), std::string::npos) << run.err;
    // The msgid "Old three" no longer matches the master's "Three". That gives a warning but does
    // not hold the text back: "DREI" is written.
    EXPECT_NE(run.err.find("item 3: the master text is no longer the source"), std::string::npos) << run.err;
    // The fuzzy "Einz" is dropped and "Eins" stays. The empty msgstr clears item 2, but in an
    // existing file the element itself remains.
    EXPECT_EQ(ReadFile(translation),
              Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Eins</item>",
                     "    <item id=\"2\"></item>", "    <item id=\"3\">DREI</item>", "    <item id=\"4\">Vier</item>",
                     "</language>"}));
}

struct BadExchangeRow : NamedRow {
    // The name matters as much as the content, since its extension decides which reader gets the
    // file.
    const char* file;
    const char* content;
    // A part of the expected error message, searched for anywhere in the error output.
    const char* reason;
};

class BadExchangeFile : public LngtoolTest, public testing::WithParamInterface<BadExchangeRow> {};

TEST_P(BadExchangeFile, IsRefusedWithItsReasonAndChangesNothing)
{
    EditorSaved("master.lng", {{1, "One"}});
    const std::string translation = EditorSaved("de.lng", {{1, "Eins"}});
    // Kept to show that a refused file leaves the translation byte for byte as it was, with no
    // partial import.
    const std::string before = ReadFile(translation);
    WriteFile(GetParam().file, GetParam().content);
    const ToolRun run = Run({"import", "master.lng", GetParam().file, "-o", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(translation), before);
}

// Some rows are valid files that still cannot be mapped to items. "PoTwice" has two msgids, so
// gettext sees two messages, but both name item 1. "PoOddId" uses "01", which is not accepted as
// another spelling of 1. Plural forms offer several texts where an item holds one, and inline
// markup has no place in an item's plain text. "UnknownKind" fails because of its extension,
// whatever the content.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadExchangeFile,
    testing::Values(
        BadExchangeRow{{"PoSyntax"}, "de.po", "msgctxt \"1\"\nmsgid \"One\nmsgstr \"x\"\n", "de.po:"},
        BadExchangeRow{{"PoWithoutContext"}, "de.po", "msgid \"One\"\nmsgstr \"Eins\"\n", "has no msgctxt"},
        BadExchangeRow{{"PoOddId"}, "de.po", "msgctxt \"01\"\nmsgid \"One\"\nmsgstr \"Eins\"\n", "not an item id"},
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
        BadExchangeRow{{"XliffOddId"},
                       "de.xlf",
                       "<xliff version=\"1.2\"><file><body><trans-unit id=\"x1\"><source>One</source>"
                       "</trans-unit></body></file></xliff>",
                       "not an item id"},
        BadExchangeRow{{"NotXliff"}, "de.xlf", "<html/>", "not an XLIFF file"},
        BadExchangeRow{{"UnknownKind"}, "de.txt", "One", "neither in .xlf, .xliff nor .po"}),
    RowName<BadExchangeRow>);

} // namespace
