/*
 * Checks, as two tables of rows, what state the editor is in after its commands. The first table
 * covers the four open and changed flags after storing, adding, deleting, saving and closing. The
 * second runs the file commands from a prepared starting state and also compares the path fields,
 * the read-only state of the translated text and the shown item. A row holds functions that are
 * called on the running test, and the fixtures supply the small steps these are put together from.
 * Answers to prompts and dialogs are queued before the command that raises them.
 */
#include <functional>
#include <string>

#include "editortest.h"

namespace {

using Flags = EditorUnderTest::Flags;
using Item = EditorUnderTest::Item;
using platform::FileDialogRequest;

// Gives item 2 another text than "Banane" in the fruit translation, so a reload shows up in the
// translated field. It has no other items.
const char* const kOtherTranslation = R"(<language version="1.0"><item id="2">Zwei</item></language>)";

// Declared ahead because FlagRow names the class in its function type, while the class needs the
// complete FlagRow as its parameter.
class FlagRuleTest;

struct FlagRow {
    const char* name;
    std::function<void(FlagRuleTest&)> act;
    // In order: master open, translation open, master changed, translation changed. Deleting with
    // only a master open gives {1, 0, 1, 0}; storing with both open gives {1, 1, 0, 1}.
    Flags expected;
};

// GoogleTest finds this by argument type and prints the row as its name, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const FlagRow& row, std::ostream* out)
{
    *out << row.name;
}

// The steps are public because the lambdas in the table call them from outside the class.
class FlagRuleTest : public EditorTest, public ::testing::WithParamInterface<FlagRow> {
public:
    void OpenFruitMaster() { OpenMaster(WriteFile("master.lng", kFruitMaster)); }
    void OpenBoth() { OpenFruit(); }
    void Delete() { Run(ID_ITEMS_DELETEITEM); }
    void Store() { m_editor.StoreTranslation(); }
    // The fruit master uses ids 1 to 3, so 7 is free.
    void AddItem() { NewItem("7", "Seven"); }
    void CancelNewItem()
    {
        // The reply has to be queued first: the dialog is raised and answered while Run is still
        // executing the command.
        m_user.ExpectModal(IDD_NEWITEM, [](platform::CDialog& dialog) { Press(dialog, platform::IDCANCEL); });
        Run(ID_ITEMS_NEWITEM);
    }
    void SaveMaster() { Run(ID_FILE_SAVEMASTER); }
    void SaveTranslated() { Run(ID_FILE_SAVETRANSLATED); }
    void CloseSavingBoth()
    {
        // Closing asks about each changed document, so both must be changed before this step. Both
        // questions are answered with yes, which saves the files.
        m_user.ExpectQuestion("Save changes to master language file?", true);
        m_user.ExpectQuestion("Save changes to translated language file?", true);
        m_editor.OnClose();
    }
};

// Each flag's setters and clearers outside the file commands, whose outcomes
// FileCommandTest states.
TEST_P(FlagRuleTest, CommandLeavesTheFlags)
{
    GetParam().act(*this);
    EXPECT_EQ(m_editor.FlagState(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, FlagRuleTest,
                         ::testing::Values(FlagRow{"Start", [](FlagRuleTest&) {}, {0, 0, 0, 0}},
                                           FlagRow{"StoreWithTranslationOpen",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       // Nothing has been typed, yet the store alone marks
                                                       // the open translation changed.
                                                       t.Store();
                                                   },
                                                   {1, 1, 0, 1}},
                                           FlagRow{"StoreWithoutTranslation",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenFruitMaster();
                                                       // With no translation open, the same store leaves
                                                       // the changed flag clear.
                                                       t.Store();
                                                   },
                                                   {1, 0, 0, 0}},
                                           FlagRow{"NewItem",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       // The new item changes the master, and the open
                                                       // translation ends up marked as well, though only a
                                                       // master text was entered.
                                                       t.AddItem();
                                                   },
                                                   {1, 1, 1, 1}},
                                           FlagRow{"NewItemCancelled",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       // Both changed flags stay clear. As a store would
                                                       // have set the last one, cancelling the dialog also
                                                       // means that the current text was not stored.
                                                       t.CancelNewItem();
                                                   },
                                                   {1, 1, 0, 0}},
                                           FlagRow{"DeleteWithTranslationOpen",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       // Deleting marks both documents when both are open.
                                                       t.Delete();
                                                   },
                                                   {1, 1, 1, 1}},
                                           FlagRow{"DeleteWithoutTranslation",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenFruitMaster();
                                                       // Without an open translation only the master is
                                                       // marked.
                                                       t.Delete();
                                                   },
                                                   {1, 0, 1, 0}},
                                           FlagRow{"SaveMaster",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       t.Delete();
                                                       // Delete has set both changed flags, and saving the
                                                       // master clears only its own, so the translation
                                                       // still counts as changed.
                                                       t.SaveMaster();
                                                   },
                                                   {1, 1, 0, 1}},
                                           FlagRow{"SaveTranslated",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       t.Delete();
                                                       // The mirror case: the translation's flag is cleared
                                                       // and the master's stays set.
                                                       t.SaveTranslated();
                                                   },
                                                   {1, 1, 1, 0}},
                                           FlagRow{"CloseSavingBoth",
                                                   [](FlagRuleTest& t) {
                                                       t.OpenBoth();
                                                       t.Delete();
                                                       // Both files have been saved, so the changed flags
                                                       // are clear, but the open flags stay set after
                                                       // OnClose.
                                                       t.CloseSavingBoth();
                                                   },
                                                   {1, 1, 0, 0}}),
                         [](const ::testing::TestParamInfo<FlagRow>& info) { return std::string(info.param.name); });

