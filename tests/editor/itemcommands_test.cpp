/*
 * Drives the item commands of a running editor through scripted dialogs and checks the item shown,
 * the dirty flags and the saved files. A test opens the fruit documents or writes its own, runs a
 * command by its id and compares the shown item as id, master text and translation. The answer to
 * a dialog is scripted before the command that opens it, because the command returns only when the
 * dialog has ended. The id field rows share one test body for accepted and refused input.
 */
#include <optional>
#include <string>

#include "editortest.h"

namespace {

using Item = EditorUnderTest::Item;

class ItemCommandTest : public EditorTest {};

// Only the master text of item 2 is replaced, so Banane stays with it. That Previous leads from
// there to item 1 also shows that the replaced item still stands behind item 1.
TEST_F(ItemCommandTest, NewItemReplacesAnExistingIdAndKeepsItsTranslation)
{
    OpenFruit();
    Type("Apfelkuchen");
    NewItem("2", "Berry");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"2", "Berry", "Banane"}));
    EXPECT_EQ(m_editor.FlagState().masterDirty, 1);
    // The translation typed for the item shown before went under its own id.
    Run(ID_ITEMS_PREVIOUSITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", "Apfelkuchen"}));
}

TEST_F(ItemCommandTest, NewItemWithEmptyTextIsAddedButCannotBeShown)
{
    OpenFruit();
    NewItem("7", "");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", "Apfel"}));
    // Item 3 is the last of the fruit items, so Next can be enabled there only if item 7 was
    // really stored.
    GotoItem("3");
    EXPECT_TRUE(IsEnabled(ID_ITEMS_NEXTITEM)) << "item 7 follows item 3";
}

TEST_F(ItemCommandTest, DeleteShowsTheFollowingItemAndDropsTheTypedText)
{
    const QString translation = WriteFile("translation.lng", kFruitTranslation);
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    OpenTranslation(translation);
    GotoItem("2");
    Type("typed");

    Run(ID_ITEMS_DELETEITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"3", "Cherry", ""}));
    Run(ID_ITEMS_DELETEITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"", "", ""})) << "the last item was deleted";

    // Item 2 was deleted while its text stood in the field. If moving on to item 3 stored the
    // field as usual, "typed" would bring item 2 back into the saved file.
    Run(ID_FILE_SAVETRANSLATED);
    EXPECT_EQ(TextInFile(translation, 1), "Apfel");
    EXPECT_EQ(TextInFile(translation, 2), "");
}

// The field is stored before the wanted item is looked up. Going to the item already shown
// therefore reads back Apfelstrudel, not the Apfel of the file, and leaves the translation marked
// as changed.
TEST_F(ItemCommandTest, GotoTheCurrentItemShowsItsStoredTranslation)
{
    OpenFruit();
    Type("Apfelstrudel");
    GotoItem("1");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", "Apfelstrudel"}));
    EXPECT_EQ(m_editor.FlagState().translationDirty, 1);
}

TEST_F(ItemCommandTest, GotoWithNoCurrentItemOffersAllBitsSet)
{
    OpenMaster(WriteFile("empty.lng", R"(<language version="1.0"></language>)"));
    m_user.ExpectModal(IDD_GOTOITEM, [](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.ControlField(IDC_DIALOG_EDIT).GetWindowText().toStdString(), "4294967295");
        EXPECT_EQ(dialog.FocusedControlId(), IDC_DIALOG_EDIT);
        Press(dialog, platform::IDOK);
    });
    Run(ID_ITEMS_GOTOITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"", "", ""}));
}

struct IdFieldRow {
    const char* name;
    unsigned command;
    unsigned dialogTemplate;
    int idField;
    const char* typed;
    // What shows after OK; nothing: the id is refused and the dialog stays open.
    std::optional<Item> shown;
};

void PrintTo(const IdFieldRow& row, std::ostream* out)
{
    *out << row.name;
}

// EditorTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class IdFieldTest : public EditorTest, public ::testing::WithParamInterface<IdFieldRow> {};

