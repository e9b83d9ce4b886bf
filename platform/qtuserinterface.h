#pragma once

#include <QString>

#include "userinterface.h"

namespace platform {

// The user interface of the running program, on Qt Widgets: message boxes,
// the file dialogs and modal dialog runs in real windows. Installs itself
// for its lifetime. Each file dialog starts in the folder of the file last
// chosen in this run; nothing of it outlives the process.
class QtUserInterface : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    int ShowMessageBox(const MessageBoxRequest& request, CWnd* owner) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request, CWnd* owner) override;
    int RunModal(CDialog& dialog) override;

private:
    QString m_lastFolder;
};

// Prepares the window layer for the program: installs the Qt user interface
// for the rest of the process and gives every window the application icon.
void InitCommonControls();

} // namespace platform
