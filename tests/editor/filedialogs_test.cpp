/*
 * Checks how the editor asks for a language file and what it does with the answer. Every row of
 * the first table, a menu command or its button, goes through two tests: one cancels the dialog
 * and looks at the request and the unchanged editor, the other chooses a file and looks at the
 * fields and the keyboard focus. A second table opens and saves files whose paths are long or not
 * ASCII. The dialog's answer must be queued before the command runs, since the scripted user
 * replies from that queue.
 */
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include "editortest.h"
#include "filefilter.h"

namespace {

using Item = EditorUnderTest::Item;
using platform::FileDialogRequest;

struct FileDialogRow {
    const char* name;
    unsigned command;
    // Buttons are clicks, not menu commands.
    bool fromControl;
    // Also decides what the request must say: Save asks before overwriting and accepts a file that
    // does not exist, Open does the reverse.
    FileDialogRequest::Kind kind;
    // The file a user chooses for the command, in the test's folder, and
    // what it holds (none: it does not exist yet).
    const char* chosenFile;
    // When null, the test writes no file beforehand, so finding it afterwards shows that the
    // command created it.
    const char* chosenContent;
    // The field that shows the chosen file's name, and the item shown then
    // (a new translation keeps the fields as they were).
    int pathField;
    Item shownAfter;
};

void PrintTo(const FileDialogRow& row, std::ostream* out)
{
    *out << row.name;
}

// The files of `folder` a file dialog lists under each name filter the
// request offers, taking the patterns from the filter's parentheses as Qt does.
std::vector<QStringList> ListedUnderEachFilter(const FileDialogRequest& request, const QDir& folder)
{
    std::vector<QStringList> listed;
    for (const QString& nameFilter : platform::ToNameFilters(request.filter)) {
        // Takes what follows the last parenthesis and drops the closing one: "Texts (*.a *.b)"
        // gives "*.a *.b)", then "*.a *.b", which splits into two patterns. The filter must
        // therefore end with its closing parenthesis.
        const QString patterns = nameFilter.section(QLatin1Char('('), -1).chopped(1);
        listed.push_back(folder.entryList(patterns.split(QLatin1Char(' ')), QDir::Files, QDir::Name));
    }
    return listed;
}

class FileDialogTest : public EditorTest, public ::testing::WithParamInterface<FileDialogRow> {};

// Cancelling must leave the flags, the shown item, the file names and the focus alone. The request
// itself is judged by the files its filters would list, not by the wording of the filters.
TEST_P(FileDialogTest, AsksForALanguageFileAndCancellingChangesNothing)
{
    const FileDialogRow& row = GetParam();
    OpenFruit();
    // Puts the focus on a field other than the translated text, where choosing a file would send
    // it, so that the last check can tell whether a cancelled command moved it.
    m_editor.GotoDlgCtrl(IDC_ITEM_ID);
    const auto flags = m_editor.FlagState();
    const auto item = m_editor.ShownItem();

    m_user.ExpectFileDialog(row.kind, std::nullopt);
    m_editor.OnCommand(row.command, row.fromControl);

    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(m_user.FileDialogs().empty());
    const FileDialogRequest& asked = m_user.FileDialogs().back();
    EXPECT_EQ(asked.defaultExtension.toStdString(), "lng");
    EXPECT_EQ(asked.initialFileName.toStdString(), "*.lng");
    // Language files first, then every file, one without a dot too.
    const QDir choices(PathOf(QStringLiteral("choices")));
    // A folder of its own keeps master.lng and translation.lng out of the listings.
    ASSERT_TRUE(choices.mkpath(QStringLiteral(".")));
    // Opening for writing is enough to create each file, empty; the temporary object closes it at
    // once.
    for (const char* name : {"de.lng", "notes.txt", "README"})
        ASSERT_TRUE(QFile(choices.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
    // The sort by name is case-sensitive, so README comes before de.lng.
    EXPECT_EQ(ListedUnderEachFilter(asked, choices),
              (std::vector<QStringList>{{"de.lng"}, {"README", "de.lng", "notes.txt"}}));
    EXPECT_TRUE(asked.hideReadOnly);
    const bool save = row.kind == FileDialogRequest::Kind::Save;
    EXPECT_EQ(asked.overwritePrompt, save);
    EXPECT_EQ(asked.fileMustExist, !save);
    EXPECT_EQ(m_editor.FlagState(), flags);
    EXPECT_EQ(m_editor.ShownItem(), item);
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), "master.lng");
    EXPECT_EQ(m_editor.Text(IDC_TRANSLATED_PATH), "translation.lng");
    EXPECT_EQ(m_editor.FocusedControlId(), IDC_ITEM_ID);
}

TEST_P(FileDialogTest, TheChosenFileIsTheOneTakenAndTheKeyboardGoesToTheTranslatedText)
{
    const FileDialogRow& row = GetParam();
    // Nothing is changed after opening, so no question about saving comes before the dialog.
    OpenFruit();
    // Starts the focus away from the translated text, so that finding it there at the end is the
    // command's doing.
    m_editor.GotoDlgCtrl(IDC_MASTER_PATH);
    const QString chosen = QString::fromUtf8(row.chosenFile);
    if (row.chosenContent)
        WriteFile(chosen, row.chosenContent);

    m_user.ExpectFileDialog(row.kind, PathOf(chosen));
    m_editor.OnCommand(row.command, row.fromControl);

    EXPECT_EQ(m_editor.Text(row.pathField), row.chosenFile);
    EXPECT_EQ(m_editor.ShownItem(), row.shownAfter);
    EXPECT_TRUE(QFile::exists(PathOf(chosen)));
    EXPECT_EQ(m_editor.FocusedControlId(), IDC_TRANSLATED_TEXT);
}

// Each menu command is followed by the button that must act alike. The texts follow from the file
// chosen: opening kFruitTranslation as the master shows "Apfel" on both sides, and opening
// kFruitMaster as the translation shows "Apple" on both.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileDialogTest,
    ::testing::Values(
        FileDialogRow{"NewTranslated", ID_FILE_NEWTRANSLATED, false, FileDialogRequest::Kind::Save, "new.lng", nullptr,
                      IDC_TRANSLATED_PATH, Item{"1", "Apple", "Apfel"}},
        FileDialogRow{"NewButton", IDC_NEW_TRANSLATED, true, FileDialogRequest::Kind::Save, "new.lng", nullptr,
                      IDC_TRANSLATED_PATH, Item{"1", "Apple", "Apfel"}},
        FileDialogRow{"OpenMaster", ID_FILE_OPENMASTER, false, FileDialogRequest::Kind::Open, "other.lng",
                      kFruitTranslation, IDC_MASTER_PATH, Item{"1", "Apfel", "Apfel"}},
        FileDialogRow{"OpenMasterButton", IDC_OPEN_MASTER, true, FileDialogRequest::Kind::Open, "other.lng",
                      kFruitTranslation, IDC_MASTER_PATH, Item{"1", "Apfel", "Apfel"}},
        FileDialogRow{"OpenTranslated", ID_FILE_OPENTRANSLATED, false, FileDialogRequest::Kind::Open, "other.lng",
                      kFruitMaster, IDC_TRANSLATED_PATH, Item{"1", "Apple", "Apple"}},
        FileDialogRow{"OpenTranslatedButton", IDC_OPEN_TRANSLATED, true, FileDialogRequest::Kind::Open, "other.lng",
                      kFruitMaster, IDC_TRANSLATED_PATH, Item{"1", "Apple", "Apple"}}),
    [](const ::testing::TestParamInfo<FileDialogRow>& info) { return std::string(info.param.name); });

