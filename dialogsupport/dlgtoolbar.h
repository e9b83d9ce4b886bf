#pragma once

#include <unordered_map>

#include "toolbar.h"

// The tool bar of a CDialogExx: while the dialog is idle its buttons follow
// the dialog's update handlers, unless some buttons have a forced state.
class CDlgToolBar : public platform::CToolBar {
public:
    ~CDlgToolBar() override;

    // Acts only while the bar is shown in its dialog.
    void OnIdleUpdateCmdUI(bool disableIfNoHandler);

    // Command id to a forced enabled state (its low 16 bits, non-zero for
    // enabled). While it holds entries, the handlers are not asked.
    std::unordered_map<int, int> m_forcedStates;
};
