/*
 * Turns a menu model into Qt actions and routes the user's choices back to the window. Fill goes
 * through the model by position and recurses into sub-menus, so the n-th action stands for the
 * n-th item; looking up highlights relies on this, and a QMenu must therefore be empty when it is
 * filled. The signal handlers hold the model and the window by reference, so both must outlive the
 * Qt entries' use.
 */
#include "menubinding.h"

#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include "menu.h"
#include "menuflags.h"
#include "wnd.h"

namespace platform {

namespace {

// Checkable follows checked, so an unchecked item is a plain entry, not an empty check box.
void ShowState(QAction& action, const Menu& model, int position)
{
    action.setEnabled(model.IsItemEnabled(position));
    const bool checked = model.IsItemChecked(position);
    action.setCheckable(checked);
    action.setChecked(checked);
}

// A grayed, checked command of the menu bar gives 0x0001 | 0x0002 | 0x0008 = 0x000B; an enabled
// sub-menu entry of the system menu gives 0x2010.
unsigned SelectFlags(const Menu& model, int position, MenuBinding::Kind kind)
{
    unsigned flags = kind == MenuBinding::Kind::SystemMenu ? MF_SYSMENU : 0;
    if (model.GetSubMenu(position))
        flags |= MF_POPUP;
    if (!model.IsItemEnabled(position))
        flags |= MF_GRAYED | MF_DISABLED;
    if (model.IsItemChecked(position))
        flags |= MF_CHECKED;
    return flags;
}

// Highlighting an entry reports it; a sub-menu entry is reported by its
// position, as the window system does.
void ReportHighlights(QMenu& menu, Menu& model, CWnd& window, MenuBinding::Kind kind)
{
    QObject::connect(&menu, &QMenu::hovered, &menu, [&menu, &model, &window, kind](QAction* action) {
        const int position = static_cast<int>(menu.actions().indexOf(action));
        // An action that is not in this menu has index -1.
        if (position < 0 || action->isSeparator())
            return;
        const unsigned id =
            model.GetSubMenu(position) ? static_cast<unsigned>(position) : model.GetMenuItemID(position);
        window.OnMenuSelect(id, SelectFlags(model, position, kind), &model);
    });
    // Moving from one drop-down to the next hides one and shows the other:
    // the menu has closed only when no drop-down is left once that settles.
    // A sub-menu closes with the drop-down that holds it.
    if (qobject_cast<QMenu*>(menu.parentWidget()))
        return;
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [&menu, &window] {
        // Queued because this menu is still up while it announces its hiding; by the time the call
        // runs, a neighbouring drop-down has had its chance to open.
        QMetaObject::invokeMethod(
            &menu,
            [&window] {
                if (!QApplication::activePopupWidget())
                    window.OnMenuSelect(0, kMenuClosed, nullptr);
            },
            Qt::QueuedConnection);
    });
}

QAction* CreateEntry(QWidget& container, Menu& model, int position, CWnd& window, MenuBinding::Kind kind)
{
    if (Menu* subMenu = model.GetSubMenu(position)) {
        auto* popup = new QMenu(model.ItemText(position), &container);
        // The popup's parent is the container, which is how ReportHighlights tells a nested menu
        // from a top one.
        MenuBinding::Fill(*popup, *subMenu, window, kind);
        QObject::connect(popup, &QMenu::aboutToShow, popup,
                         [&window, subMenu, position] { window.OnInitMenuPopup(subMenu, position, false); });
        return popup->menuAction();
    }
    auto* action = new QAction(model.ItemText(position), &container);
    const unsigned id = model.GetMenuItemID(position);
    // Id 0 alone does not make a separator: an item with id 0 and a text stays a command.
    if (id == 0 && model.ItemText(position).isEmpty()) {
        action->setSeparator(true);
        return action;
    }
    // Qt has already flipped a checked entry when this runs, so its mark is put back before the
    // command, which may then change the model itself.
    QObject::connect(action, &QAction::triggered, action, [action, &model, position, id, &window, kind] {
        // Qt toggles a checkable action itself; the model decides.
        ShowState(*action, model, position);
        if (kind == MenuBinding::Kind::SystemMenu)
            window.OnSysCommand(id, 0);
        else
            window.OnCommand(id, false);
    });
    return action;
}

} // namespace

void MenuBinding::Fill(QWidget& container, Menu& model, CWnd& window, Kind kind)
{
    // The container owns the actions and may go before the model does; the guarded pointers then
    // read as null and the listener skips them.
    std::vector<QPointer<QAction>> actions;
    for (int position = 0; position < model.GetMenuItemCount(); ++position) {
        QAction* action = CreateEntry(container, model, position, window, kind);
        ShowState(*action, model, position);
        container.addAction(action);
        actions.emplace_back(action);
    }
    // The model keeps one listener, so filling a second container from it stops updates to the
    // first. Positions appended after this call have no action and are ignored.
    model.SetChangeListener([actions, &model](int position) {
        if (position >= 0 && position < static_cast<int>(actions.size()) && actions[static_cast<size_t>(position)])
            ShowState(*actions[static_cast<size_t>(position)], model, position);
    });
    if (auto* menu = qobject_cast<QMenu*>(&container))
        ReportHighlights(*menu, model, window, kind);
}

} // namespace platform
