/*
 * Runs the program as one modal editor. InitInstance prepares the controls and the settings key,
 * builds the editor as a local, connects outside requests to close to it, then blocks in DoModal
 * until it ends. The handler map adds the About command to what the base class handles.
 */
#include "parlendoapp.h"

#include <QGuiApplication>

#include "aboutdlg.h"
#include "parlendodlg.h"
#include "qtuserinterface.h"
#include "resource.h"
#include "terminationsignals.h"
#include "windowcloser.h"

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
    // Being told to end from outside (kill, a closed terminal, logging out)
    // is the close box: unsaved work is asked about first.
    platform::WindowCloser closer(editor);
    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::Arrived, &closer,
                     &platform::WindowCloser::Request);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, &closer,
                         &platform::WindowCloser::CloseForSessionEnd);
    editor.DoModal();
    // The editor is destroyed when this function returns, so the pointer to it must not be left
    // behind.
    m_pMainWnd = nullptr;
    return false;
}

void CParlendoApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
