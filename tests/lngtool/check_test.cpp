/*
 * Runs the check command on small language files and pins its exit status and what it prints. A
 * table of master and translation pairs drives one parameterized test over single texts; the other
 * tests cover ids and form, line numbers, a master on its own, switched-off checks and unreadable
 * input. Each test first writes its files, then calls Run and reads the status, out and err of the
 * ToolRun it gets back. Status 0 stands for no finding or warnings only, 1 for an error among the
 * findings, 2 for a command or file that could not be used.
 */
#include "lngtooltest.h"

namespace {

// One row of the table. It is filled as an aggregate: the inner braces hold the name in the base,
// then come master, translation, check and severity in this order, so moving a field changes the
// meaning of the rows.
struct PairRow : NamedRow {
    const char* master;
    const char* translation;
    // The check that must speak, or null for none.
    const char* check;
    // How much its finding weighs: "error" ends with status 1, "warning" not.
    const char* severity = "warning";
};

class CheckPair : public LngtoolTest, public testing::WithParamInterface<PairRow> {};

// Puts one text pair into two files under the same id and expects either silence or exactly one
// finding. The id 7 is arbitrary but has to match the text expected below.
TEST_P(CheckPair, FindsWhatDiffersAndNothingElse)
{
    EditorSaved("master.lng", {{7, GetParam().master}});
    EditorSaved("de.lng", {{7, GetParam().translation}});
    // A text the reader changes puts its file out of the canonical form too;
    // that has a test of its own.
    const ToolRun run = Run({"check", "--disable=canonical-form", "master.lng", "de.lng"});
    // A pair without a fault must draw no warning either. The status alone would not show one,
    // since warnings leave it at 0, so the output must be empty too.
    if (!GetParam().check) {
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out, "");
        return;
    }
    const std::string severity = GetParam().severity;
    EXPECT_EQ(run.status, severity == "error" ? 1 : 0) << run.err;
    // A finding closes with the name of its check in brackets, for instance " [access-keys]", so
    // the right line with the wrong check still fails.
    const std::string tail = std::string(" [") + GetParam().check + "]\n";
    EXPECT_TRUE(run.out.starts_with("de.lng:3: " + severity + ": item 7: ")) << run.out;
    EXPECT_TRUE(run.out.ends_with(tail)) << run.out;
    // The prefix and the tail could belong to two different findings. One line break in the whole
    // output ties them to a single one.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

// The rows come in groups by check, with harmless variants beside the faults. Plain printf
// placeholders must keep their order, so "%s has %d" against "%d hat %s" is an error, while "%1$s"
// or "{0}" may move. Numbers are compared by value across formats: "1,000.5" equals "1.000,5", but
// "3.5" against "35" is a finding. RowName makes the test names from the rows, and googletest
// wants those unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckPair,
    testing::Values(
        PairRow{{"SamePlaceholders"}, "Page %d of %d", "Seite %d von %d", nullptr},
        PairRow{{"MissingPrintf"}, "Open %s now", "Jetzt öffnen", "placeholders", "error"},
        PairRow{{"SwappedPrintf"}, "%s has %d", "%d hat %s", "placeholders", "error"},
        PairRow{{"PositionalInAnyOrder"}, "%1$s has %2$d", "%2$d hat %1$s", nullptr},
        PairRow{{"NumberedInAnyOrder"}, "%1 of %2", "%2 von %1", nullptr},
        PairRow{{"NumberedMissing"}, "%1 of %2", "%1 von", "placeholders", "error"},
        PairRow{{"BracedLost"}, "Show {0} items", "Elemente anzeigen", "placeholders", "error"},
        PairRow{{"BracedInAnyOrder"}, "{0} of {1}", "{1} 件中 {0}", nullptr},
        PairRow{{"BracedRenamed"}, "Welcome, {name}!", "Bienvenue, {nom} !", "placeholders", "error"},
        PairRow{{"VariableRenamed"}, "Your folder is $HOME.", "Su carpeta es $INICIO.", "placeholders", "error"},
        PairRow{{"PythonNamedRenamed"}, "%(count)d files", "%(anzahl)d Dateien", "placeholders", "error"},
        PairRow{{"PythonNamedInAnyOrder"}, "%(a)s and %(b)s", "%(b)s und %(a)s", nullptr},
        PairRow{{"LonePercentInAFormat"}, "%d%% done", "%d% fertig", "placeholders", "error"},
        PairRow{{"PercentSignIsNoPlaceholder"}, "100% done", "100 % fertig", nullptr},
        PairRow{{"AccessKeyLost"}, "&File", "Datei", "access-keys", "error"},
        PairRow{{"AccessKeyDoubled"}, "&File", "&Da&tei", "access-keys", "error"},
        PairRow{{"AccessKeyInBrackets"}, "&File", "ファイル(&F)", nullptr},
        PairRow{{"LiteralAmpersands"}, "Drag & drop, R&&D", "Ziehen & ablegen, F&&E", nullptr},
        PairRow{{"LineBreakLost"}, "One\r\nTwo", "Eins Zwei", "line-breaks", "error"},
        PairRow{{"CrLfMadeLf"}, "One\r\nTwo", "Eins\nZwei", "line-breaks", "error"},
        PairRow{{"TrailingSpaceLost"}, "Name:&#x20;", "Name:", "edge-spaces"},
        PairRow{{"LeadingTabAdded"}, "x", "\tx", "edge-spaces"},
        PairRow{{"ColonLost"}, "Name:", "Name", "end-punctuation"},
        PairRow{{"FrenchColon"}, "Name:", "Nom\u00A0:", nullptr},
        PairRow{{"EllipsisEitherWay"}, "Open...", "Öffnen…", nullptr},
        PairRow{{"FullWidthColon"}, "Name:", "名前：", nullptr},
        PairRow{{"PeriodForEllipsis"}, "Wait...", "Warten.", "end-punctuation"},
        PairRow{{"QuestionLost"}, "Save changes?", "Änderungen speichern", "end-punctuation"},
        PairRow{{"FullWidthQuestion"}, "Save changes?", "変更を保存しますか？", nullptr},
        PairRow{{"GreekQuestion"}, "Save changes?", "Αποθήκευση αλλαγών;", nullptr},
        PairRow{{"ArabicQuestion"}, "Save changes?", "حفظ التغييرات؟", nullptr},
        PairRow{{"SpanishQuestion"}, "Save changes?", "¿Guardar los cambios?", nullptr},
        PairRow{{"SpanishQuestionHalfLost"}, "Save changes?", "¿Guardar los cambios", "end-punctuation"},
        PairRow{{"ExclamationLost"}, "Done!", "Fertig", "end-punctuation"},
        PairRow{{"ExclamationSoftened"}, "Done!", "完了しました。", nullptr},
        PairRow{{"ThaiEndsUnmarked"}, "The file was saved.", "บันทึกไฟล์แล้ว", nullptr},
        PairRow{{"ThaiQuestionKept"}, "Save changes?", "บันทึกการเปลี่ยนแปลง", "end-punctuation"},
        PairRow{{"StopInsideQuotes"}, "Saved \"%1.\"", "Gespeichert: „%1“.", nullptr},
        PairRow{{"NumberChanged"}, "Wait 5 seconds", "50 Sekunden warten", "numbers"},
        PairRow{{"NumberFormatsAlike"}, "1,000.5 MB of 1000 MB", "1.000,5 MB von 1 000 MB", nullptr},
        PairRow{{"ArabicDigits"}, "3 items", "٣ عناصر", nullptr},
        PairRow{{"DecimalMarkLost"}, "3.5 MB", "35 MB", "numbers"},
        PairRow{{"UrlChanged"}, "See https://a.example/help.", "Siehe https://a.example/hilfe.", "addresses"},
        PairRow{{"UrlBeforeJapanese"}, "See https://a.example/help", "https://a.example/helpを参照", nullptr},
        PairRow{{"MailChanged"}, "Write to help@a.example", "Schreiben an hilfe@a.example", "addresses"},
        PairRow{{"BracketLeftOpen"}, "(optional)", "(facultatif", "brackets"},
        PairRow{{"FullWidthBrackets"}, "(optional)", "（省略可）", nullptr},
        PairRow{{"QuoteLeftOpen"}, "Delete \"%1\"?", "„%1 löschen?", "quotes"},
        PairRow{{"GermanQuotes"}, "Delete \"%1\"?", "„%1“ löschen?", nullptr},
        PairRow{{"Guillemets"}, "Delete \"%1\"?", "Supprimer « %1 » ?", nullptr},
        PairRow{{"CornerBrackets"}, "Delete \"%1\"?", "「%1」を削除しますか？", nullptr},
        PairRow{{"LeftInEnglish"}, "The file could not be saved.", "The file could not be saved.", "untranslated"},
        PairRow{{"SameName"}, "Copyright © 2026 Murmex GmbH", "Copyright © 2026 Murmex GmbH", nullptr},
        PairRow{{"SameShortTerm"}, "Version %1 (build %2)", "Version %1 (build %2)", nullptr},
        PairRow{{"SameWord"}, "OK", "OK", nullptr},
        PairRow{{"TextWhereTheMasterHasNone"}, "", "Leer", "empty-master"},
        PairRow{{"UntranslatedIsNoFinding"}, "&File %s:", "", nullptr}),
    RowName<PairRow>);

