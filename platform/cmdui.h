#pragma once

namespace platform {

class CCmdTarget;
class Menu;

// The state of one command's user-interface item during an update request.
// Bound to a menu item, Enable grays or enables that item; for an entry that
// opens a sub-menu nothing the handler asks for changes anything.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(bool enable = true);
    virtual void SetCheck(int check = 1);
    void ContinueRouting() { m_bContinueRouting = true; }

    // Runs the update handler for m_nID along `target`'s route; with
    // disableIfNoHandler, an item no handler enabled or grayed is enabled
    // exactly when a command handler exists.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    unsigned m_nID = 0;
    int m_nIndex = 0;
    int m_nIndexMax = 0;
    Menu* m_pMenu = nullptr;
    Menu* m_pSubMenu = nullptr;
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
};

// An update request with no item behind it: the dispatch's re-check of a
// command's rule just before the command runs.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(bool enable = true) override;
    void SetCheck(int) override {}

    bool m_bEnabled = true;
};

} // namespace platform
