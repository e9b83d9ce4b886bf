/*
 * Checks what the new and open commands ask of the file dialog, where a cancel or a choice leaves
 * the editor, and that unusual paths survive being opened and saved. FileDialogTest runs two tests
 * over one table, in which each menu command is paired with the button that must behave alike.
 * FileNameTest writes a master under the row's folder and name, opens it, adds an item, saves, and
 * reads the item back from the same path.
 */
#include <string>

#include <QDir>

#include "editortest.h"

namespace {

using Item = EditorUnderTest::Item;
using platform::FileDialogRequest;

struct FileDialogRow {
    const char* name;
    // Goes to OnCommand as its second argument, which is false for the menu commands run by
    // EditorTest.
    unsigned command;
    // Buttons are clicks, not menu commands.
    bool fromControl;
    // Also decides which dialog options the test expects.
    FileDialogRequest::Kind kind;
    // The file a user chooses for the command, in the test's folder.
    const char* chosenFile;
};

void PrintTo(const FileDialogRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileDialogTest : public EditorTest, public ::testing::WithParamInterface<FileDialogRow> {};

TEST_P(FileDialogTest, AsksForALanguageFileAndCancellingChangesNothing)
{
    const FileDialogRow& row = GetParam();
    OpenFruit();
    // Opening the files left the focus in the translated text. Moving it away lets the last check
    // notice a cancelled command that moves the focus.
    m_editor.GotoDlgCtrl(IDC_ITEM_ID);
    const auto flags = m_editor.FlagState();
    const auto item = m_editor.ShownItem();

    // No path stands for a cancelled dialog.
    m_user.ExpectFileDialog(row.kind, std::nullopt);
    m_editor.OnCommand(row.command, row.fromControl);

    // Fatal, because calling back() on an empty list is undefined.
    ASSERT_FALSE(m_user.FileDialogs().empty());
    // OpenFruit already caused two requests, so the last one belongs to the command under test.
    const FileDialogRequest& asked = m_user.FileDialogs().back();
    EXPECT_EQ(asked.defaultExtension.toStdString(), "lng");
    EXPECT_EQ(asked.initialFileName.toStdString(), "*.lng");
    // Pairs of description and pattern separated by bars, with a double bar at the end.
    EXPECT_EQ(asked.filter.toStdString(), "Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    EXPECT_TRUE(asked.hideReadOnly);
    // A save dialog may name a new file but must ask before replacing one; an open dialog is the
    // reverse. For NewTranslated, overwritePrompt is true and fileMustExist is false.
    const bool save = row.kind == FileDialogRequest::Kind::Save;
    EXPECT_EQ(asked.overwritePrompt, save);
    EXPECT_EQ(asked.fileMustExist, !save);
    EXPECT_EQ(m_editor.FlagState(), flags);
    EXPECT_EQ(m_editor.ShownItem(), item);
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), "master.lng");
    EXPECT_EQ(m_editor.Text(IDC_TRANSLATED_PATH), "translation.lng");
    EXPECT_EQ(m_editor.FocusedControlId(), IDC_ITEM_ID);
}

TEST_P(FileDialogTest, AChosenFileLeavesTheKeyboardInTheTranslatedText)
{
    const FileDialogRow& row = GetParam();
    OpenFruit();
    // Without this the focus would still be in the translated text from OpenFruit, and the check
    // below would pass even if the command left it alone.
    m_editor.GotoDlgCtrl(IDC_MASTER_PATH);

    // The open rows choose files OpenFruit has just written, while new.lng does not exist yet.
    // Nothing has changed, so no save question is queued.
    m_user.ExpectFileDialog(row.kind, PathOf(QString::fromUtf8(row.chosenFile)));
    m_editor.OnCommand(row.command, row.fromControl);

    EXPECT_EQ(m_editor.FocusedControlId(), IDC_TRANSLATED_TEXT);
}

// Buttons use control ids of their own, so each needs its own row.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileDialogTest,
    ::testing::Values(
        FileDialogRow{"NewTranslated", ID_FILE_NEWTRANSLATED, false, FileDialogRequest::Kind::Save, "new.lng"},
        FileDialogRow{"NewButton", IDC_NEW_TRANSLATED, true, FileDialogRequest::Kind::Save, "new.lng"},
        FileDialogRow{"OpenMaster", ID_FILE_OPENMASTER, false, FileDialogRequest::Kind::Open, "master.lng"},
        FileDialogRow{"OpenMasterButton", IDC_OPEN_MASTER, true, FileDialogRequest::Kind::Open, "master.lng"},
        FileDialogRow{"OpenTranslated", ID_FILE_OPENTRANSLATED, false, FileDialogRequest::Kind::Open,
                      "translation.lng"},
        FileDialogRow{"OpenTranslatedButton", IDC_OPEN_TRANSLATED, true, FileDialogRequest::Kind::Open,
                      "translation.lng"}),
    [](const ::testing::TestParamInfo<FileDialogRow>& info) { return std::string(info.param.name); });

struct FileNameRow {
    const char* name;
    const char* folder;
    const char* fileName;
};

void PrintTo(const FileNameRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileNameTest : public EditorTest, public ::testing::WithParamInterface<FileNameRow> {};

TEST_P(FileNameTest, OpensAndSavesTheChosenFileAndShowsOnlyItsName)
{
    const FileNameRow& row = GetParam();
    // The row holds UTF-8 bytes, which must be decoded for names such as "größe.lng" to come out
    // right.
    const QString folder = QString::fromUtf8(row.folder);
    const QString fileName = QString::fromUtf8(row.fileName);
    // Creates each missing level of the path; the long row needs six.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
    const QString path = WriteFile(folder + '/' + fileName, kFruitMaster);

    OpenMaster(path);
    // The path field drops the folder, so the full path has to be kept elsewhere for the save
    // below.
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), row.fileName);
    // The file stores item 3 first, but opening sorts the items, so 1 is shown. No translation is
    // open, so its text is empty.
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", ""}));
    NewItem("7", "Seven");
    Run(ID_FILE_SAVEMASTER);
    // Reading through the original path shows that the save reached the chosen file and not one
    // with a shortened or altered name.
    EXPECT_EQ(TextInFile(path, 7), "Seven");
}

// The six folder names and the slashes between them already come to 267 characters, before the
// temporary folder and file name are added, while each single name stays below 50.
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
                             return std::string(info.param.name);
                         });

} // namespace
