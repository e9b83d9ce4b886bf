#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "cmdtarget.h"
#include "keymessage.h"
#include "menu.h"

class QIcon;

namespace platform {

struct ToolTipRequest;

// Why a window is told that input has gone idle somewhere it owns.
enum class IdleReason {
    DialogBox = 0, // a modal dialog the window owns waits for input
    Menu = 2,      // a menu of the window is open and waits for input
};

// A window of the program: routes commands, checks a command's rule once
// more before a menu or key command runs, and receives the window events
// the program reacts to. The Qt widget exists only while the window does.
class CWnd : public CCmdTarget {
public:
    explicit CWnd(CWnd* parent = nullptr) : m_pParentWnd(parent) {}
    ~CWnd() override;

    // A command from a menu item or key (fromControl false) runs only if its
    // rule holds now; a command from a control (a push button) runs directly.
    bool OnCommand(unsigned id, bool fromControl);

    // Keyboard pre-translation: sees every key before the focused control;
    // true when the key is finished and goes nowhere else.
    virtual bool PreTranslateMessage(const KeyMessage& message);

    // A drop-down of the menu bar (or the system menu) is about to show.
    virtual void OnInitMenuPopup(Menu* popup, int index, bool isSystemMenu);
    // An entry of the system menu was chosen.
    virtual void OnSysCommand(unsigned id, long param);
    // The window is asked to close (title-bar box, Alt+F4, system menu).
    virtual void OnClose();
    // Where those requests come in: OnClose as a step of its own, which
    // running out of memory ends with a message.
    void RequestClose();
    // A menu entry is highlighted (flags from menuflags.h), or the menu
    // closed (id 0, flags kMenuClosed).
    virtual void OnMenuSelect(unsigned id, unsigned flags, Menu* menu);
    // Input went idle in a menu or in a modal dialog of this window.
    virtual void OnEnterIdle(IdleReason reason, CWnd* who);
    // The window's own modal run has nothing to do; `count` counts the
    // calls since input last arrived. True asks for another call.
    virtual bool OnKickIdle(int count);
    // The mouse moves over the window itself, not over a control.
    virtual void OnMouseMove();
    // A tool asks for its tip text; true when the request was answered.
    virtual bool OnToolTipText(ToolTipRequest& request);

    CWnd* GetParent() const { return m_pParentWnd; }
    Menu* GetMenu() const { return m_menu.get(); }
    void SetMenu(std::unique_ptr<Menu> menu);
    Menu* GetSystemMenu() const { return m_systemMenu.get(); }
    void SetSystemMenu(std::unique_ptr<Menu> menu);

    // Qt has one window icon, so the big and the small icon are the same.
    void SetIcon(const QIcon& icon, bool big);

    // The realised window, or null while the window does not exist.
    QWidget* GetSafeHwnd() const { return m_window; }
    void Attach(QWidget* window) { m_window = window; }
    void Detach() { m_window = nullptr; }

protected:
    CWnd* m_pParentWnd;

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<Menu> m_menu;
    std::unique_ptr<Menu> m_systemMenu;
};

} // namespace platform
