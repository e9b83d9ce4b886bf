/*
 * Checks how opening a menu sets the state of its items from the handlers of the dialog and the
 * application. The MenuWalk rows call OnInitMenuPopup on a menu without a window and compare one
 * item before and after. The system menu test passes true as the last argument and expects no
 * change. MenuWalkOnWindow reaches the walk through Qt's popup or a key press, and then looks at
 * the actions shown or the commands recorded.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "exxdialog.h"
#include "menu.h"
#include "resources.h"
#include "winapp.h"
#include "windowtesting.h"

namespace {

// The application object that handles the menu's kAppCommand.
class TestApp : public platform::CWinApp {
public:
    static const platform::HandlerMap& ClassHandlerMap()
    {
        static const platform::HandlerMap map =
            platform::HandlerMap(&CWinApp::ClassHandlerMap()).Command(testres::kAppCommand, &TestApp::OnAppCommand);
        return map;
    }

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    // The body can be empty: that a handler exists is enough for the walk to enable the item.
    void OnAppCommand() {}
};

// One item, its state before the walk and the state expected after it. Where the two differ, the
// walk must have written the state; where they agree, the row shows that the item was left alone
// or set to the same value.
struct WalkRow {
    const char* name;
    int position;
    bool enabledBefore;
    bool ruleHolds;
    bool enabledAfter;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name instead of its
// raw bytes.
void PrintTo(const WalkRow& row, std::ostream* out)
{
    *out << row.name;
}

// The walk over the tests' drop-down, without a window.
class MenuWalk : public testing::TestWithParam<WalkRow> {
protected:
    void SetUp() override { testres::Register(); }
    void TearDown() override { platform::Resources::Reset(); }

    // Never handed to the dialog, yet it must exist during the walk, which finds the handler of
    // kAppCommand through it.
    TestApp m_app;
};

TEST_P(MenuWalk, ItemTakesTheStateItsHandlersGiveIt)
{
    const WalkRow& row = GetParam();
    ExxDialog dialog;
    dialog.SetMenu(platform::LoadMenu(testres::kMenu));
    platform::Menu* dropDown = dialog.GetMenu()->GetSubMenu(0);
    dropDown->EnableMenuItem(row.position, row.enabledBefore);
    dialog.m_ruleHolds = row.ruleHolds;

    dialog.OnInitMenuPopup(dropDown, 0, false);

    EXPECT_EQ(dropDown->IsItemEnabled(row.position), row.enabledAfter);
    EXPECT_TRUE(dialog.m_commands.empty()) << "updating runs no command";
}

// The rule is often set against the expected state, to show that it plays no part. The sub-menu
// entry stays enabled with a failing rule and grayed with a holding one, although the sub-menu's
// first item follows that rule. kDecliningRule goes from grayed to enabled although its update
// handler does nothing, because the item has a command handler.
INSTANTIATE_TEST_SUITE_P(
    TestDropDown, MenuWalk,
    testing::Values(WalkRow{"RuleHolds", testres::kRuledPosition, false, true, true},
                    WalkRow{"RuleFails", testres::kRuledPosition, true, false, false},
                    WalkRow{"CommandHandlerOnly", testres::kCommandOnlyPosition, false, false, true},
                    WalkRow{"NoHandlerAtAll", testres::kUnhandledPosition, true, true, false},
                    WalkRow{"SystemRangeStaysEnabled", testres::kSystemRangePosition, true, true, true},
                    WalkRow{"SystemRangeStaysGrayed", testres::kSystemRangePosition, false, true, false},
                    WalkRow{"SeparatorUntouched", testres::kSeparatorPosition, false, true, false},
                    WalkRow{"RuleThatNeverEnables", testres::kDecliningPosition, false, false, true},
                    WalkRow{"SubMenuEntryStaysEnabled", testres::kSubMenuPosition, true, false, true},
                    WalkRow{"SubMenuEntryStaysGrayed", testres::kSubMenuPosition, false, true, false},
                    WalkRow{"CommandOfTheApplication", testres::kAppCommandPosition, false, true, true}),
    [](const testing::TestParamInfo<WalkRow>& info) { return std::string(info.param.name); });

TEST(MenuWalkOfTheSystemMenu, TouchesNothing)
{
    ExxDialog dialog;
    platform::Menu systemMenu;
    systemMenu.AppendItem(testres::kUnhandled, QStringLiteral("Unhandled"));
    systemMenu.AppendItem(testres::kRuledCommand, QStringLiteral("Ruled"));
    systemMenu.EnableMenuItem(1, true);
    // An ordinary walk would gray both items, the first for want of a handler and the second by
    // this rule.
    dialog.m_ruleHolds = false;

    dialog.OnInitMenuPopup(&systemMenu, 0, true);

    EXPECT_TRUE(systemMenu.IsItemEnabled(0));
    EXPECT_TRUE(systemMenu.IsItemEnabled(1));
}

// The same walk on the real window, started by Qt's menus and keys.
class MenuWalkOnWindow : public WindowTest {
protected:
    void SetUp() override { testres::Register(); }

    // Call it only while the window is open, as the menu bar is looked up in the window.
    QMenu* TestDropDown() const { return m_dialog.GetSafeHwnd()->findChild<QMenuBar*>()->actions().value(0)->menu(); }

    // Declared before m_dialog, so it is destroyed after it.
    TestApp m_app;
    ExxDialog m_dialog;
};

TEST_F(MenuWalkOnWindow, OpeningTheDropDownGraysWhatItsRulesSay)
{
    m_dialog.m_ruleHolds = false;
    RunModalWith(m_dialog, [this](QWidget& window) {
        QMenu* dropDown = TestDropDown();
        // popup() returns at once, unlike exec(), and the menu announces itself before it shows,
        // so the states can be checked right away.
        dropDown->popup(window.mapToGlobal(QPoint(0, 0)));
        const QList<QAction*> items = dropDown->actions();
        EXPECT_FALSE(items[testres::kRuledPosition]->isEnabled());
        EXPECT_TRUE(items[testres::kCommandOnlyPosition]->isEnabled());
        EXPECT_FALSE(items[testres::kUnhandledPosition]->isEnabled());
        EXPECT_TRUE(items[testres::kDecliningPosition]->isEnabled());
        EXPECT_TRUE(items[testres::kSubMenuPosition]->isEnabled());
        dropDown->hide();
        m_dialog.EndDialog(0);
    });
}

TEST_F(MenuWalkOnWindow, KeyOfAGrayedCommandSendsNothingAndShowsNothing)
{
    m_dialog.m_ruleHolds = false;
    RunModalWith(m_dialog, [this](QWidget&) {
        PressKey(testres::kRuledKey);
        EXPECT_FALSE(m_dialog.GetMenu()->GetSubMenu(0)->IsItemEnabled(testres::kRuledPosition))
            << "the key announced the drop-down, which grayed the item";
        m_dialog.EndDialog(0);
    });
    EXPECT_TRUE(m_dialog.m_commands.empty());
    EXPECT_TRUE(m_ui.m_messages.empty());
}

TEST_F(MenuWalkOnWindow, KeyOfAnEnabledCommandRunsIt)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        // Both keys go into one run, so the list below checks their order as well.
        PressKey(testres::kRuledKey);
        PressKey(testres::kCommandOnlyKey);
        m_dialog.EndDialog(0);
    });
    EXPECT_EQ(m_dialog.m_commands, (std::vector<unsigned>{testres::kRuledCommand, testres::kCommandOnly}));
}

TEST_F(MenuWalkOnWindow, SystemMenuKeepsItsStates)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        platform::Menu* systemMenu = m_dialog.GetSystemMenu();
        systemMenu->AppendSeparator();
        // No handler of ExxDialog takes this id. In an ordinary menu the walk would gray such an
        // entry.
        systemMenu->AppendItem(0x10, QStringLiteral("&About Test..."));
        PressKey(Qt::Key_Space, Qt::AltModifier);
        // The system menu is found as the popup now open, since the key press returns no menu.
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->actions().last()->isEnabled()) << "an entry without handlers stays enabled";
        shown->hide();
        m_dialog.EndDialog(0);
    });
}

} // namespace
