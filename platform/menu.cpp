/*
 * Holds one menu's items in a vector and addresses them by position; an item owns its submenu, so
 * menus form a tree. Readers go through At and answer 0, null, empty text or false for a position
 * out of range. The two setters ignore such a position, and otherwise store the value and then
 * report it.
 */
#include "menu.h"

namespace platform {

void Menu::AppendItem(unsigned id, const QString& text)
{
    Item item;
    item.id = id;
    item.text = text;
    m_items.push_back(std::move(item));
}

void Menu::AppendSeparator()
{
    // A separator is an item with its default values and takes up a position like the others.
    m_items.push_back(Item{});
}

void Menu::AppendSubMenu(const QString& text, std::unique_ptr<Menu> subMenu)
{
    Item item;
    item.id = kSubMenuEntry;
    item.text = text;
    item.subMenu = std::move(subMenu);
    m_items.push_back(std::move(item));
}

const Menu::Item* Menu::At(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return nullptr;
    // Valid only until the next append, which can move the items.
    return &m_items[static_cast<size_t>(position)];
}

unsigned Menu::GetMenuItemID(int position) const
{
    const Item* item = At(position);
    return item ? item->id : 0;
}

Menu* Menu::GetSubMenu(int position) const
{
    const Item* item = At(position);
    return item ? item->subMenu.get() : nullptr;
}

QString Menu::ItemText(int position) const
{
    const Item* item = At(position);
    return item ? item->text : QString();
}

void Menu::EnableMenuItem(int position, bool enable)
{
    if (!At(position))
        return;
    m_items[static_cast<size_t>(position)].enabled = enable;
    // Called after the change, so the callback sees the new state, and also when the value was the
    // same before.
    Changed(position);
}

void Menu::CheckMenuItem(int position, bool check)
{
    if (!At(position))
        return;
    m_items[static_cast<size_t>(position)].checked = check;
    Changed(position);
}

bool Menu::IsItemEnabled(int position) const
{
    const Item* item = At(position);
    return item && item->enabled;
}

bool Menu::IsItemChecked(int position) const
{
    const Item* item = At(position);
    return item && item->checked;
}

// Looks at this menu's own items and not into submenus; the first match wins.
int Menu::FindItem(unsigned id) const
{
    for (int position = 0; position < GetMenuItemCount(); ++position) {
        if (m_items[static_cast<size_t>(position)].id == id)
            return position;
    }
    return -1;
}

void Menu::Changed(int position) const
{
    if (m_changed)
        m_changed(position);
}

} // namespace platform
