/*
 * Stands in for the user behind the platform's prompts, working through one queue of expectations.
 * The Expect methods append to it, and ShowMessageBox, ChooseFile and RunModal take from its front
 * through Next, so prompts must come in the order they were scripted, whatever their kind.
 * Mismatches are recorded as test failures that do not stop the run, which is why each prompt
 * still gets some answer. The object is the installed interface from its constructor to its
 * destructor.
 */
#include "scripteduserinterface.h"

#include <gtest/gtest.h>

#include "commandids.h"
#include "dialog.h"
#include "winapp.h"

using platform::FileDialogRequest;
using platform::MessageBoxRequest;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Words in place of enum values, so that a failed comparison in ShowMessageBox can be read.
const char* Describe(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? "Yes/No" : "OK";
}

const char* Describe(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning:
        return "warning";
    case MessageIcon::Question:
        return "question";
    case MessageIcon::None:
        break;
    }
    return "no icon";
}

} // namespace

ScriptedUserInterface::ScriptedUserInterface(QString programName, platform::UserInterface* realWindows)
    : m_programName(std::move(programName)),
      m_realWindows(realWindows)
{
    platform::InstallUi(this);
}

ScriptedUserInterface::~ScriptedUserInterface()
{
    // Prompts still queued here were scripted but never shown, so a test that ends early on
    // purpose has to call ForgetExpected first.
    EXPECT_TRUE(m_expected.empty()) << m_expected.size() << " expected prompt(s) never came";
    platform::InstallUi(nullptr);
}

void ScriptedUserInterface::ExpectMessage(const QString& text, MessageButtons buttons, MessageIcon icon, int answer)
{
    MessageBoxRequest expected;
    expected.text = text;
    expected.caption = m_programName;
    expected.buttons = buttons;
    expected.icon = icon;
    m_expected.emplace_back(MessageAnswer{expected, answer});
}

void ScriptedUserInterface::ExpectWarning(const QString& text, const QString& informativePart)
{
    ExpectMessage(text, MessageButtons::Ok, MessageIcon::Warning, static_cast<int>(platform::IDOK));
    // ExpectMessage has just appended a MessageAnswer, so the back of the queue is sure to hold
    // one.
    std::get<MessageAnswer>(m_expected.back()).expected.informativeText = informativePart;
}

void ScriptedUserInterface::ExpectQuestion(const QString& text, bool yes)
{
    ExpectMessage(text, MessageButtons::YesNo, MessageIcon::Question,
                  static_cast<int>(yes ? platform::IDYES : platform::IDNO));
}

void ScriptedUserInterface::ExpectFileDialog(FileDialogRequest::Kind kind, std::optional<QString> path)
{
    // An empty optional stands for cancelling; `chosen` keeps that apart from a path that is
    // itself empty.
    m_expected.emplace_back(FileAnswer{kind, path.has_value(), path.value_or(QString())});
}

void ScriptedUserInterface::ExpectModal(unsigned templateId, DialogActions actions)
{
    m_expected.emplace_back(ModalAnswer{templateId, std::move(actions)});
}

// Takes the front expectation if it is of kind T. One of another kind is dropped as well as
// failed: if a file dialog comes while a message box is expected, the message box is used up, and
// the next prompt is held against the entry after it.
template <class T>
std::optional<T> ScriptedUserInterface::Next(const char* what)
{
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return std::nullopt;
    }
    if (!std::holds_alternative<T>(m_expected.front())) {
        ADD_FAILURE() << "unexpected " << what << " while another prompt was expected";
        m_expected.pop_front();
        return std::nullopt;
    }
    std::optional<T> next;
    next.emplace(std::move(std::get<T>(m_expected.front())));
    m_expected.pop_front();
    return next;
}

int ScriptedUserInterface::ShowMessageBox(const MessageBoxRequest& request, platform::CWnd*)
{
    // Recorded before any check, so Messages() also holds the boxes nobody expected.
    m_messages.push_back(request);
    // Looked at before the queue, so such a warning may come at any point. Clearing the queue
    // keeps the destructor from failing over prompts the ended run never reached.
    if (m_endingTexts.contains(request.text) && request.buttons == MessageButtons::Ok) {
        m_expected.clear();
        return static_cast<int>(platform::IDOK);
    }
    const std::optional<MessageAnswer> next = Next<MessageAnswer>("message box");
    if (!next) {
        ADD_FAILURE() << "  the box said: \"" << request.text.toStdString() << "\"";
        // The run goes on after the failure, and a question nobody scripted is answered with No.
        return static_cast<int>(platform::IDNO);
    }
    EXPECT_EQ(request.text.toStdString(), next->expected.text.toStdString());
    EXPECT_TRUE(request.informativeText.contains(next->expected.informativeText))
        << "the informative text \"" << request.informativeText.toStdString() << "\" lacks \""
        << next->expected.informativeText.toStdString() << "\"";
    EXPECT_EQ(request.caption.toStdString(), next->expected.caption.toStdString());
    EXPECT_STREQ(Describe(request.buttons), Describe(next->expected.buttons));
    EXPECT_STREQ(Describe(request.icon), Describe(next->expected.icon));
    return next->answer;
}

std::optional<QString> ScriptedUserInterface::ChooseFile(const FileDialogRequest& request, platform::CWnd*)
{
    m_fileDialogs.push_back(request);
    const std::optional<FileAnswer> next = Next<FileAnswer>("file dialog");
    if (!next)
        return std::nullopt;
    EXPECT_EQ(request.kind == FileDialogRequest::Kind::Open, next->kind == FileDialogRequest::Kind::Open)
        << "an open dialog and a save dialog were mixed up";
    if (!next->chosen)
        return std::nullopt;
    return next->path;
}

int ScriptedUserInterface::RunModal(platform::CDialog& dialog)
{
    // Only looks at the front without taking it. With real windows at hand, an unscripted dialog
    // goes there and the queue stays as it was; without them, Next reports it as a failure.
    const bool scripted = !m_expected.empty() && std::holds_alternative<ModalAnswer>(m_expected.front());
    if (m_realWindows && !scripted)
        return m_realWindows->RunModal(dialog);
    const std::optional<ModalAnswer> next = Next<ModalAnswer>("modal dialog");
    if (!next)
        return -1;
    EXPECT_EQ(dialog.TemplateId(), next->templateId);
    dialog.BeginRun();
    dialog.OnInitDialog();
    // The entry has already left the queue, so prompts raised while the actions run are matched
    // with those scripted after this dialog. The actions must end the dialog, for instance by
    // pressing a button that closes it, since nothing else here does.
    next->actions(dialog);
    if (!dialog.EndResult()) {
        ADD_FAILURE() << "the dialog on template " << dialog.TemplateId() << " was left open";
        return -1;
    }
    return *dialog.EndResult();
}

// The handler runs within this call, so the prompts it raises must be scripted before the press.
void Press(platform::CDialog& dialog, unsigned buttonId)
{
    dialog.OnCommand(buttonId, true);
}
