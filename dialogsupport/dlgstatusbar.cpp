/*
 * Refreshes the panes on idle, with the parent window as the target asked for their state.
 */
#include "dlgstatusbar.h"

#include "wnd.h"

CDlgStatusBar::~CDlgStatusBar() = default;

void CDlgStatusBar::OnIdleUpdateCmdUI(bool disableIfNoHandler)
{
    if (!IsVisible() || !GetParent())
        return;
    UpdatePanes(*GetParent(), disableIfNoHandler);
}
