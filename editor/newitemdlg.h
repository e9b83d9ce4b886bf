#pragma once

#include <cstdint>

#include <QString>

#include "dialog.h"
#include "resourceloaders.h"

// Asks for the id and master text of an item to add to the master, or to
// replace there. Its own key table makes Return end it with OK wherever the
// focus is, leaving Shift+Return to the text as a line break.
class CNewItemDlg : public platform::CDialog {
public:
    explicit CNewItemDlg(platform::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    bool PreTranslateMessage(const platform::KeyMessage& message) override;

    std::uint32_t m_itemId = 0;
    QString m_text;
    const platform::AcceleratorTable* m_hAccel = nullptr;

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
};
