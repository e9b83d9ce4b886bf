/*
 * Checks that dialog templates turn into the right Qt windows: the font, the pixel size of dialog
 * units, the place and style of each control, the tab order and the window flags. The unit tests
 * work on fonts alone; the others create a CDialog from a template and compare its widgets with
 * values worked out from that template, its font or fixed expectations. Windows are opened with
 * Create and closed with DestroyWindow, without a modal run. Tests that open windows outside a
 * WindowTest fixture also call DeletePendingWindows themselves.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

#include "commandids.h"
#include "controls.h"
#include "dataexchange.h"
#include "dialogunits.h"
#include "multilineedit.h"
#include "resource.h"
#include "resources.h"
#include "templatefont.h"
#include "testdialog.h"
#include "textfield.h"
#include "windowtesting.h"

namespace {

// Starting from the desktop font keeps the family the same in all tests, so two results differ
// only through the point size.
QFont GeneralFont(int pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    return font;
}

TEST(DialogUnits, QuarterCharacterAcrossAndEighthLineDown)
{
    const platform::DialogUnits units(GeneralFont(8));
    // Zero base units would let the comparisons below pass without showing anything.
    ASSERT_GT(units.BaseWidth(), 0);
    ASSERT_GT(units.BaseHeight(), 0);
    // Four units across make one base width and eight units down one base height.
    EXPECT_EQ(units.ToPixels(4, 8), QSize(units.BaseWidth(), units.BaseHeight()));
    // Large values show that rounding happens after multiplying. With a base width of 6 one unit
    // is 1.5 pixels: 400 units must give 600 pixels, where a unit rounded to 2 first would give
    // 800.
    EXPECT_EQ(units.ToPixels(400, 800), QSize(100 * units.BaseWidth(), 100 * units.BaseHeight()));
    EXPECT_EQ(units.ToPixels(8, 16, 4, 8),
              QRect(2 * units.BaseWidth(), 2 * units.BaseHeight(), units.BaseWidth(), units.BaseHeight()));
}

TEST(DialogUnits, FollowTheFontSize)
{
    const platform::DialogUnits small(GeneralFont(8));
    const platform::DialogUnits large(GeneralFont(16));
    // Doubling the point size need not double the base units exactly, since font metrics are
    // rounded to pixels. More than one and a half times is enough: from a width of 6, anything
    // above 9.
    EXPECT_GT(large.BaseWidth(), small.BaseWidth() * 3 / 2);
    EXPECT_GT(large.BaseHeight(), small.BaseHeight() * 3 / 2);
}

TEST(TemplateFont, ShellDialogFontIsTheDesktopFontAtTheTemplateSize)
{
    res::DialogTemplate form{};
    // This is a logical font name that stands for the system's dialog font, so it must be mapped
    // to the desktop font and not looked up as a family.
    form.fontFamily = "MS Shell Dlg";
    form.fontPointSize = 8;
    const QFont font = platform::TemplateFont(form);
    EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(font.pointSize(), 8);
}

class DialogLayoutTest : public WindowTest {
protected:
    // Lays the tests' template out in a font of `pointSize` and returns each
    // control's geometry, with the base units of the font used.
    struct Layout {
        std::vector<QRect> controls;
        platform::DialogUnits units;
    };

    // Works by changing the registered template: it stores a copy with the new font size, creates
    // a dialog from it, measures the controls and destroys the window again. The size stays in the
    // registry after the call.
    static Layout LayOut(int pointSize)
    {
        // Static, so the template is copied from the registry at the first call only; later calls
        // change just the font size of that copy.
        static res::DialogTemplate form = *platform::Resources::Dialogs().Find(testres::kPlainDialog);
        form.fontPointSize = pointSize;
        platform::Resources::Dialogs().Put(form);
        platform::CDialog dialog(testres::kPlainDialog);
        EXPECT_TRUE(dialog.Create());
        QWidget* window = dialog.GetSafeHwnd();
        // The units come from the same template and font as the dialog, so the caller can scale by
        // the font's real size.
        Layout layout{{}, platform::DialogUnits(platform::TemplateFont(form))};
        for (QWidget* child : window->findChildren<QWidget*>()) {
            // Only controls made from the template carry the id property, so inner widgets that Qt
            // adds, such as viewports, are left out. Labels are skipped too. Both layouts list
            // their children in the same order, which lets the test pair them by index.
            if (child->property(platform::kControlIdProperty).isValid() && !qobject_cast<QLabel*>(child))
                layout.controls.push_back(child->geometry());
        }
        dialog.DestroyWindow();
        return layout;
    }

    void SetUp() override { testres::Register(); }
};

TEST_F(DialogLayoutTest, ControlsArePlacedInDialogUnitsOfTheFont)
{
    platform::CDialog dialog(testres::kPlainDialog);
    ASSERT_TRUE(dialog.Create());
    const res::DialogTemplate& form = *platform::Resources::Dialogs().Find(testres::kPlainDialog);
    const platform::DialogUnits units(platform::TemplateFont(form));
    // The numbers are the control's x, y, width and height in the template, in dialog units.
    EXPECT_EQ(dialog.GetDlgItem(testres::kNameEdit)->geometry(), units.ToPixels(50, 7, 100, 14));
    EXPECT_EQ(dialog.GetDlgItem(platform::IDOK)->geometry(), units.ToPixels(110, 100, 40, 14));
    dialog.DestroyWindow();
}

TEST_F(DialogLayoutTest, TwiceTheFontGivesTwiceTheGeometry)
{
    const Layout small = LayOut(8);
    const Layout large = LayOut(16);
    ASSERT_EQ(small.controls.size(), large.controls.size());
    ASSERT_FALSE(small.controls.empty());
    // The scale is taken from the measured base units instead of a plain 2. If the widths were 6
    // and 13, the controls would grow by 13/6, about 2.17.
    const double across = double(large.units.BaseWidth()) / small.units.BaseWidth();
    const double down = double(large.units.BaseHeight()) / small.units.BaseHeight();
    for (size_t at = 0; at < small.controls.size(); ++at) {
        // Each value is rounded once, so it may be off by a pixel per scale.
        EXPECT_NEAR(large.controls[at].x(), small.controls[at].x() * across, across + 1) << "control " << at;
        EXPECT_NEAR(large.controls[at].y(), small.controls[at].y() * down, down + 1) << "control " << at;
        EXPECT_NEAR(large.controls[at].width(), small.controls[at].width() * across, across + 1) << "control " << at;
        EXPECT_NEAR(large.controls[at].height(), small.controls[at].height() * down, down + 1) << "control " << at;
    }
}

// The editor window as its template describes it.
class EditorWindowLayout : public WindowTest {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use the window
    // without checking it.
    void SetUp() override { ASSERT_TRUE(m_editor.Create()); }
    void TearDown() override
    {
        // The window is destroyed before the base class cleans up.
        m_editor.DestroyWindow();
        WindowTest::TearDown();
    }

    QWidget* Window() const { return m_editor.GetSafeHwnd(); }

    // A plain CDialog on the editor's template, so what is checked comes from the template and not
    // from code of the editor's own window class.
    platform::CDialog m_editor{IDD_PARLENDO_DIALOG};
};

TEST_F(EditorWindowLayout, TabOrderIsTemplateOrderAndTheMasterPathHasTheFocus)
{
    const std::vector<int> expected = {IDC_MASTER_PATH,    IDC_OPEN_MASTER, IDC_TRANSLATED_PATH, IDC_OPEN_TRANSLATED,
                                       IDC_NEW_TRANSLATED, IDC_ITEM_ID,     IDC_MASTER_TEXT,     IDC_TRANSLATED_TEXT};
    QWidget* first = Window()->focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<int> order;
    QWidget* control = first;
    // The focus chain is a ring, so the walk normally ends back at the first control. The size
    // limit stops it at nine entries, one more than expected, which already makes the comparison
    // fail.
    do {
        // Widgets that Tab does not stop at are also in the chain and are passed over. A tab stop
        // without an id would be listed as 0 and so be noticed.
        if (control->focusPolicy() & Qt::TabFocus)
            order.push_back(control->property(platform::kControlIdProperty).toInt());
        control = control->nextInFocusChain();
    } while (control != first && order.size() <= expected.size());
    EXPECT_EQ(order, expected);
}

TEST_F(EditorWindowLayout, WindowIsFixedWithMinimiseButNoMaximiseBox)
{
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Kestrow Translator");
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    EXPECT_TRUE(Window()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(m_editor.GetMenu(), nullptr);
    EXPECT_NE(m_editor.GetSystemMenu(), nullptr);
}

TEST_F(EditorWindowLayout, EditsHaveTheirTemplateStyles)
{
    EXPECT_TRUE(qobject_cast<QLineEdit*>(m_editor.GetDlgItem(IDC_MASTER_PATH))->isReadOnly());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(m_editor.GetDlgItem(IDC_ITEM_ID))->isReadOnly());
    auto* master = qobject_cast<platform::MultiLineEdit*>(m_editor.GetDlgItem(IDC_MASTER_TEXT));
    auto* translated = qobject_cast<platform::MultiLineEdit*>(m_editor.GetDlgItem(IDC_TRANSLATED_TEXT));
    ASSERT_NE(master, nullptr);
    ASSERT_NE(translated, nullptr);
    EXPECT_TRUE(master->isReadOnly());
    // Both edits start read-only, so taking line breaks is a style of its own that the template
    // gives to the translated text alone.
    EXPECT_FALSE(master->WantsReturn());
    EXPECT_TRUE(translated->isReadOnly());
    EXPECT_TRUE(translated->WantsReturn());
    EXPECT_EQ(translated->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(EditorWindowLayout, NoButtonIsTheDefault)
{
    for (const QPushButton* button : Window()->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
}

TEST_F(EditorWindowLayout, GroupBoxesLieUnderTheControlsInsideThem)
{
    QWidget* edit = m_editor.GetDlgItem(IDC_MASTER_TEXT);
    // childAt expects coordinates of the parent, which is what geometry() gives, so the centre
    // needs no mapping.
    QWidget* hit = edit->parentWidget()->childAt(edit->geometry().center());
    // A multi-line edit is a scroll area, so the widget found at its centre may be its viewport,
    // not the edit itself.
    EXPECT_TRUE(hit == edit || edit->isAncestorOf(hit));
    // Children are listed from the bottom of the stack up.
    const QObjectList stack = edit->parentWidget()->children();
    for (QGroupBox* box : Window()->findChildren<QGroupBox*>()) {
        EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A lower index means further down, so each box must come before the edit or it would
        // cover it.
        EXPECT_LT(stack.indexOf(box), stack.indexOf(edit)) << box->title().toStdString();
    }
}

TEST(DialogWindows, OnlyTheEditorHasAMinimiseBox)
{
    for (unsigned id : {IDD_ABOUTBOX, IDD_NEWITEM, IDD_FIND, IDD_GOTOITEM}) {
        platform::CDialog dialog(id);
        ASSERT_TRUE(dialog.Create()) << id;
        const Qt::WindowFlags flags = dialog.GetSafeHwnd()->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << id;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << id;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << id;
        // Each window is destroyed before the next template is tried, so only one dialog is open
        // at a time.
        dialog.DestroyWindow();
    }
    DeletePendingWindows();
}

TEST(DialogWindows, NumberFieldTakesOnlyDigits)
{
    platform::CDialog dialog(IDD_GOTOITEM);
    ASSERT_TRUE(dialog.Create());
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_DIALOG_EDIT));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->validator(), nullptr);
    // validate() takes its text and position by non-const reference, so both have to be named
    // variables.
    QString digits = QStringLiteral("123");
    QString letters = QStringLiteral("12a");
    int at = 0;
    EXPECT_EQ(edit->validator()->validate(digits, at), QValidator::Acceptable);
    // Invalid, not Intermediate: a line edit refuses a key that would make its text invalid, so
    // the letter never appears.
    EXPECT_EQ(edit->validator()->validate(letters, at), QValidator::Invalid);
    dialog.DestroyWindow();
    DeletePendingWindows();
}

// A member field attached by data exchange shows in the control, takes the
// control's read-only style, and keeps what was typed after the window goes.
class FieldDialog : public platform::CDialog {
public:
    FieldDialog() : CDialog(IDD_PARLENDO_DIALOG) {}
    platform::TextField m_path;

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override { platform::DDX_Control(pDX, IDC_MASTER_PATH, m_path); }
};

TEST(DialogWindows, AttachedFieldShowsInItsControlAndOutlivesIt)
{
    FieldDialog dialog;
    // No control exists yet, so the field has to hold the text itself and hand it over when Create
    // attaches it.
    dialog.m_path.SetWindowText(QStringLiteral("before.lng"));
    ASSERT_TRUE(dialog.Create());
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_MASTER_PATH));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "before.lng");
    EXPECT_TRUE(dialog.m_path.IsReadOnly());

    // The text goes straight into the widget, past the field, as typing would.
    edit->setText(QStringLiteral("typed.lng"));
    dialog.DestroyWindow();
    // The widget must really be gone before the field is read, so that the text can only come from
    // the field's own copy.
    DeletePendingWindows();
    EXPECT_EQ(dialog.m_path.GetWindowText().toStdString(), "typed.lng");
}

} // namespace
