#include "dialog.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "commandids.h"
#include "controls.h"
#include "dataexchange.h"
#include "dialogkeyboard.h"
#include "dialogwindow.h"
#include "textfield.h"
#include "userinterface.h"
#include "winapp.h"

namespace platform {

CDialog::CDialog(unsigned templateId, CWnd* parent) : CWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog()
{
    // The window may outlive the object by a moment; it must not reach back.
    if (auto* window = qobject_cast<DialogWindow*>(GetSafeHwnd())) {
        window->Orphan();
        window->hide();
        window->deleteLater();
    }
}

const HandlerMap& CDialog::ClassHandlerMap()
{
    static const HandlerMap map =
        HandlerMap(&CWnd::ClassHandlerMap()).Command(IDOK, &CDialog::OnOK).Command(IDCANCEL, &CDialog::OnCancel);
    return map;
}

int CDialog::DoModal()
{
    return Ui().RunModal(*this);
}

bool CDialog::Create()
{
    DialogWindow* window = DialogWindow::Create(*this, DialogWindow::OwnerFor(*this));
    if (!window)
        return false;
    window->InitialiseDialog();
    window->show();
    return true;
}

void CDialog::EndDialog(int result)
{
    // Stored before done(), so the result is already in place for code that closing the window
    // sets off. Without a window this is all that marks the end of the run.
    m_endResult = result;
    if (auto* window = qobject_cast<QDialog*>(GetSafeHwnd()))
        window->done(result);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    // Only a failed field is turned into false; other exceptions pass through to the caller.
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
    auto* window = qobject_cast<DialogWindow*>(GetSafeHwnd());
    if (!window)
        return false;
    window->Release();
    window->hide();
    // Later, since this may run inside one of the window's own handlers.
    window->deleteLater();
    // Must come last: an override may delete this object, so no member may be touched after it.
    PostNcDestroy();
    return true;
}

bool CDialog::PreTranslateMessage(const KeyMessage& message)
{
    return HandleDialogKey(*this, message);
}

void CDialog::OnClose()
{
    // A dialog's close box is its Cancel.
    OnCommand(IDCANCEL, true);
}

TextField& CDialog::ControlField(int id)
{
    // An attached member takes precedence over a field of the dialog's own.
    if (auto attached = m_attached.find(id); attached != m_attached.end())
        return *attached->second;
    // The first request for an id creates its field, so an unknown id yields an empty text instead
    // of an error. The field keeps its address until AttachField erases it.
    auto& own = m_ownFields[id];
    if (!own)
        own = std::make_unique<TextField>();
    return *own;
}

void CDialog::AttachField(int id, TextField& field)
{
    m_attached[id] = &field;
    // Destroys the dialog's own field for this id; a reference got earlier from ControlField must
    // not be used any more.
    m_ownFields.erase(id);
    if (QWidget* control = GetDlgItem(id))
        field.Bind(control);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    QWidget* window = GetSafeHwnd();
    if (!window)
        return nullptr;
    // Searches descendants at every depth. Widgets that carry no id read as 0, so an id of 0 finds
    // the first of those, not a control.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (ControlId(*child) == id)
            return child;
    }
    return nullptr;
}

void CDialog::GotoDlgCtrl(int id)
{
    QWidget* control = GetDlgItem(id);
    if (!control) {
        // Also taken when a window exists but has no such control; the focus then stays put, and
        // the remembered id is read only while there is no window.
        m_headlessFocus = id;
        return;
    }
    FocusControl(control);
}

std::optional<int> CDialog::FocusedControlId() const
{
    if (!GetSafeHwnd())
        return m_headlessFocus;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return std::nullopt;
    // A widget is not its own ancestor, so focus on the dialog window itself also gives 0.
    if (!GetSafeHwnd()->isAncestorOf(focus))
        return 0;
    return ControlId(*focus);
}

bool CDialog::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI* state)
{
    if (CWnd::OnCmdMsg(id, request, state))
        return true;
    // Ids from 0x8000 to 0xEFFF go on to the parent and then the application. IDOK, which is 1,
    // stops here, so a dialog's OK can't set off its parent's.
    if (id < kFirstRoutedCommand || id >= kFirstSystemCommand)
        return false;
    if (m_pParentWnd && m_pParentWnd->OnCmdMsg(id, request, state))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, request, state);
}

} // namespace platform
