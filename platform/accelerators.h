#pragma once

#include "keymessage.h"
#include "resourceloaders.h"

namespace platform {

class CWnd;

// Offers a key to a key table for `window`. An entry matches only with
// exactly its Shift, Ctrl and Alt held. For a command that is also an item
// of the window's menu, the drop-down holding it is announced first as if it
// opened, and a grayed item then sends nothing; otherwise the command goes
// to the window as a menu command. True when an entry matched, sent or not.
bool TranslateAccelerator(CWnd& window, const AcceleratorTable* table, const KeyMessage& message);

} // namespace platform
