/*
 * Checks what the dialogs offer to people who use a screen reader or the keyboard: the name and
 * description of a control, and a focus that can be seen. Each test creates a dialog from its
 * resource, finds a control by its ID, and then asks Qt's accessibility interface about it or
 * compares pictures of it. The window has to be created before its controls are looked up, and is
 * destroyed at the end. The focus tests do this in SetUp and TearDown, and also need the window to
 * be active.
 */
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "dialog.h"
#include "resource.h"
#include "textfield.h"
#include "windowtesting.h"

namespace {

struct FieldNameRow {
    const char* name;
    unsigned dialog;
    // Means something only together with the dialog: IDC_ITEM_ID and IDC_DIALOG_EDIT each stand in
    // two rows, for fields of different dialogs.
    int field;
    const char* expected;
};

void PrintTo(const FieldNameRow& row, std::ostream* out)
{
    *out << row.name;
}

// WindowTest already brings in testing::Test, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class FieldNameTest : public WindowTest, public testing::WithParamInterface<FieldNameRow> {};

// What a screen reader says for the field: the name Qt's accessibility
// interface gives it.
TEST_P(FieldNameTest, IsTheLabelBeforeIt)
{
    platform::CDialog dialog(GetParam().dialog);
    ASSERT_TRUE(dialog.Create());
    QWidget* field = dialog.GetDlgItem(GetParam().field);
    // Both pointers are checked fatally, since the lines after them use the field and then its
    // interface.
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), GetParam().expected);
    // The label also says which field it names.
    const auto labelled = accessible->relations(QAccessible::Label);
    // Exactly one label may claim the field. The check is fatal because the next line takes the
    // first entry of the list.
    ASSERT_EQ(labelled.size(), 1);
    // Each relation pairs the related object with the kind of relation. The role shows that the
    // object is a piece of static text, not a group box or the field itself.
    EXPECT_EQ(labelled.constFirst().first->role(), QAccessible::StaticText);
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FieldNameTest,
    testing::Values(
        FieldNameRow{"EditorMasterPath", IDD_PARLENDO_DIALOG, IDC_MASTER_PATH, "Master language file"},
        FieldNameRow{"EditorTranslatedPath", IDD_PARLENDO_DIALOG, IDC_TRANSLATED_PATH, "Existing/new language file"},
        FieldNameRow{"EditorItemId", IDD_PARLENDO_DIALOG, IDC_ITEM_ID, "Current item ID"},
        // Two labels say "Item text"; the group boxes tell the fields apart.
        FieldNameRow{"EditorMasterText", IDD_PARLENDO_DIALOG, IDC_MASTER_TEXT, "Master item: Item text"},
        FieldNameRow{"EditorTranslatedText", IDD_PARLENDO_DIALOG, IDC_TRANSLATED_TEXT, "Translated item: Item text"},
        FieldNameRow{"NewItemId", IDD_NEWITEM, IDC_ITEM_ID, "Item ID"},
        FieldNameRow{"NewItemText", IDD_NEWITEM, IDC_NEWITEM_TEXT, "Item text"},
        FieldNameRow{"FindText", IDD_FIND, IDC_DIALOG_EDIT, "Find text"},
        FieldNameRow{"GotoItemId", IDD_GOTOITEM, IDC_DIALOG_EDIT, "Item ID"}),
    [](const testing::TestParamInfo<FieldNameRow>& info) { return std::string(info.param.name); });

using AccessibleButton = WindowTest;

TEST_F(AccessibleButton, SaysWhatItChooses)
{
    platform::CDialog editor(IDD_PARLENDO_DIALOG);
    ASSERT_TRUE(editor.Create());
    // Gives a readable word in place of a null interface, so a missing button fails the comparison
    // and does not crash the test.
    const auto said = [&editor](int button, QAccessible::Text what) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor.GetDlgItem(button));
        return accessible ? accessible->text(what).toStdString() : "no interface";
    };
    EXPECT_EQ(said(IDC_OPEN_MASTER, QAccessible::Name), "Choose master language file…");
    // The same words as the accessible name of the path field in the table above, so the button
    // tells which file it concerns.
    EXPECT_EQ(said(IDC_OPEN_MASTER, QAccessible::Description), "Master language file");
    EXPECT_EQ(said(IDC_OPEN_TRANSLATED, QAccessible::Name), "Choose translated language file…");
    EXPECT_EQ(said(IDC_OPEN_TRANSLATED, QAccessible::Description), "Existing/new language file");
    EXPECT_EQ(said(IDC_NEW_TRANSLATED, QAccessible::Name), "New");
    EXPECT_EQ(said(IDC_NEW_TRANSLATED, QAccessible::Description), "Creates a new, empty translated language file");
    editor.DestroyWindow();
}

struct FieldHintRow {
    const char* name;
    unsigned dialog;
    int field;
    // Empty when the field has no hint of its own; the description must then be empty too until a
    // subject is set.
    const char* hint;
};

void PrintTo(const FieldHintRow& row, std::ostream* out)
{
    *out << row.name;
}

class FieldHintTest : public WindowTest, public testing::WithParamInterface<FieldHintRow> {};

