#pragma once

#include <QString>

#include "dialog.h"

// Asks for the text to find; the caller sets the text shown first.
class CFindDlg : public platform::CDialog {
public:
    explicit CFindDlg(platform::CWnd* parent = nullptr);

    bool OnInitDialog() override;

    QString m_text;

protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
};
