#include "dialogexx.h"

#include "cmdui.h"
#include "commandids.h"
#include "menu.h"

using platform::CCmdUI;
using platform::Menu;

CDialogExx::CDialogExx(unsigned templateId, platform::CWnd* parent) : CDialog(templateId, parent) {}

CDialogExx::~CDialogExx() = default;

const platform::HandlerMap& CDialogExx::ClassHandlerMap()
{
    static const platform::HandlerMap map = platform::HandlerMap(&CDialog::ClassHandlerMap())
                                                .Command(platform::IDOK, &CDialogExx::OnOK)
                                                .Command(platform::IDCANCEL, &CDialogExx::OnCancel);
    return map;
}

int CDialogExx::DoModal()
{
    m_modeless = false;
    return CDialog::DoModal();
}

void CDialogExx::OnOK()
{
    if (!m_modeless) {
        CDialog::OnOK();
        return;
    }
    if (UpdateData(true))
        DestroyWindow();
}

void CDialogExx::OnCancel()
{
    if (!m_modeless) {
        CDialog::OnCancel();
        return;
    }
    DestroyWindow();
}

void CDialogExx::PostNcDestroy()
{
    CDialog::PostNcDestroy();
}

void CDialogExx::OnInitMenuPopup(Menu* popup, int index, bool isSystemMenu)
{
    CDialog::OnInitMenuPopup(popup, index, isSystemMenu);
    if (isSystemMenu || !popup)
        return;

    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(state.m_nIndex);
        if (state.m_nID == 0)
            continue;

        if (state.m_nID == Menu::kSubMenuEntry) {
            Menu* subMenu = popup->GetSubMenu(state.m_nIndex);
            if (!subMenu)
                continue;
            const unsigned firstId = subMenu->GetMenuItemID(0);
            if (firstId == 0 || firstId == Menu::kSubMenuEntry)
                continue;
            state.m_nID = firstId;
            state.m_pSubMenu = subMenu;
            state.DoUpdate(this, false);
            state.m_pSubMenu = nullptr;
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, state.m_nID < platform::kFirstSystemCommand);
        }
    }
}