struct FileNameRow {
    const char* name;
    // May hold several levels separated by slashes, which is why the test creates it with mkpath.
    const char* folder;
    const char* fileName;
};

void PrintTo(const FileNameRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileNameTest : public EditorTest, public ::testing::WithParamInterface<FileNameRow> {};

// Adding an item before saving gives the save something to write, and reading item 7 back through
// the same path shows that the save reached the chosen file. No translation is open, so its text
// is empty.
TEST_P(FileNameTest, OpensAndSavesTheChosenFileAndShowsOnlyItsName)
{
    const FileNameRow& row = GetParam();
    const QString folder = QString::fromUtf8(row.folder);
    const QString fileName = QString::fromUtf8(row.fileName);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
    const QString path = WriteFile(folder + '/' + fileName, kFruitMaster);

    OpenMaster(path);
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), row.fileName);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", ""}));
    NewItem("7", "Seven");
    Run(ID_FILE_SAVEMASTER);
    EXPECT_EQ(TextInFile(path, 7), "Seven");
}

// In the long row the six folder names make 262 characters, 267 with the slashes between them, so
// the path passes 260 even before the temporary folder and the file name are added.
INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         ::testing::Values(FileNameRow{"NonAscii", "Übersetzungen", "größe.lng"},
                                           // Longer than any fixed-size narrow buffer of 260 bytes.
                                           FileNameRow{"LongPath",
                                                       "a-folder-with-a-rather-long-name-number-one/"
                                                       "a-folder-with-a-rather-long-name-number-two/"
                                                       "a-folder-with-a-rather-long-name-number-three/"
                                                       "a-folder-with-a-rather-long-name-number-four/"
                                                       "a-folder-with-a-rather-long-name-number-five/"
                                                       "a-folder-with-a-rather-long-name-number-six",
                                                       "master.lng"}),
                         [](const ::testing::TestParamInfo<FileNameRow>& info) {
                             // Uses the plain label, as the folder and file names hold characters
                             // that a test name may not contain.
                             return std::string(info.param.name);
                         });

} // namespace
