#pragma once

#include <cstdint>

#include <QString>

#include "dialog.h"

// Asks for the id and master text of an item to add to the master, or to
// replace there.
class CNewItemDlg : public platform::CDialog {
public:
    explicit CNewItemDlg(platform::CWnd* parent = nullptr);

    bool OnInitDialog() override;

    std::uint32_t m_itemId = 0;
    QString m_text;

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
};
