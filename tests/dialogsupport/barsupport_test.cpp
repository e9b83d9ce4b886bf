/*
 * Checks how a dialog picks prompts for menu entries and tools, and how it keeps its status bar,
 * tool bar and View menu in step with its state. Most tests call the message handlers directly and
 * read the result back, so no real menu or pointer is needed. A string resource holds the status
 * bar prompt before its line break and the tip after it. These strings sit in a table shared by
 * the tests, so those that fill it without the bars fixture reset it at the end.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "commandids.h"
#include "controls.h"
#include "exxdialog.h"
#include "lockkeys.h"
#include "menu.h"
#include "menuflags.h"
#include "resources.h"
#include "tooltiprequest.h"
#include "windowtesting.h"

namespace {

// One highlighted menu entry: `id` and `flags` are passed to OnMenuSelect, and `prompt` is the id
// the dialog must track afterwards.
struct PromptRow {
    const char* name;
    unsigned id;
    unsigned flags;
    unsigned prompt;
};

void PrintTo(const PromptRow& row, std::ostream* out)
{
    *out << row.name;
}

class MenuSelectPrompt : public testing::TestWithParam<PromptRow> {};

TEST_P(MenuSelectPrompt, TracksThePromptOfTheHighlightedEntry)
{
    ExxDialog dialog;
    dialog.OnMenuSelect(GetParam().id, GetParam().flags, nullptr);
    EXPECT_EQ(dialog.TrackingId(), GetParam().prompt);
}

// Separators, submenus and menu breaks track 0, while grayed and checked commands keep their own
// id. System commands share one prompt per sixteen ids, 61184 + (id - 61440) / 16: 61455 gives
// 61184, 61456 gives 61185 and 61935 gives 61184 + 30 = 61214. From 61936 on that would pass the
// last prompt, so the id stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Flags, MenuSelectPrompt,
    testing::Values(PromptRow{"MenuClosed", 0, platform::kMenuClosed, platform::AFX_IDS_IDLEMESSAGE},
                    PromptRow{"NoId", 0, 0, 0}, PromptRow{"Separator", 40001, platform::MF_SEPARATOR, 0},
                    PromptRow{"SubMenuEntry", 3, platform::MF_POPUP, 0},
                    PromptRow{"MenuBreak", 40001, platform::MF_MENUBREAK, 0},
                    PromptRow{"MenuBarBreak", 40001, platform::MF_MENUBARBREAK, 0},
                    PromptRow{"GrayedCommand", 40001, platform::MF_GRAYED | platform::MF_DISABLED, 40001},
                    PromptRow{"CheckedCommand", 40001, platform::MF_CHECKED, 40001},
                    PromptRow{"LastOrdinaryCommand", 61439, 0, 61439},
                    PromptRow{"FirstSystemCommand", 61440, platform::MF_SYSMENU, 61184},
                    PromptRow{"SameSixteen", 61455, platform::MF_SYSMENU, 61184},
                    PromptRow{"NextSixteen", 61456, platform::MF_SYSMENU, 61185},
                    PromptRow{"Close", platform::SC_CLOSE, platform::MF_SYSMENU, 61190},
                    PromptRow{"LastSystemCommandWithPrompt", 61935, platform::MF_SYSMENU, 61214},
                    PromptRow{"BeyondTheSystemPrompts", 61936, platform::MF_SYSMENU, 61936}),
    [](const testing::TestParamInfo<PromptRow>& info) { return std::string(info.param.name); });

// Each call hands back the id set by the one before, starting from 0. Popping returns 40002 and
// clears both the tracked and the last shown id.
TEST(MessageString, ReturnsTheIdShownBeforeAndTracksTheNewOne)
{
    ExxDialog dialog;
    EXPECT_EQ(dialog.OnSetMessageString(40001), 0u);
    EXPECT_EQ(dialog.OnSetMessageString(40002), 40001u);
    EXPECT_EQ(dialog.OnPopMessageString(0), 40002u);
    EXPECT_EQ(dialog.TrackingId(), 0u);
    EXPECT_EQ(dialog.LastMessageId(), 0u);
}

TEST(MessageString, MenuClosingShowsTheIdleTextAtOnce)
{
    ExxDialog dialog;
    dialog.OnSetMessageString(40001);
    // No idle kick follows, so the last message id can only have changed within this call.
    dialog.OnMenuSelect(0, platform::kMenuClosed, nullptr);
    EXPECT_EQ(dialog.LastMessageId(), platform::AFX_IDS_IDLEMESSAGE);
}

// The buffer takes 80 UTF-16 units. Of the 100 characters in the tip 79 are kept, and index 79
// holds the terminator.
TEST(ToolTip, IsCutToTheRequestBufferWithItsTerminator)
{
    const std::string tip(100, 'x');
    static const std::string text = "Prompt\n" + tip;
    static const res::StringResource command{40030, text.c_str()};
    platform::Resources::Strings().Put(command);

    ExxDialog dialog;
    platform::ToolTipRequest request;
    request.toolId = 40030;
    EXPECT_TRUE(dialog.OnToolTipText(request));
    // Building the string from a bare pointer stops at the first terminator, so this checks the
    // length as well as the text.
    EXPECT_EQ(std::u16string(request.text.data()), std::u16string(79, u'x'));
    EXPECT_EQ(request.text[79], u'\0');
    EXPECT_TRUE(dialog.TipPromptShown());
    platform::Resources::Reset();
}

TEST(ToolTip, ToolNamedByItsWindowIsLookedUpByTheLow16BitsOfItsId)
{
    static const res::StringResource command{40031, "Prompt\nTip"};
    platform::Resources::Strings().Put(command);
    QWidget tool;
    // 0x10000 + 40031 is 105567, which has no string of its own; its low 16 bits give 40031, the
    // id registered above.
    tool.setProperty(platform::kControlIdProperty, 0x10000 + 40031);

    ExxDialog dialog;
    platform::ToolTipRequest request;
    request.tool = &tool;
    dialog.OnToolTipText(request);
    EXPECT_EQ(std::u16string(request.text.data()), u"Tip");
    platform::Resources::Reset();
}

// Covers three ways to have no tip: id 0, the status bar command, which gets none although its
// string has one, and 40099, for which no string was put. The request still counts as handled, and
// no prompt is shown.
TEST(ToolTip, ToolsWithoutTipsGetAnEmptyText)
{
    static const res::StringResource statusBarCommand{platform::ID_VIEW_STATUS_BAR, "Prompt\nTip"};
    platform::Resources::Strings().Put(statusBarCommand);
    ExxDialog dialog;
    for (unsigned id : {0u, platform::ID_VIEW_STATUS_BAR, 40099u}) {
        platform::ToolTipRequest request;
        // A filler, so that the check proves the handler wrote the terminator and did not just
        // find an empty buffer.
        request.text[0] = u'?';
        request.toolId = id;
        EXPECT_TRUE(dialog.OnToolTipText(request)) << id;
        EXPECT_EQ(request.text[0], u'\0') << id;
    }
    EXPECT_FALSE(dialog.TipPromptShown());
    platform::Resources::Reset();
}

// With the bars a dialog could switch on.
class BarsTest : public WindowTest {
protected:
    void SetUp() override
    {
        testres::Register();
        // Set before Create(), so that the window is built with its bars.
        m_dialog.m_withBars = true;
        ASSERT_TRUE(m_dialog.Create());
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        WindowTest::TearDown();
    }

    void PutString(const res::StringResource& resource) { platform::Resources::Strings().Put(resource); }

    ExxDialog m_dialog;
};

// A string with a line break shows the part before it, and one without a break empties the bar. An
// id with no string leaves the old text standing, except the idle message, which then empties the
// bar, as does id 0.
TEST_F(BarsTest, StatusBarShowsPromptsOnlyFromStringsWithALineBreak)
{
    static const res::StringResource withBreak{40020, "Opens the file\nOpen"};
    static const res::StringResource withoutBreak{40021, "Just a text"};
    static const res::StringResource idle{platform::AFX_IDS_IDLEMESSAGE, "Ready"};
    PutString(withBreak);
    PutString(withoutBreak);
    CDlgStatusBar& bar = m_dialog.StatusBar();

    m_dialog.OnSetMessageString(40020);
    EXPECT_EQ(bar.MessageText().toStdString(), "Opens the file");
    m_dialog.OnSetMessageString(40022);
    EXPECT_EQ(bar.MessageText().toStdString(), "Opens the file") << "a missing string changes nothing";
    m_dialog.OnSetMessageString(40021);
    EXPECT_EQ(bar.MessageText().toStdString(), "");
    // Puts a text back first, so that the empty one checked next must come from the idle message
    // and not from the step before.
    m_dialog.OnSetMessageString(40020);
    m_dialog.OnSetMessageString(platform::AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.MessageText().toStdString(), "") << "no idle string gives an empty text";
    PutString(idle);
    m_dialog.OnSetMessageString(platform::AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.MessageText().toStdString(), "Ready");
    m_dialog.OnSetMessageString(40020);
    m_dialog.OnSetMessageString(0);
    EXPECT_EQ(bar.MessageText().toStdString(), "");
}

TEST_F(BarsTest, MouseMoveAfterATipBringsBackTheIdleText)
{
    static const res::StringResource command{40040, "Does it\nTip"};
    static const res::StringResource idle{platform::AFX_IDS_IDLEMESSAGE, "Ready"};
    PutString(command);
    PutString(idle);
    platform::ToolTipRequest request;
    request.toolId = 40040;
    // Asking for the tip also puts the prompt part of the string in the status bar.
    m_dialog.OnToolTipText(request);
    EXPECT_EQ(m_dialog.StatusBar().MessageText().toStdString(), "Does it");

    // The move goes to the widget that holds the controls, not to a control. sendEvent delivers it
    // before returning, so the text can be checked at once.
    QWidget* client = m_dialog.GetDlgItem(testres::kNameEdit)->parentWidget();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), client->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    EXPECT_EQ(m_dialog.StatusBar().MessageText().toStdString(), "Ready");
    EXPECT_FALSE(m_dialog.TipPromptShown());
}

// Item 0 of the View menu stands for the tool bar and item 1 for the status bar. Check marks are
// brought up to date by OnInitMenuPopup, so it is called again after each toggle before they are
// read.
TEST_F(BarsTest, ViewTogglesHideAndShowTheBarsWithTheirCheckMarks)
{
    platform::Menu* view = m_dialog.GetMenu()->GetSubMenu(1);
    QWidget* window = m_dialog.GetSafeHwnd();
    m_dialog.OnInitMenuPopup(view, 1, false);
    EXPECT_TRUE(view->IsItemChecked(0));
    EXPECT_TRUE(view->IsItemChecked(1));
    EXPECT_TRUE(view->IsItemEnabled(1));

    const int withBars = window->sizeHint().height();
    m_dialog.OnCommand(platform::ID_VIEW_STATUS_BAR, false);
    m_dialog.OnCommand(platform::ID_VIEW_TOOLBAR, false);
    EXPECT_FALSE(m_dialog.StatusBar().IsVisible());
    EXPECT_FALSE(m_dialog.ToolBar().IsVisible());
    EXPECT_LT(window->sizeHint().height(), withBars) << "the window gives the bars' room back";
    m_dialog.OnInitMenuPopup(view, 1, false);
    EXPECT_FALSE(view->IsItemChecked(0));
    EXPECT_FALSE(view->IsItemChecked(1));

    m_dialog.OnCommand(platform::ID_VIEW_STATUS_BAR, false);
    EXPECT_TRUE(m_dialog.StatusBar().IsVisible());
    m_dialog.OnInitMenuPopup(view, 1, false);
    EXPECT_TRUE(view->IsItemChecked(1));
}

// The button of kRuledCommand follows m_ruleHolds at the next idle kick. The other command has no
// such rule, so its button stays enabled while the rule fails.
TEST_F(BarsTest, IdleKicksBringTheToolBarButtonsInLineWithTheirRules)
{
    CDlgToolBar& bar = m_dialog.ToolBar();
    const int ruled = bar.CommandToIndex(testres::kRuledCommand);
    const int commandOnly = bar.CommandToIndex(testres::kCommandOnly);
    m_dialog.m_ruleHolds = false;
    m_dialog.OnKickIdle(0);
    EXPECT_FALSE(bar.IsButtonEnabled(ruled));
    EXPECT_TRUE(bar.IsButtonEnabled(commandOnly));

    m_dialog.m_ruleHolds = true;
    m_dialog.OnKickIdle(0);
    EXPECT_TRUE(bar.IsButtonEnabled(ruled));
}

// A forced state for one command is enough to keep the rules from being applied: the ruled button
// has no entry of its own, yet stays enabled although its rule fails.
TEST_F(BarsTest, ForcedStatesOverrideTheRules)
{
    CDlgToolBar& bar = m_dialog.ToolBar();
    bar.m_forcedStates[static_cast<int>(testres::kCommandOnly)] = 0x10000; // low 16 bits clear: disabled
    m_dialog.m_ruleHolds = false;
    m_dialog.OnKickIdle(0);
    EXPECT_FALSE(bar.IsButtonEnabled(bar.CommandToIndex(testres::kCommandOnly)));
    EXPECT_TRUE(bar.IsButtonEnabled(bar.CommandToIndex(testres::kRuledCommand))) << "the rules were not asked";
}

// The lock keys depend on the machine running the test, so each pane is compared with the current
// key state and not with a fixed value.
TEST_F(BarsTest, KeyIndicatorPanesShowTheLockKeys)
{
    m_dialog.OnKickIdle(0);
    CDlgStatusBar& bar = m_dialog.StatusBar();
    ASSERT_EQ(bar.PaneCount(), 3);
    EXPECT_EQ(bar.IsPaneEnabled(0), platform::IsLockKeyOn(platform::LockKey::CapsLock));
    EXPECT_EQ(bar.IsPaneEnabled(1), platform::IsLockKeyOn(platform::LockKey::NumLock));
    EXPECT_EQ(bar.IsPaneEnabled(2), platform::IsLockKeyOn(platform::LockKey::ScrollLock));
}

// The failing rule would disable the button if the bar were visible. While hidden, it keeps the
// enabled state it had before the kick.
TEST_F(BarsTest, HiddenBarsAreNotUpdated)
{
    CDlgToolBar& bar = m_dialog.ToolBar();
    m_dialog.OnCommand(platform::ID_VIEW_TOOLBAR, false);
    m_dialog.m_ruleHolds = false;
    m_dialog.OnKickIdle(0);
    EXPECT_TRUE(bar.IsButtonEnabled(bar.CommandToIndex(testres::kRuledCommand)));
}

} // namespace
