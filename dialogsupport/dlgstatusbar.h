#pragma once

#include "statusbar.h"

// The status bar of a CDialogExx: while the dialog is idle its panes follow
// the dialog's update handlers.
class CDlgStatusBar : public platform::CStatusBar {
public:
    ~CDlgStatusBar() override;

    // Acts only while the bar is shown in its dialog.
    void OnIdleUpdateCmdUI(bool disableIfNoHandler);
};
