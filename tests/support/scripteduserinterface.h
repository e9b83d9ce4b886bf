#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QStringList>

#include "userinterface.h"

// The user of a test: answers message boxes, file dialogs and modal dialog
// runs from a queue the test wrote, checks that each prompt is the one
// expected, and fails the test on any it did not expect or never saw.
class ScriptedUserInterface : public platform::UserInterface {
public:
    // What the user does inside a modal dialog: set field texts, press buttons.
    using DialogActions = std::function<void(platform::CDialog&)>;

    // Message boxes carry the program's name as their caption: the test
    // program's, `programName`, written out by the test. With `realWindows`,
    // modal runs the test did not script open real windows there, while
    // prompts and file choice stay scripted.
    explicit ScriptedUserInterface(QString programName, platform::UserInterface* realWindows = nullptr);
    ~ScriptedUserInterface() override;

    // A message box with this text, buttons and icon (caption: the program's
    // name), answered with IDOK, IDYES or IDNO.
    void ExpectMessage(const QString& text, platform::MessageButtons buttons, platform::MessageIcon icon, int answer);
    // Shorthands for the program's two kinds of box. A warning's informative
    // text must contain `informativePart`.
    void ExpectWarning(const QString& text, const QString& informativePart = {});
    void ExpectQuestion(const QString& text, bool yes);
    // A file dialog of this kind, answered with a path or cancelled.
    void ExpectFileDialog(platform::FileDialogRequest::Kind kind, std::optional<QString> path);
    // A modal run of the dialog built on `templateId`.
    void ExpectModal(unsigned templateId, DialogActions actions);

    // For a run that memory running short may end early: a warning with one
    // of `texts` may then come in place of any prompt expected, and the
    // prompts expected after it are not asked for.
    void AllowEndingWith(QStringList texts) { m_endingTexts = std::move(texts); }
    // Nothing more is expected: for a run that ended before its prompts.
    void ForgetExpected() { m_expected.clear(); }

    // Every prompt shown so far, in order.
    const std::vector<platform::MessageBoxRequest>& Messages() const { return m_messages; }
    const std::vector<platform::FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
    bool AllAnswered() const { return m_expected.empty(); }

    int ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd* owner) override;
    std::optional<QString> ChooseFile(const platform::FileDialogRequest& request, platform::CWnd* owner) override;
    int RunModal(platform::CDialog& dialog) override;

private:
    struct MessageAnswer {
        platform::MessageBoxRequest expected;
        int answer;
    };
    struct FileAnswer {
        platform::FileDialogRequest::Kind kind;
        bool chosen;
        QString path;
    };
    struct ModalAnswer {
        unsigned templateId;
        DialogActions actions;
    };
    using Expectation = std::variant<MessageAnswer, FileAnswer, ModalAnswer>;

    template <class T>
    std::optional<T> Next(const char* what);

    QString m_programName;
    QStringList m_endingTexts;
    platform::UserInterface* m_realWindows;
    std::deque<Expectation> m_expected;
    std::vector<platform::MessageBoxRequest> m_messages;
    std::vector<platform::FileDialogRequest> m_fileDialogs;
};

// Presses a dialog button the way a click does.
void Press(platform::CDialog& dialog, unsigned buttonId);
