#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

namespace platform {

// A menu as the program sees it: positions holding commands, separators and
// entries that open sub-menus, each command enabled or grayed and checked or
// not. The window binds it to Qt's menu bar; headless it is just this model.
class Menu {
public:
    static constexpr unsigned kSubMenuEntry = 0xFFFFFFFFu;

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void AppendItem(unsigned id, const QString& text);
    void AppendSeparator();
    void AppendSubMenu(const QString& text, std::unique_ptr<Menu> subMenu);

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // 0 for a separator, kSubMenuEntry for an entry that opens a sub-menu.
    unsigned GetMenuItemID(int position) const;
    Menu* GetSubMenu(int position) const;
    QString ItemText(int position) const;

    void EnableMenuItem(int position, bool enable);
    void CheckMenuItem(int position, bool check);
    bool IsItemEnabled(int position) const;
    bool IsItemChecked(int position) const;

    // Position of the item with `id` in this menu (not in sub-menus), or -1.
    int FindItem(unsigned id) const;

    // Called after an item's state changed, so a bound widget can follow.
    void SetChangeListener(std::function<void(int position)> listener) { m_changed = std::move(listener); }

private:
    struct Item {
        unsigned id = 0;
        QString text;
        bool enabled = true;
        bool checked = false;
        std::unique_ptr<Menu> subMenu;
    };

    const Item* At(int position) const;
    void Changed(int position) const;

    std::vector<Item> m_items;
    std::function<void(int)> m_changed;
};

} // namespace platform
