#pragma once

class QWidget;

namespace platform {

class CWnd;
class Menu;

// Shows a menu model in Qt's menus: items follow the model's enabled and
// checked states, each drop-down is announced to the window just before it
// shows, highlighted entries and the menu's closing are reported, and a
// chosen item reaches the window as a menu command (or, from the system
// menu, as a system command).
class MenuBinding {
public:
    enum class Kind { MenuBar, SystemMenu };

    // Fills `container`, a QMenuBar or a QMenu, with the model's entries.
    static void Fill(QWidget& container, Menu& model, CWnd& window, Kind kind);
};

} // namespace platform
