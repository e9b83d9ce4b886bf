#pragma once

#include "keymessage.h"

namespace platform {

class CDialog;

// The window system's keyboard handling of a dialog, which the dialog's
// pre-translation ends with: Escape is Cancel; Enter presses the focused
// push button, else the default button, else gives OK, unless the focused
// edit takes Enter as a line break; Alt+Space opens the system menu and
// Alt+F4 asks the window to close. True when the key was one of these.
bool HandleDialogKey(CDialog& dialog, const KeyMessage& message);

} // namespace platform
