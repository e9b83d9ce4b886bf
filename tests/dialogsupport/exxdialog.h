#pragma once

#include <vector>

#include <QString>

#include "dialogexx.h"
#include "resourceloaders.h"
#include "testresources.h"

// A CDialogExx on the tests' own template, with one handler of each kind
// for the items of the tests' menu, and its protected state in view.
class ExxDialog : public CDialogExx {
public:
    explicit ExxDialog(unsigned templateId = testres::kDialog) : CDialogExx(templateId) {}

    bool OnInitDialog() override;
    bool PreTranslateMessage(const platform::KeyMessage& message) override;
    bool OnKickIdle(int count) override;

    static const platform::HandlerMap& ClassHandlerMap();

    std::uint32_t TrackingId() const { return m_trackingId; }
    std::uint32_t LastMessageId() const { return m_lastMessageId; }
    bool TipPromptShown() const { return m_tipPromptShown; }
    bool IsModeless() const { return m_modeless; }
    CDlgStatusBar& StatusBar() { return m_statusBar; }
    CDlgToolBar& ToolBar() { return m_toolBar; }

    // The rule of kRuledCommand, and of the sub-menu's first item.
    bool m_ruleHolds = true;
    // OK fails while the name field is empty.
    bool m_nameRequired = false;
    // Creates both bars when the window opens, as a dialog would that wants them.
    bool m_withBars = false;
    // Ends the modal run with OK once the idle hook said it wants no more.
    bool m_endWhenIdleIsDone = false;

    QString m_name;
    std::vector<unsigned> m_commands;
    struct IdleCall {
        int count;
        bool more;
        bool operator==(const IdleCall&) const = default;
    };
    std::vector<IdleCall> m_idleCalls;

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }
    void DoDataExchange(platform::CDataExchange* pDX) override;

private:
    void OnRuledCommand() { m_commands.push_back(testres::kRuledCommand); }
    void OnUpdateByRule(platform::CCmdUI* state);
    void OnCommandOnly() { m_commands.push_back(testres::kCommandOnly); }
    void OnDecliningRule() { m_commands.push_back(testres::kDecliningRule); }
    void OnUpdateDeclining(platform::CCmdUI*) {}

    const platform::AcceleratorTable* m_keys = nullptr;
};