TEST_P(IdFieldTest, ReadsOrRefusesTheId)
{
    const IdFieldRow& row = GetParam();
    OpenFruit();
    const Item before = m_editor.ShownItem();
    const QString typed = QString::fromLatin1(row.typed);
    if (row.shown) {
        m_user.ExpectModal(row.dialogTemplate, [&row, typed](platform::CDialog& dialog) {
            dialog.ControlField(row.idField).SetWindowText(typed);
            if (row.dialogTemplate == IDD_NEWITEM)
                dialog.ControlField(IDC_NEWITEM_TEXT).SetWindowText("Text");
            Press(dialog, platform::IDOK);
        });
    } else {
        m_user.ExpectModal(row.dialogTemplate, [this, &row, typed](platform::CDialog& dialog) {
            EXPECT_EQ(dialog.FocusedControlId(), row.idField) << "the focus starts in the id field";
            // The focus is moved away first, otherwise finding it in the id field after the
            // refusal would prove nothing.
            dialog.GotoDlgCtrl(static_cast<int>(platform::IDOK));
            dialog.ControlField(row.idField).SetWindowText(typed);
            m_user.ExpectWarning("Enter a positive integer.");
            Press(dialog, platform::IDOK);
            EXPECT_FALSE(dialog.EndResult()) << "the dialog stays open";
            EXPECT_EQ(dialog.FocusedControlId(), row.idField) << "the id field gets the focus back";
            Press(dialog, platform::IDCANCEL);
        });
    }
    Run(row.command);
    EXPECT_EQ(m_editor.ShownItem(), row.shown.value_or(before));
    EXPECT_EQ(m_editor.FlagState().masterDirty, row.shown && row.command == ID_ITEMS_NEWITEM ? 1 : 0);
}

// The rows walk the edges of 32 bits. 2147483647 is 2^31 - 1, the largest id New item takes; one
// more is refused there, while Go to accepts it and shows no item. 4294967296 is 2^32 and is
// refused by both.
INSTANTIATE_TEST_SUITE_P(
    Ids, IdFieldTest,
    ::testing::Values(
        IdFieldRow{"NewItemLargestId", ID_ITEMS_NEWITEM, IDD_NEWITEM, IDC_ITEM_ID, "2147483647",
                   Item{"2147483647", "Text", ""}},
        IdFieldRow{"NewItemAboveSignedRange", ID_ITEMS_NEWITEM, IDD_NEWITEM, IDC_ITEM_ID, "2147483648", std::nullopt},
        IdFieldRow{"NewItemAllBitsSet", ID_ITEMS_NEWITEM, IDD_NEWITEM, IDC_ITEM_ID, "4294967295", std::nullopt},
        IdFieldRow{"NewItemBeyond32Bits", ID_ITEMS_NEWITEM, IDD_NEWITEM, IDC_ITEM_ID, "4294967296", std::nullopt},
        IdFieldRow{"NewItemNoNumber", ID_ITEMS_NEWITEM, IDD_NEWITEM, IDC_ITEM_ID, "seven", std::nullopt},
        IdFieldRow{"GotoNumberWithSpaceAndTail", ID_ITEMS_GOTOITEM, IDD_GOTOITEM, IDC_DIALOG_EDIT, " 2 and more",
                   Item{"2", "Banana", "Banane"}},
        // Read as a negative id: no item.
        IdFieldRow{"GotoAboveSignedRange", ID_ITEMS_GOTOITEM, IDD_GOTOITEM, IDC_DIALOG_EDIT, "2147483648",
                   Item{"", "", ""}},
        IdFieldRow{"GotoBeyond32Bits", ID_ITEMS_GOTOITEM, IDD_GOTOITEM, IDC_DIALOG_EDIT, "4294967296", std::nullopt},
        IdFieldRow{"GotoNoNumber", ID_ITEMS_GOTOITEM, IDD_GOTOITEM, IDC_DIALOG_EDIT, "-1", std::nullopt}),
    [](const ::testing::TestParamInfo<IdFieldRow>& info) { return std::string(info.param.name); });

} // namespace
