/*
 * Runs the built lngtool with command lines and checks its exit status and what it says. The rows
 * of CommandLine hold argument lists, mostly refused ones, that run beside a small master and a
 * German translation; the expected status also picks the stream that is searched. The tests after
 * the table use LngtoolTest directly and write what they need themselves, such as a translation
 * sent through standard input.
 */
#include <sstream>

#include "lngtooltest.h"

namespace {

// An aggregate: the first inner braces of a row fill the NamedRow base, then come the fields in
// the order declared here, so moving a field means rewriting the rows.
struct CommandLineRow : NamedRow {
    std::vector<const char*> arguments;
    int status;
    // Pieces that must stand in stderr (for status 2) or stdout.
    std::vector<const char*> said;
};

class CommandLine : public LngtoolTest, public testing::WithParamInterface<CommandLineRow> {
protected:
    void SetUp() override
    {
        LngtoolTest::SetUp();
        // Some rows also name files that are not made here, such as fr.lng and de.po. They pass
        // because the complaint about the arguments is reported, not one about a missing file.
        EditorSaved("master.lng", {{1, "One"}});
        EditorSaved("de.lng", {{1, "Eins"}});
    }
};

TEST_P(CommandLine, EndsWithItsStatusAndSaysWhy)
{
    QStringList arguments;
    for (const char* argument : GetParam().arguments)
        arguments.append(QString::fromUtf8(argument));
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    // A refusal ends with 2 and speaks on stderr; help and version text end with 0 and go to
    // stdout. Pieces are found as substrings, in no particular order.
    const std::string& said = GetParam().status == 2 ? run.err : run.out;
    for (const char* piece : GetParam().said)
        EXPECT_NE(said.find(piece), std::string::npos) << piece << " in " << said;
    // Nothing is written by a command that is refused.
    EXPECT_FALSE(Exists(PathOf("out.po")));
}

// In TwoImportsIntoOneFile both inputs have the base name de, so in the folder "." both would
// become ./de.lng. LNGTOOL_VERSION is joined to the literals beside it, so it must expand to a
// string literal.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    testing::Values(
        CommandLineRow{{"SeveralTranslationsToOneExport"},
                       {"export", "master.lng", "de.lng", "fr.lng", "-o", "out.po"},
                       2,
                       {"lngtool: -o writes one file; for several, name a folder with -O DIR\n",
                        "Usage: lngtool export [OPTION]... MASTER TRANSLATION... (-o OUT | -O DIR)\n",
                        "Try \"lngtool help export\" for more.\n"}},
        CommandLineRow{{"SeveralFilesToOneImport"},
                       {"import", "master.lng", "de.po", "fr.po", "-o", "de.lng"},
                       2,
                       {"-o writes one file", "Usage: lngtool import [OPTION]... MASTER IN... (-o TRANSLATION | -O DIR)\n"}},
        CommandLineRow{{"ExportWithoutOutput"},
                       {"export", "master.lng", "de.lng"},
                       2,
                       {"say where to write with either -o FILE or -O DIR"}},
        CommandLineRow{{"ImportToStandardOutput"},
                       {"import", "master.lng", "de.po", "-o", "-"},
                       2,
                       {"an import writes a translation file, not standard output"}},
        CommandLineRow{{"TwoImportsIntoOneFile"},
                       {"import", "master.lng", "de.po", "de.xlf", "-O", "."},
                       2,
                       {"./de.lng would be written twice"}},
        CommandLineRow{{"UnknownFormat"},
                       {"export", "master.lng", "de.lng", "--format=csv", "-o", "-"},
                       2,
                       {"--format takes po or xliff, not \"csv\""}},
        CommandLineRow{{"MissingOperand"},
                       {"stats", "master.lng"},
                       2,
                       {"lngtool: missing operand\n", "Usage: lngtool stats [OPTION]... MASTER TRANSLATION...\n"}},
        CommandLineRow{{"NoOperandOfFmt"}, {"fmt"}, 2, {"missing operand", "Usage: lngtool fmt "}},
        CommandLineRow{{"PseudoWithoutOutput"},
                       {"pseudo", "master.lng"},
                       2,
                       {"lngtool: say where to write with -o FILE\n",
                        "Usage: lngtool pseudo [OPTION]... MASTER -o FILE\n"}},
        CommandLineRow{{"PseudoOfTwoMasters"},
                       {"pseudo", "master.lng", "de.lng", "-o", "out.po"},
                       2,
                       {"lngtool: extra operand \"de.lng\"\n", "Usage: lngtool pseudo "}},
        CommandLineRow{{"PseudoOfAMissingMaster"},
                       {"pseudo", "missing.lng", "-o", "out.po"},
                       2,
                       {"lngtool: missing.lng: cannot be read: "}},
        CommandLineRow{{"UnknownOption"},
                       {"check", "--disabel=obsolete", "master.lng"},
                       2,
                       {"disabel", "Usage: lngtool check [OPTION]... MASTER [TRANSLATION]...\n"}},
        CommandLineRow{{"StandardInputTwice"},
                       {"stats", "-", "-"},
                       2,
                       {"standard input (\"-\") can be read only once", "Usage: lngtool stats "}},
        CommandLineRow{{"HelpOfACommand"},
                       {"help", "check"},
                       0,
                       {"Usage: lngtool check [OPTION]... MASTER [TRANSLATION]...\n", "--disable=NAME", "--help"}},
        CommandLineRow{{"HelpOption"}, {"stats", "--help"}, 0, {"Usage: lngtool stats ", "--json"}},
        CommandLineRow{{"HelpOfNoSuchCommand"}, {"help", "count"}, 2, {"there is no command \"count\""}},
        CommandLineRow{{"HelpAll"},
                       {"--help-all"},
                       0,
                       {"Usage: lngtool COMMAND", "Usage: lngtool check ", "Usage: lngtool export ",
                        "Usage: lngtool fmt ", "Usage: lngtool import ", "Usage: lngtool pseudo ", "Usage: lngtool stats "}},
        CommandLineRow{{"ShortVersion"}, {"-V"}, 0, {"lngtool (Parlendo) " LNGTOOL_VERSION "\n"}},
        CommandLineRow{{"LongVersion"}, {"--version"}, 0, {"lngtool (Parlendo) " LNGTOOL_VERSION "\n"}},
        CommandLineRow{{"NoSuchCommand"}, {"count", "master.lng"}, 2, {"there is no command \"count\"", "help"}}),
    RowName<CommandLineRow>);