// Every kind of finding about ids and form, each with its line.
TEST_F(LngtoolTest, NamesFileLineAndItemOfEveryFindingInLineOrder)
{
    // The translation below has no item 2, and the expected output does not mention it: a missing
    // item is no finding of this command.
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}, {3, "Three"}});
    WriteFile("de.lng", Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"3\">Drei</item>",
                               "    <item id=\"1\">Eins</item>", "    <item id=\"01\">Eins</item>",
                               "    <item id=\"1\">Noch eins</item>", "    <item>ohne</item>",
                               "    <item id=\"8\">Acht</item>", "</language>"}));
    const ToolRun run = Run({"check", "master.lng", "de.lng"});
    // Warnings alone end with status 0, as a compiler's do.
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so the wording, the order by line and the absence of further
    // findings are all pinned. "01" is reported for its form and not as a repetition of item 1.
    EXPECT_EQ(run.out,
              "de.lng:3: warning: item 3: the file is not in the canonical sorted form (first difference on this "
              "line); \"lngtool fmt\" writes it as the editor saves it [canonical-form]\n"
              "de.lng:5: warning: item \"01\": the id is not in the plain decimal form, so no lookup finds this "
              "item; lookups find item 1 instead [id-form]\n"
              "de.lng:6: warning: item 1: the id is repeated (first on line 4); lookups find only the first "
              "[repeated-id]\n"
              "de.lng:7: warning: item \"\": the id is not in the plain decimal form, so no lookup finds this "
              "item; sorting leaves it in front of the sorted items [id-form]\n"
              "de.lng:8: warning: item 8: the master has no such item (obsolete) [obsolete]\n");
    // The same files again: --werror must turn each of the five warnings into an error without
    // adding or dropping one, and an error makes the status 1.
    const ToolRun strict = Run({"check", "--werror", "master.lng", "de.lng"});
    EXPECT_EQ(strict.status, 1) << strict.err;
    EXPECT_EQ(std::count(strict.out.begin(), strict.out.end(), '\n'), 5) << strict.out;
    EXPECT_TRUE(strict.out.starts_with("de.lng:3: error: item 3: the file is not in the canonical")) << strict.out;
    EXPECT_EQ(strict.out.find("warning"), std::string::npos) << strict.out;
}

