#include "dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "commandids.h"
#include "dataexchange.h"
#include "textfield.h"
#include "userinterface.h"
#include "winapp.h"

namespace platform {

namespace {
// The control id a widget built from a template carries.
constexpr const char* kControlIdProperty = "controlId";
} // namespace

CDialog::CDialog(unsigned templateId, CWnd* parent) : CWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog() = default;

const HandlerMap& CDialog::ClassHandlerMap()
{
    static const HandlerMap map = HandlerMap(&CWnd::ClassHandlerMap())
                                      .Command(IDOK, &CDialog::OnOK)
                                      .Command(IDCANCEL, &CDialog::OnCancel);
    return map;
}

int CDialog::DoModal()
{
    return Ui().RunModal(*this);
}

void CDialog::EndDialog(int result)
{
    m_endResult = result;
    if (auto* window = qobject_cast<QDialog*>(GetSafeHwnd()))
        window->done(result);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(*this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailed&) {
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(static_cast<int>(IDOK));
}

void CDialog::OnCancel()
{
    EndDialog(static_cast<int>(IDCANCEL));
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::PostNcDestroy() {}

bool CDialog::DestroyWindow()
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return false;
    Detach();
    window->deleteLater();
    PostNcDestroy();
    return true;
}

void CDialog::OnClose()
{
    // A dialog's close box is its Cancel.
    OnCommand(IDCANCEL, true);
}

TextField& CDialog::ControlField(int id)
{
    if (auto attached = m_attached.find(id); attached != m_attached.end())
        return *attached->second;
    auto& own = m_ownFields[id];
    if (!own)
        own = std::make_unique<TextField>();
    return *own;
}

void CDialog::AttachField(int id, TextField& field)
{
    m_attached[id] = &field;
    m_ownFields.erase(id);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    }
    return nullptr;
}

void CDialog::GotoDlgCtrl(int id)
{
    QWidget* control = GetDlgItem(id);
    if (!control) {
        m_headlessFocus = id;
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->selectAll();
}

std::optional<int> CDialog::FocusedControlId() const
{
    if (!GetSafeHwnd())
        return m_headlessFocus;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return std::nullopt;
    if (!GetSafeHwnd()->isAncestorOf(focus))
        return 0;
    return focus->property(kControlIdProperty).toInt();
}

bool CDialog::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI* state)
{
    if (CWnd::OnCmdMsg(id, request, state))
        return true;
    if (id < kFirstRoutedCommand || id >= kFirstSystemCommand)
        return false;
    if (m_pParentWnd && m_pParentWnd->OnCmdMsg(id, request, state))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, request, state);
}

} // namespace platform
