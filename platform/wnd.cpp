/*
 * Gives a window its default behaviour. A command is checked and sent along the OnCmdMsg route,
 * system commands act on the attached Qt widget, and the event hooks do nothing or answer false
 * until a subclass overrides them. A close from the system menu goes through RequestClose to the
 * virtual OnClose, not straight to the widget.
 */
#include "wnd.h"

#include <QIcon>
#include <QWidget>
#include <QWindow>

#include "cmdui.h"
#include "commandids.h"
#include "memoryshortage.h"
#include "menu.h"

namespace platform {

CWnd::~CWnd() = default;

bool CWnd::OnCommand(unsigned id, bool fromControl)
{
    if (id == 0)
        return false;
    if (!fromControl) {
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CmdRequest::Update, &state);
        // True tells the caller the command is dealt with, though nothing ran: its update handler
        // disabled it.
        if (!state.m_bEnabled)
            return true;
    }
    return OnCmdMsg(id, CmdRequest::Command, nullptr);
}

bool CWnd::PreTranslateMessage(const KeyMessage&)
{
    return false;
}

void CWnd::OnInitMenuPopup(Menu*, int, bool) {}

void CWnd::OnSysCommand(unsigned id, long)
{
    // The window system's own commands; the others are the program's.
    switch (id & kSystemCommandMask) {
    case SC_CLOSE:
        RequestClose();
        break;
    case SC_MINIMIZE:
        if (m_window)
            m_window->showMinimized();
        break;
    case SC_RESTORE:
        if (m_window)
            m_window->showNormal();
        break;
    case SC_MOVE:
        // Only a window manager that supports it lets a program start a move.
        if (m_window && m_window->windowHandle())
            m_window->windowHandle()->startSystemMove();
        break;
    default:
        break;
    }
}

void CWnd::OnClose() {}

void CWnd::RequestClose()
{
    // The base OnClose is empty, so a window without its own override stays open.
    CompleteOrReport([this] { OnClose(); }, [this] { OnMemoryShortage(SC_CLOSE); });
}

void CWnd::OnMenuSelect(unsigned, unsigned, Menu*) {}

void CWnd::OnEnterIdle(IdleReason, CWnd*) {}

bool CWnd::OnKickIdle(int)
{
    return false;
}

void CWnd::OnMouseMove() {}

bool CWnd::OnToolTipText(ToolTipRequest&)
{
    return false;
}

void CWnd::SetIcon(const QIcon& icon, bool)
{
    if (m_window)
        m_window->setWindowIcon(icon);
}

void CWnd::SetMenu(std::unique_ptr<Menu> menu)
{
    m_menu = std::move(menu);
}

void CWnd::SetSystemMenu(std::unique_ptr<Menu> menu)
{
    m_systemMenu = std::move(menu);
}

} // namespace platform
