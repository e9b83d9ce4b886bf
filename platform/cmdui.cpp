/*
 * Asks the handlers along a target's route for the state of one command and applies the answer to
 * the menu item at m_nIndex, if a menu is bound.
 */
#include "cmdui.h"

#include "cmdtarget.h"
#include "menu.h"

namespace platform {

void CCmdUI::Enable(bool enable)
{
    if (m_pSubMenu)
        return;
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, enable);
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pSubMenu || !m_pMenu)
        return;
    m_pMenu->CheckMenuItem(m_nIndex, check != 0);
}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    // Ids of 0 or with the low 16 bits all set, such as 0xFFFFFFFF, are not routed at all.
    if (m_nID == 0 || (m_nID & 0xFFFFu) == 0xFFFFu)
        return;

    m_bEnableChanged = false;
    target->OnCmdMsg(m_nID, CmdRequest::Update, this);

    // SetCheck leaves the flag alone, so a handler that only checks the item still gets this
    // default.
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(target->OnCmdMsg(m_nID, CmdRequest::Probe, nullptr));
}

void CTestCmdUI::Enable(bool enable)
{
    m_bEnabled = enable;
    m_bEnableChanged = true;
}

} // namespace platform