// The label under a field's name tells how to use the field; what the field
// is about comes before it, and goes again, as the dialog says.
TEST_P(FieldHintTest, DescribesTheFieldAfterItsSubject)
{
    platform::CDialog dialog(GetParam().dialog);
    ASSERT_TRUE(dialog.Create());
    // The same interface is asked three times below, so it has to give the current description and
    // not the one from when it was fetched.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(GetParam().field));
    ASSERT_NE(accessible, nullptr);
    const std::string hint = GetParam().hint;
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), hint);
    // The subject goes in front, joined by a stop and a space: "Item 20: Twenty. Use Shift+Enter
    // for new line." Without a hint the subject stands alone, with no stop added.
    dialog.ControlField(GetParam().field).Describe(QStringLiteral("Item 20: Twenty"));
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
              hint.empty() ? "Item 20: Twenty" : "Item 20: Twenty. " + hint);
    // An empty subject removes the earlier one. Getting the bare hint back shows that the subject
    // had not overwritten it.
    dialog.ControlField(GetParam().field).Describe(QString());
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), hint);
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FieldHintTest,
                         testing::Values(FieldHintRow{"EditorTranslatedText", IDD_PARLENDO_DIALOG, IDC_TRANSLATED_TEXT,
                                                      "Use Shift+Enter for new line."},
                                         FieldHintRow{"NewItemText", IDD_NEWITEM, IDC_NEWITEM_TEXT,
                                                      "Use Shift+Enter for new line."},
                                         // A label under another field's name is no hint of this one.
                                         FieldHintRow{"EditorMasterText", IDD_PARLENDO_DIALOG, IDC_MASTER_TEXT, ""},
                                         FieldHintRow{"NewItemId", IDD_NEWITEM, IDC_ITEM_ID, ""}),
                         [](const testing::TestParamInfo<FieldHintRow>& info) { return std::string(info.param.name); });

// Needs no dialog, since the fixture opens the editor for each row.
struct FocusFrameRow {
    const char* name;
    int field;
};

void PrintTo(const FocusFrameRow& row, std::ostream* out)
{
    *out << row.name;
}

class FocusFrameTest : public WindowTest, public testing::WithParamInterface<FocusFrameRow> {
protected:
    void SetUp() override
    {
        // A fatal failure here or at the wait below skips the test body, which would otherwise
        // compare pictures of a window that cannot show focus.
        ASSERT_TRUE(m_editor.Create());
        // A widget shows its focus only in the active window.
        m_editor.GetSafeHwnd()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_editor.GetSafeHwnd()));
    }
    void TearDown() override
    {
        // The editor is destroyed before the base class clears up. The base version has to be
        // called by hand, because this override replaces it.
        m_editor.DestroyWindow();
        WindowTest::TearDown();
    }

    // The field as it shows, frame and all.
    QImage Look(int field) { return m_editor.GetDlgItem(field)->grab().toImage(); }

    // Only the object is made here; its window exists from SetUp to TearDown.
    platform::CDialog m_editor{IDD_PARLENDO_DIALOG};
};

// Only the focus changes between the two pictures of the empty field; it
// must look different all along its border.
TEST_P(FocusFrameTest, ShowsOnTheFieldsBorder)
{
    const int field = GetParam().field;
    // Puts the focus on a button first. If the field already had it, both pictures would show the
    // focused look and the comparison would fail.
    m_editor.GotoDlgCtrl(IDC_OPEN_MASTER);
    const QImage unfocused = Look(field);
    m_editor.GotoDlgCtrl(field);
    // Without the focus the second picture would prove nothing, so the test stops here.
    ASSERT_TRUE(m_editor.GetDlgItem(field)->hasFocus());
    const QImage focused = Look(field);
    // Pixels are compared at the same positions, which has meaning only if both pictures have one
    // size.
    ASSERT_EQ(focused.size(), unfocused.size());

    // One pixel is taken at the middle of the left, top and bottom edges. For a picture of 200 by
    // 50 these are (0, 25), (100, 0) and (100, 49); the last row is the height less 1, as pixels
    // count from 0. The middle keeps clear of the corners, where two edges meet.
    const int middle = focused.height() / 2;
    EXPECT_NE(focused.pixel(0, middle), unfocused.pixel(0, middle)) << "left edge";
    EXPECT_NE(focused.pixel(focused.width() / 2, 0), unfocused.pixel(focused.width() / 2, 0)) << "top edge";
    EXPECT_NE(focused.pixel(focused.width() / 2, focused.height() - 1),
              unfocused.pixel(focused.width() / 2, focused.height() - 1))
        << "bottom edge";
}

// Covers the two item texts and a path field, so the frame is checked on more than one field of
// the same window.
INSTANTIATE_TEST_SUITE_P(Editor, FocusFrameTest,
                         testing::Values(FocusFrameRow{"MasterText", IDC_MASTER_TEXT},
                                         FocusFrameRow{"TranslatedText", IDC_TRANSLATED_TEXT},
                                         FocusFrameRow{"MasterPath", IDC_MASTER_PATH}),
                         [](const testing::TestParamInfo<FocusFrameRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