// The lines come from the one reading of the file, which follows the markup
// as the editor does: a declaration inside an item ends at its first ">",
// and a lone CR ends a line.
TEST_F(LngtoolTest, TakesEachItemsLineFromTheReading)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    WriteFile("de.lng", "<language version=\"1.0\">\r    <item id=\"1\"><?xml a></item>\r\n"
                        "    <item id=\"2\">Zwei?></item>\n    <item id=\"3\">Drei</item>\n</language>\n");
    const ToolRun run = Run({"check", "--disable=canonical-form", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "de.lng:4: warning: item 3: the master has no such item (obsolete) [obsolete]\n");
}

TEST_F(LngtoolTest, ChecksTheMasterOnItsOwnToo)
{
    WriteFile("master.lng", Lines({"<language>", "  <item id=\"1\"> Leading</item>", "</language>"}));
    const ToolRun run = Run({"check", "master.lng"});
    EXPECT_EQ(run.status, 0);
    // Two findings may share a line, and the one about the text comes before the one about the
    // form. Neither needs a second file to compare with.
    EXPECT_EQ(run.out, "master.lng:2: warning: item 1: the white space at the start of the text is dropped when the "
                       "file is read [condensed-spaces]\n"
                       "master.lng:2: warning: item 1: the file is not in the canonical sorted form (first "
                       "difference on this line); \"lngtool fmt\" writes it as the editor saves it [canonical-form]\n");
}

TEST_F(LngtoolTest, DisabledChecksSaySomethingNoMore)
{
    // Item 1 loses both its access key and its colon, and item 9 is unknown to the master: three
    // findings, of which the lost key is an error and would give status 1.
    EditorSaved("master.lng", {{1, "&File:"}, {2, "Two"}});
    EditorSaved("de.lng", {{1, "Datei"}, {9, "Neun"}});
    // Both spellings of the option are used, a comma list after "=" and a name as an argument of
    // its own. The second must add to the first and not replace it, or the findings of item 1
    // would come back.
    const ToolRun run =
        Run({"check", "--disable=access-keys,end-punctuation", "--disable", "obsolete", "master.lng", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    // A misspelled check name ends with status 2 and a list of the valid names; passed over in
    // silence, it would leave the user believing a check is off.
    const ToolRun unknown = Run({"check", "--disable=spelling", "master.lng", "de.lng"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("there is no check \"spelling\"; the checks are: placeholders"), std::string::npos)
        << unknown.err;
}

TEST_F(LngtoolTest, AnUnreadableTranslationEndsWithStatusTwoAfterTheOthers)
{
    EditorSaved("master.lng", {{1, "&File"}});
    EditorSaved("de.lng", {{1, "Datei"}});
    WriteFile("broken.lng", "<language><item id=\"1\">&#xZZ;</item></language>");
    // The broken file stands between the master and de.lng, so the run has to go on past it for
    // the last finding to appear. Status 2 outranks the 1 that the lost access key alone would
    // give.
    const ToolRun run = Run({"check", "master.lng", "broken.lng", "de.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("broken.lng: cannot be read: line 1: a malformed character reference"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("de.lng:3: error: item 1: "), std::string::npos) << run.out;
}

TEST_F(LngtoolTest, FindsNothingInTheSamples)
{
    // Nothing is disabled here, so the samples must also be in the canonical form. The folder
    // macro has to be a string literal, because it is joined to the file name at compile time.
    const ToolRun run = Run({"check", SAMPLES_FOLDER "/master.lng", SAMPLES_FOLDER "/de.lng"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
