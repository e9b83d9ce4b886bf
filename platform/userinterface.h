#pragma once

#include <optional>

#include <QString>

namespace platform {

class CDialog;
class CWnd;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning, Question };

struct MessageBoxRequest {
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Shown below the text, when not empty: the particulars of what happened.
    QString informativeText = {};
};

// A standard open or save dialog, described in the platform's terms.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString defaultExtension;
    QString initialFileName;
    // Descriptions and patterns separated by '|', ending with "||".
    QString filter;
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool hideReadOnly = false;
};

// Everything the program asks of the user goes through here: message
// boxes, file choice and modal dialog runs. The program installs the Qt
// form; tests install a scripted one that answers from a queue.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Returns IDOK, IDYES or IDNO.
    virtual int ShowMessageBox(const MessageBoxRequest& request, CWnd* owner) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request, CWnd* owner) = 0;
    // Runs `dialog` until EndDialog; returns its result, or -1 when the
    // window cannot be created.
    virtual int RunModal(CDialog& dialog) = 0;
};

// The interface in use; there is always one once the application or the
// test has installed it.
UserInterface& Ui();
void InstallUi(UserInterface* ui);

} // namespace platform