TEST_F(LngtoolTest, HelpFitsATerminalOf80Columns)
{
    const ToolRun run = Run({"--help-all"});
    // A run that failed to start has empty output, and the loop below would pass without a line to
    // measure.
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    // The size is in bytes, so a character outside ASCII would count as more than one column.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79U) << line;
}

// "lngtool stats master.lng *.lng" reaches the master among the translations.
TEST_F(LngtoolTest, TheMasterAmongTheTranslationsIsLeftOut)
{
    EditorSaved("master.lng", {{1, "One"}, {2, "Two"}});
    EditorSaved("de.lng", {{1, "Eins"}});
    // The master comes twice more, once spelled with ./, so comparing the arguments as text would
    // not be enough. The one line left is for de.lng, which has item 1 of two, hence 50.0 %.
    const ToolRun stats = Run({"stats", "master.lng", "de.lng", "master.lng", "./master.lng"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(stats.out, "de.lng: 1 translated, 1 untranslated, 0 obsolete (50.0 %)\n");
    // The master's own findings are said once, not once more as a translation.
    WriteFile("unsorted.lng",
              Lines({"<language>", "<item id=\"2\">Two</item>", "<item id=\"1\">One</item>", "</language>"}));
    const ToolRun check = Run({"check", "unsorted.lng", "unsorted.lng", "de.lng"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 1) << check.out;
    EXPECT_TRUE(check.out.starts_with("unsorted.lng:2: warning: ")) << check.out;
}

TEST_F(LngtoolTest, StandardInputIsReadForADash)
{
    EditorSaved("master.lng", {{1, "One:"}, {2, "Two"}});
    const std::string translation = ReadFile(EditorSaved("de.lng", {{1, "Eins"}}));
    const ToolRun stats = Run({"stats", "master.lng", "-"}, QByteArray::fromStdString(translation));
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(stats.out, "-: 1 translated, 1 untranslated, 0 obsolete (50.0 %)\n");
    const ToolRun check = Run({"check", "master.lng", "-"}, QByteArray::fromStdString(translation));
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_TRUE(check.out.starts_with("-:3: warning: item 1: end punctuation differs")) << check.out;
    // No input is given, so the tool reads zero bytes: an error with status 2, not a translation
    // with nothing done.
    const ToolRun nothing = Run({"stats", "master.lng", "-"});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_NE(nothing.err.find("-: cannot be read: the file is empty"), std::string::npos) << nothing.err;
}

} // namespace
