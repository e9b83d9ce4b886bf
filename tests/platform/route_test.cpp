/*
 * Sends command ids straight into CDialog::OnCommand and checks which object on the route runs
 * them, the owner window or the application object behind it. The dialogs are never handed the
 * application; a TestApp only has to exist before the command is sent. No window is created and no
 * event loop runs, because a handler is called during OnCommand itself. Each handler leaves a
 * record, which shows who ran and how often.
 */
#include <vector>

#include <gtest/gtest.h>

#include "cmdui.h"
#include "commandids.h"
#include "dialog.h"
#include "winapp.h"

namespace {

constexpr unsigned kRoutedCommand = 40100;
constexpr unsigned kBelowRoutedRange = 30000;
constexpr unsigned kSystemRangeCommand = 61500;
constexpr unsigned kOwnerCommand = 40101;

// Handles one command of each range, as the end of every route.
class TestApp : public platform::CWinApp {
public:
    static const platform::HandlerMap& ClassHandlerMap()
    {
        // Built once, on the first call, and chained to the CWinApp map, so that ids not listed
        // here can still be found in the base class.
        static const platform::HandlerMap map = platform::HandlerMap(&CWinApp::ClassHandlerMap())
                                                    .Command(kRoutedCommand, &TestApp::OnRouted)
                                                    .Command(kBelowRoutedRange, &TestApp::OnBelow)
                                                    .Command(kSystemRangeCommand, &TestApp::OnSystemRange)
                                                    .Command(kOwnerCommand, &TestApp::OnOwnerCommand);
        return map;
    }

    std::vector<unsigned> m_commands;

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    void OnRouted() { m_commands.push_back(kRoutedCommand); }
    void OnBelow() { m_commands.push_back(kBelowRoutedRange); }
    void OnSystemRange() { m_commands.push_back(kSystemRangeCommand); }
    void OnOwnerCommand() { m_commands.push_back(kOwnerCommand); }
};

// An owner window that handles one command before the application can.
class Owner : public platform::CWnd {
public:
    static const platform::HandlerMap& ClassHandlerMap()
    {
        static const platform::HandlerMap map =
            platform::HandlerMap(&CWnd::ClassHandlerMap()).Command(kOwnerCommand, &Owner::OnOwnerCommand);
        return map;
    }
    int m_ran = 0;

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    void OnOwnerCommand() { ++m_ran; }
};

TEST(CommandRoute, UnhandledCommandReachesTheApplicationObject)
{
    TestApp app;
    platform::CDialog dialog(0);
    EXPECT_TRUE(dialog.OnCommand(kRoutedCommand, false));
    EXPECT_EQ(app.m_commands, std::vector<unsigned>{kRoutedCommand});
}

TEST(CommandRoute, IdsOutsideTheRoutedRangeStayWithTheWindow)
{
    TestApp app;
    platform::CDialog dialog(0);
    // TestApp has handlers for 30000 and 61500, so a false result means that the route stopped
    // before the application, not that a handler was lacking.
    EXPECT_FALSE(dialog.OnCommand(kBelowRoutedRange, false));
    EXPECT_FALSE(dialog.OnCommand(kSystemRangeCommand, false));
    EXPECT_TRUE(app.m_commands.empty());
}

TEST(CommandRoute, OwnerComesBeforeTheApplication)
{
    TestApp app;
    Owner owner;
    platform::CDialog dialog(0, &owner);
    // TestApp handles 40101 too; its empty list shows that the owner's handler ended the route.
    EXPECT_TRUE(dialog.OnCommand(kOwnerCommand, false));
    EXPECT_EQ(owner.m_ran, 1);
    EXPECT_TRUE(app.m_commands.empty());
}

TEST(CommandRoute, ProbeFindsTheApplicationsHandler)
{
    TestApp app;
    platform::CDialog dialog(0);
    platform::CCmdUI state;
    state.m_nID = kRoutedCommand;
    // TestApp registers a command handler for this id but no update handler, so the state has to
    // be settled without one.
    state.DoUpdate(&dialog, true);
    EXPECT_TRUE(state.m_bEnableChanged);
    EXPECT_TRUE(app.m_commands.empty()) << "a probe runs nothing";
}

} // namespace
