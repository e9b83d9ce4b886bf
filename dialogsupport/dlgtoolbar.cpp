/*
 * Idle updates either ask the parent's handlers or, when forced states exist, set just the listed
 * buttons.
 */
#include "dlgtoolbar.h"

#include "wnd.h"

CDlgToolBar::~CDlgToolBar() = default;

void CDlgToolBar::OnIdleUpdateCmdUI(bool disableIfNoHandler)
{
    if (!IsVisible() || !GetParent())
        return;
    if (m_forcedStates.empty()) {
        UpdateButtons(*GetParent(), disableIfNoHandler);
        return;
    }
    // 0x10000 has zero low bits, so it disables its button.
    for (const auto& [id, state] : m_forcedStates)
        EnableButton(CommandToIndex(static_cast<unsigned>(id)), (state & 0xFFFF) != 0);
}
