/*
 * Runs lngtool fmt and holds its result against what the editor's document class makes of the same
 * bytes, so the expected form is computed here, not written out. With --check the command lists
 * files and writes nothing: status 0 when they are in the canonical form, 1 when one would change.
 * Files that cannot be read end in status 2 and keep their bytes, which the parameterised test
 * repeats for input that breaks before the root element.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "lngtooltest.h"
#include "xmllanguages.h"

namespace {

// Unsorted, with a comment, a repeated id and a byte-order mark: every
// kind of rewrite the editor's save does.
const std::string kUnsorted =
    kByteOrderMark
    + Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<language version=\"1.0\">", "  <!-- menus -->",
             "  <item id=\"20\">Zwanzig</item>", "  <item id=\"3\" note=\"x\">Drei</item>",
             "  <item id=\"20\">noch einmal</item>", "  <item id=\"4\"/>", "</language>"});

class FmtTest : public LngtoolTest {
protected:
    // What the editor writes for `bytes`: opened, sorted, saved.
    std::string EditorSavedForm(const std::string& bytes) const
    {
        // A name of its own keeps this from writing over the file the test gives to fmt.
        const std::string path = WriteFile("editor.lng", bytes);
        XMLLanguages document;
        EXPECT_TRUE(document.Open(path));
        document.SortById();
        return SavedBytes(document);
    }
};

TEST_F(FmtTest, RewritesAFileExactlyAsTheEditorSavesIt)
{
    const std::string path = WriteFile("de.lng", kUnsorted);
    const ToolRun run = Run({"fmt", "de.lng"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_PRED_FORMAT2(SameBytes, EditorSavedForm(kUnsorted), ReadFile(path));
}

TEST_F(FmtTest, CheckListsTheFilesThatWouldChangeAndChangesNothing)
{
    const std::string unsorted = WriteFile("de.lng", kUnsorted);
    EditorSaved("fr.lng", {{1, "Un"}, {2, "Deux"}});
    const ToolRun run = Run({"fmt", "--check", "fr.lng", "de.lng"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "de.lng\n");
    EXPECT_PRED_FORMAT2(SameBytes, kUnsorted, ReadFile(unsorted));

    // Formatting and then checking again shows that fmt's own output passes its check; otherwise
    // --check would go on listing a file just formatted.
    ASSERT_EQ(Run({"fmt", "de.lng"}).status, 0);
    const ToolRun again = Run({"fmt", "--check", "fr.lng", "de.lng"});
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out, "");
}

TEST_F(FmtTest, AFileWithoutARootIsWrittenAsTheEditorSavesItToo)
{
    // A prolog without a root counts as readable, unlike the stray text in the LosingFileRow rows:
    // fmt gives the file the editor's form, and the last check finds it settled.
    const std::string rootless = "<?xml version=\"1.0\"?>\n<!-- nothing yet -->\n";
    const std::string path = WriteFile("de.lng", rootless);
    const ToolRun check = Run({"fmt", "--check", "de.lng"});
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_EQ(check.out, "de.lng\n");
    ASSERT_EQ(Run({"fmt", "de.lng"}).status, 0);
    EXPECT_PRED_FORMAT2(SameBytes, EditorSavedForm(rootless), ReadFile(path));
    EXPECT_EQ(Run({"fmt", "--check", "de.lng"}).status, 0);
}

TEST_F(FmtTest, LeavesAFileInTheCanonicalFormUntouched)
{
    const std::string path = EditorSaved("fr.lng", {{1, "Un"}});
    const std::string bytes = ReadFile(path);
    // Equal bytes alone would not show a rewrite with the same content. A date one day back does,
    // as a write would set it to now.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    {
        // setFileTime needs the file open, and the braces close it before fmt runs.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Run({"fmt", "fr.lng"}).status, 0);
    // Whole seconds are compared because a file system need not keep the finer part.
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(FmtTest, AFileThatCannotBeReadIsNamedAndLeftAlone)
{
    const std::string broken = WriteFile("broken.lng", "<language><item id=\"1\">");
    // Both names must appear in stderr, so the first failure must not end the run before the
    // second file is tried.
    const ToolRun run = Run({"fmt", "broken.lng", "missing.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("broken.lng: cannot be read: line 1: the file ends inside an element"), std::string::npos);
    EXPECT_NE(run.err.find("missing.lng: cannot be read: "), std::string::npos);
    EXPECT_EQ(ReadFile(broken), "<language><item id=\"1\">");
    EXPECT_FALSE(Exists(PathOf("missing.lng")));
}

// A space the reading would drop is written as a reference, so a file in
// the canonical form stays in it, and its texts read back as they were:
// fmt once wrote "Status: " plainly, and the next fmt made it "Status:".
TEST_F(FmtTest, SettlesInOnePassAndKeepsEverySpace)
{
    const std::string bytes =
        Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Status:&#x20;</item>",
               "    <item id=\"2\">&#x20;a &#x20;b</item>", "</language>"});
    const std::string path = WriteFile("de.lng", bytes);
    const ToolRun check = Run({"fmt", "--check", "de.lng"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(Run({"fmt", "de.lng"}).status, 0);
    EXPECT_PRED_FORMAT2(SameBytes, bytes, ReadFile(path));
    XMLLanguages document;
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(document.ItemText(1), "Status: ");
    // Item 2 has a plain space after the a and then a reference, which together read as two
    // spaces; the reference in front gives the leading one.
    EXPECT_EQ(document.ItemText(2), " a  b");
}

// Files the reading once stopped in silently, before the root: fmt wrote
// them back empty and ended with status 0.
struct LosingFileRow : NamedRow {
    // A std::string, since the UTF-16 row has zero bytes, at which a plain C string would end.
    std::string bytes;
    const char* reason;
};

class FmtOfALosingFile : public FmtTest, public testing::WithParamInterface<LosingFileRow> {};

TEST_P(FmtOfALosingFile, EndsWithStatusTwoAndTheReasonAndLeavesTheFile)
{
    const std::string path = WriteFile("de.lng", GetParam().bytes);
    const ToolRun run = Run({"fmt", "de.lng"});
    EXPECT_EQ(run.status, 2);
    // The whole of stderr is compared, so the reason must be right to its line number and stand
    // alone.
    EXPECT_EQ(run.err, std::string("lngtool: de.lng: cannot be read: ") + GetParam().reason + "\n");
    EXPECT_PRED_FORMAT2(SameBytes, GetParam().bytes, ReadFile(path));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FmtOfALosingFile,
    testing::Values(LosingFileRow{{"MergeConflict"},
                                  Lines({"<<<<<<< HEAD", "<language>", "<item id=\"1\">Eins</item>", "</language>",
                                         "=======", "<language>", "<item id=\"1\">Ein</item>", "</language>",
                                         ">>>>>>> theirs"}),
                                  "line 1: merge conflict marker"},
                    LosingFileRow{{"StrayCharacter"},
                                  Lines({kDeclaration, "", "x<language>", "<item id=\"1\">Eins</item>", "</language>"}),
                                  "line 3: text before the root element"},
                    LosingFileRow{{"Utf16WithoutByteOrderMark"},
                                  std::string("<\0l\0a\0n\0g\0/\0>\0", 14),
                                  "line 1: a zero byte before the root element"}),
    RowName<LosingFileRow>);

} // namespace
