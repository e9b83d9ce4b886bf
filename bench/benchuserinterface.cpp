#include "benchuserinterface.h"

#include <cstdio>

#include "commandids.h"
#include "dialog.h"
#include "textfield.h"
#include "resource.h"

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

int BenchUserInterface::RunModal(platform::CDialog& dialog)
{
    if (dialog.TemplateId() != IDD_FIND || !m_findText)
        Fail(QStringLiteral("unexpected modal dialog %1").arg(dialog.TemplateId()));
    dialog.BeginRun();
    dialog.OnInitDialog();
    dialog.ControlField(IDC_DIALOG_EDIT).SetWindowText(*m_findText);
    dialog.OnCommand(platform::IDOK, true);
    return dialog.EndResult().value_or(-1);
}

void Fail(const QString& what)
{
    std::fprintf(stderr, "parlendo_bench: %s\n", qPrintable(what));
    std::abort();
}
