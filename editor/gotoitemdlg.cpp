/*
 * Shows m_itemId in the edit field and takes the typed number back through the one exchange in
 * DoDataExchange.
 */
#include "gotoitemdlg.h"

#include "dataexchange.h"
#include "resource.h"

CGotoItemDlg::CGotoItemDlg(platform::CWnd* parent) : CDialog(IDD_GOTOITEM, parent) {}

bool CGotoItemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Typing replaces the id shown.
    GotoDlgCtrl(IDC_DIALOG_EDIT);
    // False keeps the focus just set.
    return false;
}

void CGotoItemDlg::DoDataExchange(platform::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    platform::DDX_Text(pDX, IDC_DIALOG_EDIT, m_itemId);
}
