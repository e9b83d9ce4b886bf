/*
 * Stands in for the user while commands run. The object installs itself as the program's interface
 * for as long as it lives, hands out queued files in order and fills in dialogs from stored
 * answers.
 */
#include "benchuserinterface.h"

#include <cstdio>

#include "commandids.h"
#include "dialog.h"
#include "resource.h"
#include "textfield.h"

BenchUserInterface::BenchUserInterface()
{
    platform::InstallUi(this);
}

BenchUserInterface::~BenchUserInterface()
{
    platform::InstallUi(nullptr);
}

int BenchUserInterface::ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd*)
{
    Fail(QStringLiteral("unexpected message box: ") + request.text);
}

std::optional<QString> BenchUserInterface::ChooseFile(const platform::FileDialogRequest&, platform::CWnd*)
{
    if (m_files.empty())
        Fail(QStringLiteral("unexpected file dialog"));
    const QString path = m_files.front();
    m_files.pop_front();
    return path;
}

// Runs a dialog without a window, in the order begin, initialise, type, OK. The texts go in after
// OnInitDialog, so that its own initial values cannot replace them. If OK does not end the dialog
// there is no result, and -1 is returned.
int BenchUserInterface::RunModal(platform::CDialog& dialog)
{
    const auto answer = m_answers.find(dialog.TemplateId());
    if (answer == m_answers.end())
        Fail(QStringLiteral("unexpected modal dialog %1").arg(dialog.TemplateId()));
    dialog.BeginRun();
    dialog.OnInitDialog();
    for (const auto& [control, text] : answer->second)
        dialog.ControlField(control).SetWindowText(text);
    dialog.OnCommand(platform::IDOK, true);
    return dialog.EndResult().value_or(-1);
}

void Fail(const QString& what)
{
    std::fprintf(stderr, "parlendo_bench: %s\n", qPrintable(what));
    std::abort();
}
