#include "parlendoapp.h"

#include "aboutdlg.h"
#include "parlendodlg.h"
#include "qtuserinterface.h"
#include "resource.h"

const platform::HandlerMap& CParlendoApp::ClassHandlerMap()
{
    static const platform::HandlerMap map =
        platform::HandlerMap(&CWinApp::ClassHandlerMap()).Command(ID_HELP_ABOUT, &CParlendoApp::OnAppAbout);
    return map;
}

bool CParlendoApp::InitInstance()
{
    platform::InitCommonControls();
    CWinApp::InitInstance();
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));

    CParlendoDlg editor(nullptr);
    m_pMainWnd = &editor;
    editor.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

void CParlendoApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
