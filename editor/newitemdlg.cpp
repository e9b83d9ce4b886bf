#include "newitemdlg.h"

#include <limits>

#include "accelerators.h"
#include "dataexchange.h"
#include "resource.h"
#include "winapp.h"

CNewItemDlg::CNewItemDlg(platform::CWnd* parent) : CDialog(IDD_NEWITEM, parent) {}

bool CNewItemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hAccel = platform::LoadAccelerators(IDR_NEWITEM_ACCELERATOR);
    if (!m_hAccel)
        platform::PlainMessageBox(this, QStringLiteral("The accelerator table was not loaded"),
                                  platform::AfxGetAppName(), platform::MB_OK);
    // Typing replaces the 0 shown.
    GotoDlgCtrl(IDC_ITEM_ID);
    return false;
}

bool CNewItemDlg::PreTranslateMessage(const platform::KeyMessage& message)
{
    if (platform::TranslateAccelerator(*this, m_hAccel, message))
        return true;
    return CDialog::PreTranslateMessage(message);
}

void CNewItemDlg::DoDataExchange(platform::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    platform::DDX_Text(pDX, IDC_ITEM_ID, m_itemId);
    // Ids are signed: a larger number would become a negative id, which
    // means "no item" everywhere else, so it is refused like any non-number.
    constexpr auto kLargestId = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (pDX->m_bSaveAndValidate && m_itemId > kLargestId) {
        platform::AfxMessageBox(QStringLiteral("Enter a positive integer."),
                                platform::MB_OK | platform::MB_ICONWARNING);
        pDX->Fail();
    }
    platform::DDX_Text(pDX, IDC_NEWITEM_TEXT, m_text);
}
