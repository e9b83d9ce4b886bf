#pragma once

#include <cstdlib>
#include <deque>
#include <optional>

#include <QString>

#include "userinterface.h"

// The user of a headless benchmark: chooses the files queued for it and
// answers every Find item dialog with one text. Anything else the editor asks
// means the benchmark measures the wrong thing, so it stops the program.
class BenchUserInterface : public platform::UserInterface {
public:
    BenchUserInterface();
    ~BenchUserInterface() override;
    BenchUserInterface(const BenchUserInterface&) = delete;
    BenchUserInterface& operator=(const BenchUserInterface&) = delete;

    void QueueFile(const QString& path) { m_files.push_back(path); }
    void AnswerFindWith(const QString& text) { m_findText = text; }

    int ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd* owner) override;
    std::optional<QString> ChooseFile(const platform::FileDialogRequest& request, platform::CWnd* owner) override;
    int RunModal(platform::CDialog& dialog) override;

private:
    std::deque<QString> m_files;
    std::optional<QString> m_findText;
};

// Reports what went wrong and ends the program.
[[noreturn]] void Fail(const QString& what);