class FileCommandTest;

struct FileCommandRow {
    const char* name;
    // The state the command starts from, then the command with its prompts.
    std::function<void(FileCommandTest&)> start;
    // The rows fill this with member function pointers such as &FileCommandTest::SaveMaster, which
    // std::function calls on the test passed in. Those members must therefore be public and take
    // no arguments.
    std::function<void(FileCommandTest&)> command;
    Flags flags;
    // The path fields are compared with bare file names, without the folder. The translated one is
    // empty as long as no translation has been opened or created.
    std::string masterPath;
    std::string translatedPath;
    bool translatedReadOnly;
    Item shown;
};

void PrintTo(const FileCommandRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileCommandTest : public EditorTest, public ::testing::WithParamInterface<FileCommandRow> {
public:
    // A changed master, item 2 shown, no translated file yet.
    void MasterChanged()
    {
        OpenMaster(WriteFile("master.lng", kFruitMaster));
        // Deletes item 1, the one shown after opening. This sets the master's changed flag and
        // moves on to item 2.
        Run(ID_ITEMS_DELETEITEM);
    }
    // The same with the translated file open and unchanged.
    void MasterChangedTranslationOpen()
    {
        // The order matters: deleting with a translation open would mark that one changed too, so
        // the translation is opened only afterwards.
        MasterChanged();
        OpenTranslation(WriteFile("translation.lng", kFruitTranslation));
    }
    // The same with a translation stored for item 2.
    void BothChanged()
    {
        MasterChangedTranslationOpen();
        Type("typed");
        // Stores the text without leaving item 2, so the translation is changed while the typed
        // text is still in its field.
        m_editor.StoreTranslation();
    }
    // This wording belongs to commands that replace only the translation. Opening another master,
    // like closing, asks about the "translated language file" instead.
    void DeclineToSaveTheTranslation() { m_user.ExpectQuestion("Save changes in translated file?", false); }

    void DeclineAndNewTranslated()
    {
        DeclineToSaveTheTranslation();
        NewTranslated();
    }
    void DeclineAndOpenOtherTranslation()
    {
        DeclineToSaveTheTranslation();
        OpenOtherTranslation();
    }
    void NewTranslated()
    {
        // PathOf only names the file and writes nothing, unlike WriteFile in the other steps,
        // since the command is to start a new translation there.
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Save, PathOf("new.lng"));
        Run(ID_FILE_NEWTRANSLATED);
    }
    // Has the same contents as the first master under another name. Item 1 was deleted from the
    // changed master, so seeing "Apple" again shows that the new file was loaded.
    void OpenOtherMaster() { OpenMaster(WriteFile("other.lng", kFruitMaster)); }
    void DeclineAndOpenOtherMaster()
    {
        // Only the master has changes in this case, so one question is expected.
        m_user.ExpectQuestion("Save changes to master language file?", false);
        OpenOtherMaster();
    }
    void DeclineBothAndOpenOtherMaster()
    {
        // Follows BothChanged, where each document has changes to ask about. Both answers are no,
        // so the changes are given up.
        m_user.ExpectQuestion("Save changes to master language file?", false);
        m_user.ExpectQuestion("Save changes to translated language file?", false);
        OpenOtherMaster();
    }
    void OpenOtherTranslation() { OpenTranslation(WriteFile("other-translation.lng", kOtherTranslation)); }
    void OpenFruitTranslation() { OpenTranslation(WriteFile("translation.lng", kFruitTranslation)); }
    void SaveMaster() { Run(ID_FILE_SAVEMASTER); }
    void StepAndSaveTranslated()
    {
        // Leaving item 2 stores its text and so marks the translation changed. The save then has a
        // set flag to clear, and item 3 stays shown.
        Run(ID_ITEMS_NEXTITEM);
        Run(ID_FILE_SAVETRANSLATED);
    }
};

