#pragma once

#include <Qt>

class QWidget;

namespace platform {

// A key press as the window's keyboard pre-translation sees it, before the
// focused control does.
struct KeyMessage {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QWidget* target = nullptr;
};

} // namespace platform
