#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "commandids.h"
#include "menu.h"
#include "menuflags.h"
#include "resource.h"
#include "systemmenu.h"
#include "testdialog.h"
#include "windowtesting.h"

namespace {

// Records highlighted entries besides what TestDialog records.
class HighlightDialog : public TestDialog {
public:
    void OnMenuSelect(unsigned id, unsigned flags, platform::Menu* menu) override
    {
        m_selected.push_back({id, flags});
        // The call is passed on, so TestDialog still does its own recording.
        TestDialog::OnMenuSelect(id, flags, menu);
    }
    std::vector<std::pair<unsigned, unsigned>> m_selected;
};

class MenusTest : public WindowTest {
protected:
    void SetUp() override { testres::Register(); }

    // Needs an open dialog window and an index within the menu bar. The menu is looked up anew at
    // each call, so tests need not hold on to a pointer.
    QMenu* DropDown(int index) const
    {
        auto* bar = m_dialog.GetSafeHwnd()->findChild<QMenuBar*>();
        return bar ? bar->actions().value(index)->menu() : nullptr;
    }

    // Separators and submenus count as positions here, just as in the model. A position past the
    // end gives null.
    QAction* Item(int dropDown, int position) const { return DropDown(dropDown)->actions().value(position); }

    HighlightDialog m_dialog;
};

TEST_F(MenusTest, MenuBarShowsTheMenuResource)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        auto* bar = window.findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->actions().size(), 2);
        EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Test");
        // Qt shows what follows the tab in the shortcut column, so F5 is visible to the user
        // without being a Qt shortcut.
        EXPECT_EQ(Item(0, testres::kRuledPosition)->text().toStdString(), "&Ruled\tF5");
        EXPECT_TRUE(Item(0, testres::kSeparatorPosition)->isSeparator());
        ASSERT_NE(Item(0, testres::kSubMenuPosition)->menu(), nullptr);
        EXPECT_TRUE(Item(0, testres::kRuledPosition)->shortcut().isEmpty()) << "keys are the key table's alone";
        m_dialog.EndDialog(0);
    });
}

TEST_F(MenusTest, OpeningADropDownAnnouncesItFirst)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        // popup() returns at once, unlike exec(), and the menu signals that it is about to show
        // before that, so the announcement can be checked on the next line.
        DropDown(1)->popup(window.mapToGlobal(QPoint(0, 0)));
        ASSERT_EQ(m_dialog.m_popups.size(), 1u);
        // The dialog is given the model's menu, not the Qt one, so the pointers can be compared
        // directly.
        EXPECT_EQ(m_dialog.m_popups[0].menu, m_dialog.GetMenu()->GetSubMenu(1));
        EXPECT_EQ(m_dialog.m_popups[0].index, 1);
        EXPECT_FALSE(m_dialog.m_popups[0].isSystemMenu);
        DropDown(1)->hide();
        m_dialog.EndDialog(0);
    });
}

TEST_F(MenusTest, OpeningASubMenuAnnouncesItWithItsPosition)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        // The submenu is opened without its parent drop-down, so exactly one announcement is
        // expected.
        Item(0, testres::kSubMenuPosition)->menu()->popup(window.mapToGlobal(QPoint(0, 0)));
        ASSERT_EQ(m_dialog.m_popups.size(), 1u);
        EXPECT_EQ(m_dialog.m_popups[0].menu, m_dialog.GetMenu()->GetSubMenu(0)->GetSubMenu(testres::kSubMenuPosition));
        // The index is the submenu's position in its parent menu, not in the menu bar.
        EXPECT_EQ(m_dialog.m_popups[0].index, testres::kSubMenuPosition);
        m_dialog.EndDialog(0);
    });
}

