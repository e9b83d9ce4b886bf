#pragma once

#include <QString>

#include "cmdtarget.h"

namespace platform {

class CWnd;

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;

// The application object: the program's name, its main window, the end of
// the command route. Exactly one exists while the program runs.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance();
    // Names where settings would live; nothing is read or written there.
    void SetRegistryKey(const QString& key) { m_registryKey = key; }
    const QString& RegistryKey() const { return m_registryKey; }

    // The help request; there is no help content, so it shows nothing.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;

    static const HandlerMap& ClassHandlerMap();

protected:
    const HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    QString m_registryKey;
};

CWinApp* AfxGetApp();
// The executable's file name without its extension: every message box's caption.
QString AfxGetAppName();

// A message box with the application's name as caption. With no icon
// given, an OK box shows a warning icon and a Yes/No box a question icon.
// `informativeText`, when given, is shown below the text. Returns IDOK, IDYES
// or IDNO.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, const QString& informativeText = {});
// A message box exactly as asked, with no icon added.
int PlainMessageBox(CWnd* owner, const QString& text, const QString& caption, unsigned type = MB_OK);

} // namespace platform
