/*
 * Turns a key press into a command for a window. The table is searched for the key first; if the
 * command found also sits in one of the window's drop-downs, that menu is announced through
 * OnInitMenuPopup before the item's enabled state is read. A command found in no drop-down is sent
 * without such a check.
 */
#include "accelerators.h"

#include <algorithm>

#include "menu.h"
#include "wnd.h"

namespace platform {

namespace {

// Other modifier bits, such as the one Qt sets for keypad keys, are masked off so that they can't
// spoil the exact comparison in FindEntry.
constexpr Qt::KeyboardModifiers kMatchedModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The keypad's Enter is the same key as Return, as the window system has it.
int NormalisedKey(int key)
{
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}

const res::AcceleratorEntry* FindEntry(const AcceleratorTable& table, const KeyMessage& message)
{
    // Only the message's key is normalised, so a table entry has to name Return, not Enter, to
    // match.
    const int key = NormalisedKey(message.key);
    const Qt::KeyboardModifiers modifiers = message.modifiers & kMatchedModifiers;
    const auto matches = [&](const res::AcceleratorEntry& entry) {
        return entry.key == key && entry.modifiers == modifiers;
    };
    const auto found = std::find_if(table.entries.begin(), table.entries.end(), matches);
    return found == table.entries.end() ? nullptr : &*found;
}

// The drop-down that holds `command`, searched depth first, with its
// position in the menu above it.
struct HoldingMenu {
    Menu* menu = nullptr;
    int index = -1;
};

// Items lying directly in `menu` are not examined, only those of its sub-menus. The index returned
// counts within the menu directly above the holder, not within the top one.
HoldingMenu FindHoldingMenu(Menu& menu, unsigned command)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        Menu* subMenu = menu.GetSubMenu(position);
        if (!subMenu)
            continue;
        if (subMenu->FindItem(command) >= 0)
            return {subMenu, position};
        if (HoldingMenu deeper = FindHoldingMenu(*subMenu, command); deeper.menu)
            return deeper;
    }
    return {};
}

} // namespace

bool TranslateAccelerator(CWnd& window, const AcceleratorTable* table, const KeyMessage& message)
{
    if (!table)
        return false;
    const res::AcceleratorEntry* entry = FindEntry(*table, message);
    if (!entry)
        return false;

    if (Menu* menu = window.GetMenu()) {
        const HoldingMenu holding = FindHoldingMenu(*menu, entry->command);
        if (holding.menu) {
            // The item is looked up again after this call, so a menu changed by the handler is
            // read as it now stands.
            window.OnInitMenuPopup(holding.menu, holding.index, false);
            if (!holding.menu->IsItemEnabled(holding.menu->FindItem(entry->command)))
                return true;
        }
    }
    window.OnCommand(entry->command, false);
    return true;
}

} // namespace platform