TEST_F(MenusTest, ItemsFollowTheModel)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        platform::Menu* test = m_dialog.GetMenu()->GetSubMenu(0);
        test->EnableMenuItem(testres::kCommandOnlyPosition, false);
        // The change must show at once, without the drop-down being opened in between.
        EXPECT_FALSE(Item(0, testres::kCommandOnlyPosition)->isEnabled());
        test->EnableMenuItem(testres::kCommandOnlyPosition, true);
        EXPECT_TRUE(Item(0, testres::kCommandOnlyPosition)->isEnabled());
        test->CheckMenuItem(testres::kCommandOnlyPosition, true);
        EXPECT_TRUE(Item(0, testres::kCommandOnlyPosition)->isChecked());
        // Triggering a checkable action makes Qt flip its check mark, which would clear it here.
        // The model still says checked, so the mark has to be put back.
        Item(0, testres::kCommandOnlyPosition)->trigger();
        EXPECT_TRUE(Item(0, testres::kCommandOnlyPosition)->isChecked()) << "the model decides, not Qt's toggle";
        m_dialog.EndDialog(0);
    });
}

TEST_F(MenusTest, ChoosingAnItemSendsItsCommand)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        QMenu* test = DropDown(0);
        test->popup(window.mapToGlobal(QPoint(0, 0)));
        QAction* item = Item(0, testres::kCommandOnlyPosition);
        // A real click needs the menu on screen and laid out, since the position comes from the
        // entry's geometry. The tests that call trigger() skip this mouse path.
        QTest::mouseClick(test, Qt::LeftButton, {}, test->actionGeometry(item).center());
        m_dialog.EndDialog(0);
    });
    EXPECT_EQ(m_dialog.m_commands, std::vector<unsigned>{testres::kCommandOnly});
}

TEST_F(MenusTest, ChosenItemWhoseRuleFailsRunsNothing)
{
    m_dialog.m_ruleHolds = false;
    RunModalWith(m_dialog, [this](QWidget&) {
        // The item is enabled in the menu, but the rule is asked again.
        Item(0, testres::kRuledPosition)->trigger();
        m_dialog.EndDialog(0);
    });
    EXPECT_TRUE(m_dialog.m_commands.empty());
}

TEST_F(MenusTest, HighlightingAnEntryAndClosingTheMenuAreReported)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        QMenu* test = DropDown(0);
        test->popup(window.mapToGlobal(QPoint(0, 0)));
        // The check mark is set before the entry is highlighted, so that the flags reported with
        // it include MF_CHECKED.
        m_dialog.GetMenu()->GetSubMenu(0)->CheckMenuItem(testres::kUnhandledPosition, true);
        test->setActiveAction(Item(0, testres::kUnhandledPosition));
        test->setActiveAction(Item(0, testres::kSubMenuPosition));
        test->hide();
        // Handles events that closing the menu may have left in the queue, so the notice of the
        // closing is recorded before the dialog ends.
        QCoreApplication::processEvents();
        m_dialog.EndDialog(0);
    });
    // An ordinary entry is reported by its command id, a submenu by its position together with
    // MF_POPUP, and the closed menu by 0 with a flag of its own.
    const std::vector<std::pair<unsigned, unsigned>> expected = {
        {testres::kUnhandled, platform::MF_CHECKED},
        {static_cast<unsigned>(testres::kSubMenuPosition), platform::MF_POPUP},
        {0, platform::kMenuClosed},
    };
    EXPECT_EQ(m_dialog.m_selected, expected);
}

void ClosePopup()
{
    // With no popup open this does nothing.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
}

// The window's own system menu.
class SystemMenuTest : public MenusTest {
protected:
    // Opens it as the user does and returns the menu shown.
    QMenu* OpenSystemMenu()
    {
        PressKey(Qt::Key_Space, Qt::AltModifier);
        // Gives null if no popup opened or if it is not a menu, so callers assert the result
        // before using it.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QAction* Entry(QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions()) {
            // Comparing only the start lets callers leave out the rest of a longer text. The
            // ampersand of the mnemonic is part of the text and must be given, as in "Mi&nimize".
            // No match gives null, which the tests also use to show that an entry is absent.
            if (action->text().startsWith(QString::fromLatin1(text)))
                return action;
        }
        return nullptr;
    }
};

