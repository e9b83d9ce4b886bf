#pragma once

#include <cstdint>

#include "dialog.h"

// A dialog whose menu items follow their commands' rules: just before a
// drop-down opens, every item's update handler decides whether it is
// enabled. It also fixes what OK and Cancel do when run modally or modelessly.
class CDialogExx : public platform::CDialog {
public:
    explicit CDialogExx(unsigned templateId, platform::CWnd* parent = nullptr);
    ~CDialogExx() override;

    int DoModal() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    void OnInitMenuPopup(platform::Menu* popup, int index, bool isSystemMenu) override;

    static const platform::HandlerMap& ClassHandlerMap();

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

    std::uint32_t m_trackingId = 0;
    std::uint32_t m_lastMessageId = 0;
    bool m_tipPromptShown = false;
    bool m_hasStatusBar = false;
    bool m_hasToolBar = false;
    bool m_modeless = true;
};
