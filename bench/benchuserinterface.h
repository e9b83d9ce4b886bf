#pragma once

#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "userinterface.h"

// The user of a headless benchmark: chooses the files queued for it and
// answers the dialogs it was told about, typing the same texts each time.
// Anything else the editor asks means the benchmark measures the wrong
// thing, so it stops the program.
class BenchUserInterface : public platform::UserInterface {
public:
    BenchUserInterface();
    ~BenchUserInterface() override;
    BenchUserInterface(const BenchUserInterface&) = delete;
    BenchUserInterface& operator=(const BenchUserInterface&) = delete;

    void QueueFile(const QString& path) { m_files.push_back(path); }
    using Fields = std::vector<std::pair<int, QString>>;
    // Dialog `templateId` gets `fields` typed into its controls and OK.
    void Answer(unsigned templateId, Fields fields) { m_answers[templateId] = std::move(fields); }

    int ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd* owner) override;
    std::optional<QString> ChooseFile(const platform::FileDialogRequest& request, platform::CWnd* owner) override;
    int RunModal(platform::CDialog& dialog) override;

private:
    std::deque<QString> m_files;
    std::map<unsigned, Fields> m_answers;
};

// Reports what went wrong and ends the program.
[[noreturn]] void Fail(const QString& what);
