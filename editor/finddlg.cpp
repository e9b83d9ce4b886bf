/*
 * Asks through a single edit field, which DoDataExchange ties to m_text.
 */
#include "finddlg.h"

#include "dataexchange.h"
#include "resource.h"

CFindDlg::CFindDlg(platform::CWnd* parent) : CDialog(IDD_FIND, parent) {}

bool CFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Typing replaces the text searched last.
    GotoDlgCtrl(IDC_DIALOG_EDIT);
    // By MFC's convention, false says the focus was set here and must not be moved to the default
    // control.
    return false;
}

void CFindDlg::DoDataExchange(platform::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    platform::DDX_Text(pDX, IDC_DIALOG_EDIT, m_text);
}