TEST_P(FileCommandTest, SuccessLeavesTheState)
{
    const FileCommandRow& row = GetParam();
    row.start(*this);
    row.command(*this);

    EXPECT_EQ(m_editor.FlagState(), row.flags);
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), row.masterPath);
    EXPECT_EQ(m_editor.Text(IDC_TRANSLATED_PATH), row.translatedPath);
    // Typing is possible only while a translation is open, so in each row this is the opposite of
    // the second flag.
    EXPECT_EQ(m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly(), row.translatedReadOnly);
    EXPECT_EQ(m_editor.ShownItem(), row.shown);
}

// Each start deletes a master item, so the third flag stays 1 in the rows that neither save nor
// replace the master. In the OpenMaster row item 1 shows "Apfel" because the item was deleted
// before the translation was opened, which left its translation in place. The SaveTranslated row
// ends on item 3, which the fruit translation does not cover.
INSTANTIATE_TEST_SUITE_P(Commands, FileCommandTest,
                         ::testing::Values(FileCommandRow{"NewTranslated",
                                                          &FileCommandTest::MasterChanged,
                                                          &FileCommandTest::NewTranslated,
                                                          {1, 1, 1, 0},
                                                          "master.lng",
                                                          "new.lng",
                                                          false,
                                                          {"2", "Banana", ""}},
                                           // The typed text stays in its field, ready to go into the new file.
                                           FileCommandRow{"NewTranslatedAfterChanges",
                                                          &FileCommandTest::BothChanged,
                                                          &FileCommandTest::DeclineAndNewTranslated,
                                                          {1, 1, 1, 0},
                                                          "master.lng",
                                                          "new.lng",
                                                          false,
                                                          {"2", "Banana", "typed"}},
                                           // The translation counts as closed, though its name and content stay;
                                           // with nowhere to save it, its text takes no typing.
                                           FileCommandRow{"OpenMaster",
                                                          &FileCommandTest::BothChanged,
                                                          &FileCommandTest::DeclineBothAndOpenOtherMaster,
                                                          {1, 0, 0, 0},
                                                          "other.lng",
                                                          "translation.lng",
                                                          true,
                                                          {"1", "Apple", "Apfel"}},
                                           FileCommandRow{"OpenMasterLeavesTranslatedTextReadOnly",
                                                          &FileCommandTest::MasterChanged,
                                                          &FileCommandTest::DeclineAndOpenOtherMaster,
                                                          {1, 0, 0, 0},
                                                          "other.lng",
                                                          "",
                                                          true,
                                                          {"1", "Apple", ""}},
                                           FileCommandRow{"OpenTranslated",
                                                          &FileCommandTest::MasterChanged,
                                                          &FileCommandTest::OpenFruitTranslation,
                                                          {1, 1, 1, 0},
                                                          "master.lng",
                                                          "translation.lng",
                                                          false,
                                                          {"2", "Banana", "Banane"}},
                                           // The typed and stored text is dropped for the loaded one.
                                           FileCommandRow{"OpenTranslatedShowsTheCurrentItemAgain",
                                                          &FileCommandTest::BothChanged,
                                                          &FileCommandTest::DeclineAndOpenOtherTranslation,
                                                          {1, 1, 1, 0},
                                                          "master.lng",
                                                          "other-translation.lng",
                                                          false,
                                                          {"2", "Banana", "Zwei"}},
                                           // Its store marks the open translation changed.
                                           FileCommandRow{"SaveMaster",
                                                          &FileCommandTest::MasterChangedTranslationOpen,
                                                          &FileCommandTest::SaveMaster,
                                                          {1, 1, 0, 1},
                                                          "master.lng",
                                                          "translation.lng",
                                                          false,
                                                          {"2", "Banana", "Banane"}},
                                           FileCommandRow{"SaveMasterWithoutTranslation",
                                                          &FileCommandTest::MasterChanged,
                                                          &FileCommandTest::SaveMaster,
                                                          {1, 0, 0, 0},
                                                          "master.lng",
                                                          "",
                                                          true,
                                                          {"2", "Banana", ""}},
                                           FileCommandRow{"SaveTranslated",
                                                          &FileCommandTest::MasterChangedTranslationOpen,
                                                          &FileCommandTest::StepAndSaveTranslated,
                                                          {1, 1, 1, 0},
                                                          "master.lng",
                                                          "translation.lng",
                                                          false,
                                                          {"3", "Cherry", ""}}),
                         [](const ::testing::TestParamInfo<FileCommandRow>& info) {
                             // The row name becomes part of the test name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
