#include "wnd.h"

#include <QWidget>

#include "cmdui.h"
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

void CWnd::OnSysCommand(unsigned, long) {}

void CWnd::OnClose() {}

void CWnd::SetMenu(std::unique_ptr<Menu> menu)
{
    m_menu = std::move(menu);
}

void CWnd::SetSystemMenu(std::unique_ptr<Menu> menu)
{
    m_systemMenu = std::move(menu);
}

} // namespace platform
