#pragma once

#include <memory>

namespace platform {

class CWnd;
class Menu;

// The window's own system menu: Linux window managers give a program no
// access to theirs, so the window carries one that the program can extend.
class SystemMenu {
public:
    // Restore, Move, Minimize, a separator and Close; a window without a
    // minimise box gets only Move, the separator and Close.
    static std::unique_ptr<Menu> Create(bool minimizeBox);

    // Opens `window`'s system menu at the window's top-left corner. Before it
    // shows, the entries take the states the window's state gives them and
    // the window is told the system menu is about to open; a chosen entry
    // arrives as a system command.
    static void Show(CWnd& window);
};

} // namespace platform