TEST_F(SystemMenuTest, AltSpaceOpensItAtTheWindowCornerAfterAnnouncingIt)
{
    RunModalWith(m_dialog, [this](QWidget& window) {
        m_dialog.GetSystemMenu()->AppendSeparator();
        // Entries added to the model before opening must appear in the Qt menu, after the standard
        // ones.
        m_dialog.GetSystemMenu()->AppendItem(0x10, QStringLiteral("&About Test..."));
        QMenu* menu = OpenSystemMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(m_dialog.m_popups.size(), 1u);
        EXPECT_EQ(m_dialog.m_popups[0].menu, m_dialog.GetSystemMenu());
        EXPECT_TRUE(m_dialog.m_popups[0].isSystemMenu);
        // The corner meant is that of the window's client area, which is where mapToGlobal puts
        // the point 0, 0.
        EXPECT_EQ(menu->pos(), window.mapToGlobal(QPoint(0, 0)));
        EXPECT_NE(Entry(*menu, "&Move"), nullptr);
        EXPECT_NE(Entry(*menu, "&Close"), nullptr);
        EXPECT_EQ(Entry(*menu, "Mi&nimize"), nullptr) << "the test dialog has no minimise box";
        EXPECT_EQ(menu->actions().last()->text().toStdString(), "&About Test...");
        menu->hide();
        m_dialog.EndDialog(0);
    });
}

TEST_F(SystemMenuTest, ChosenEntryArrivesAsASystemCommand)
{
    const int result = RunModalWith(m_dialog, [this](QWidget&) {
        m_dialog.GetSystemMenu()->AppendItem(0x10, QStringLiteral("&About Test..."));
        QMenu* menu = OpenSystemMenu();
        ASSERT_NE(menu, nullptr);
        // Choosing an entry closes the menu, which gives the keys back.
        menu->hide();
        // The entry is triggered on a menu that is already hidden, so the QMenu has to outlive its
        // closing.
        Entry(*menu, "&About")->trigger();
        EXPECT_EQ(m_dialog.m_systemCommands, std::vector<unsigned>{0x10});
        EXPECT_FALSE(m_dialog.EndResult());
        // The menu is opened a second time and its pointer fetched again instead of reusing the
        // earlier one.
        menu = OpenSystemMenu();
        ASSERT_NE(menu, nullptr);
        // Close goes through the close request and ends the dialog as cancelled, so this lambda
        // needs no EndDialog.
        Entry(*menu, "&Close")->trigger();
    });
    EXPECT_EQ(m_dialog.m_closeRequests, 1);
    EXPECT_EQ(result, static_cast<int>(platform::IDCANCEL));
}

TEST(SystemMenu, RestoreIsGrayedUnlessTheWindowIsMinimised)
{
    platform::CDialog editor(IDD_PARLENDO_DIALOG);
    ASSERT_TRUE(editor.Create());
    platform::Menu& menu = *editor.GetSystemMenu();
    const std::vector<unsigned> entries = {platform::SC_RESTORE, platform::SC_MOVE, platform::SC_MINIMIZE, 0,
                                           platform::SC_CLOSE};
    ASSERT_EQ(menu.GetMenuItemCount(), static_cast<int>(entries.size()));
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        EXPECT_EQ(menu.GetMenuItemID(position), entries[static_cast<size_t>(position)]) << position;

    platform::SystemMenu::Show(editor);
    EXPECT_FALSE(menu.IsItemEnabled(menu.FindItem(platform::SC_RESTORE)));
    EXPECT_TRUE(menu.IsItemEnabled(menu.FindItem(platform::SC_MINIMIZE)));
    ClosePopup();

    editor.OnSysCommand(platform::SC_MINIMIZE, 0);
    ASSERT_TRUE(editor.GetSafeHwnd()->isMinimized());
    platform::SystemMenu::Show(editor);
    EXPECT_TRUE(menu.IsItemEnabled(menu.FindItem(platform::SC_RESTORE)));
    EXPECT_FALSE(menu.IsItemEnabled(menu.FindItem(platform::SC_MINIMIZE)));
    ClosePopup();

    editor.OnSysCommand(platform::SC_RESTORE, 0);
    EXPECT_FALSE(editor.GetSafeHwnd()->isMinimized());
    editor.DestroyWindow();
    DeletePendingWindows();
}

} // namespace
