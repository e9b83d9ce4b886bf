#pragma once

#include <vector>

#include <QString>

#include "dialog.h"
#include "resourceloaders.h"
#include "testresources.h"

// A dialog on the tests' own template that records what reaches it.
class TestDialog : public platform::CDialog {
public:
    struct Popup {
        platform::Menu* menu;
        int index;
        bool isSystemMenu;
    };

    explicit TestDialog(unsigned templateId = testres::kDialog, platform::CWnd* parent = nullptr)
        : CDialog(templateId, parent)
    {
    }

    bool OnInitDialog() override;
    bool OnKickIdle(int count) override;
    bool PreTranslateMessage(const platform::KeyMessage& message) override;
    void OnInitMenuPopup(platform::Menu* popup, int index, bool isSystemMenu) override;
    void OnSysCommand(unsigned id, long param) override;
    void OnClose() override;

    static const platform::HandlerMap& ClassHandlerMap();

    // The rule of kRuledCommand, and of the push button, which no rule gates.
    bool m_ruleHolds = true;
    // A key the pre-translation keeps from the controls.
    int m_swallowedKey = 0;
    // OK fails while the name field is empty.
    bool m_nameRequired = false;
    QString m_name;

    std::vector<unsigned> m_commands;
    std::vector<Popup> m_popups;
    std::vector<unsigned> m_systemCommands;
    int m_closeRequests = 0;
    std::vector<int> m_preTranslatedKeys;
    // Idle kicks asked for before the hook ends the run with OK; 0 leaves
    // the run alone.
    int m_idleKicksBeforeEnd = 0;
    std::vector<int> m_idleCounts;

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }
    void DoDataExchange(platform::CDataExchange* pDX) override;

private:
    void OnRuledCommand() { m_commands.push_back(testres::kRuledCommand); }
    void OnUpdateRuledCommand(platform::CCmdUI* state);
    void OnCommandOnly() { m_commands.push_back(testres::kCommandOnly); }
    void OnKeyOnlyCommand() { m_commands.push_back(testres::kKeyOnlyCommand); }
    void OnPushButton() { m_commands.push_back(testres::kPushButton); }

    const platform::AcceleratorTable* m_keys = nullptr;
};
