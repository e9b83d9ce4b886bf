#pragma once

#include <cstdint>

#include "dialog.h"
#include "dlgstatusbar.h"
#include "dlgtoolbar.h"

// A dialog whose menu items follow their commands' rules: just before a
// drop-down opens, every item's update handler decides whether it is
// enabled. It also fixes what OK and Cancel do when run modally or
// modelessly, and carries a status bar and a tool bar with the prompts,
// tips and idle updates that would feed them; the bars stay off until a
// derived dialog creates them.
class CDialogExx : public platform::CDialog {
public:
    explicit CDialogExx(unsigned templateId, platform::CWnd* parent = nullptr);
    ~CDialogExx() override;

    int DoModal() override;
    void OnOK() override;
    void OnCancel() override;
    // A modeless dialog object is not freed with its window.
    void PostNcDestroy() override;

    void OnInitMenuPopup(platform::Menu* popup, int index, bool isSystemMenu) override;
    void OnMenuSelect(unsigned id, unsigned flags, platform::Menu* menu) override;
    void OnEnterIdle(platform::IdleReason reason, platform::CWnd* who) override;
    bool OnKickIdle(int count) override;
    void OnMouseMove() override;
    bool OnToolTipText(platform::ToolTipRequest& request) override;

    // Puts the prompt of command `id` into the status bar; returns the id
    // whose prompt it showed before.
    unsigned OnSetMessageString(unsigned id);
    unsigned OnPopMessageString(unsigned id);

    static const platform::HandlerMap& ClassHandlerMap();

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

    void OnUpdateKeyIndicator(platform::CCmdUI* state);
    void OnViewToolBar();
    void OnUpdateViewToolBar(platform::CCmdUI* state);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(platform::CCmdUI* state);

    CDlgStatusBar m_statusBar;
    CDlgToolBar m_toolBar;
    std::uint32_t m_trackingId = 0;
    std::uint32_t m_lastMessageId = 0;
    bool m_tipPromptShown = false;
    bool m_hasStatusBar = false;
    bool m_hasToolBar = false;
    bool m_modeless = true;

private:
    void UpdateBars();
};
