#pragma once

#include <cstdint>

#include "dialog.h"

// Asks for the id of the item to go to.
class CGotoItemDlg : public platform::CDialog {
public:
    explicit CGotoItemDlg(platform::CWnd* parent = nullptr);

    bool OnInitDialog() override;

    // All bits set is the unsigned form of "no item".
    std::uint32_t m_itemId = 4294967295u;

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
};
