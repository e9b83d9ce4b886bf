/*
 * Keeps the pointer to the current application object and turns message box calls into requests
 * for the installed user interface. AfxMessageBox adds a default icon, the program's name and the
 * main window as owner, while PlainMessageBox passes on what it is given. Both go through
 * MakeRequest, which splits the type value into buttons and icon.
 */
#include "winapp.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "commandids.h"
#include "userinterface.h"

namespace platform {

namespace {

CWinApp* g_app = nullptr;

constexpr unsigned kButtonsMask = 0xF;
constexpr unsigned kIconMask = 0xF0;

MessageBoxRequest MakeRequest(const QString& text, const QString& caption, unsigned type)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = (type & kButtonsMask) == MB_YESNO ? MessageButtons::YesNo : MessageButtons::Ok;
    // Compares the whole masked value, since the icons are not single bits: 0x30 for a warning
    // contains the 0x20 of a question.
    switch (type & kIconMask) {
    case MB_ICONQUESTION:
        request.icon = MessageIcon::Question;
        break;
    case MB_ICONWARNING:
        request.icon = MessageIcon::Warning;
        break;
    default:
        request.icon = MessageIcon::None;
        break;
    }
    return request;
}

} // namespace

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // A newer object may have taken the place, and its pointer must stay.
    if (g_app == this)
        g_app = nullptr;
}

bool CWinApp::InitInstance()
{
    return true;
}

void CWinApp::OnHelp() {}

const HandlerMap& CWinApp::ClassHandlerMap()
{
    static const HandlerMap map = HandlerMap(&CCmdTarget::ClassHandlerMap()).Command(ID_HELP, &CWinApp::OnHelp);
    return map;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

QString AfxGetAppName()
{
    // applicationFilePath needs an application instance; before there is one, the link in /proc
    // gives the path.
    const QString executable = QCoreApplication::instance()
                                   ? QCoreApplication::applicationFilePath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(executable).completeBaseName();
}

int AfxMessageBox(const QString& text, unsigned type, const QString& informativeText)
{
    // A plain MB_YESNO, 0x4, has no icon bits and becomes 0x24; a type that names an icon stays
    // unchanged.
    if ((type & kIconMask) == 0)
        type |= (type & kButtonsMask) == MB_YESNO ? MB_ICONQUESTION : MB_ICONWARNING;
    CWinApp* app = AfxGetApp();
    MessageBoxRequest request = MakeRequest(text, AfxGetAppName(), type);
    request.informativeText = informativeText;
    return Ui().ShowMessageBox(request, app ? app->m_pMainWnd : nullptr);
}

int PlainMessageBox(CWnd* owner, const QString& text, const QString& caption, unsigned type)
{
    return Ui().ShowMessageBox(MakeRequest(text, caption, type), owner);
}

} // namespace platform
