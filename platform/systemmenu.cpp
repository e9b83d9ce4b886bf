/*
 * Builds the model of a window's system menu and shows it as a Qt popup. Create hands the caller a
 * new model to own. Show works on the model the window holds and fills a fresh QMenu from it each
 * time.
 */
#include "systemmenu.h"

#include <QMenu>
#include <QWidget>

#include "commandids.h"
#include "menu.h"
#include "menubinding.h"
#include "wnd.h"

namespace platform {

namespace {

// A minimised window can only be restored; any other only minimised.
void ShowWindowState(Menu& menu, bool minimized)
{
    // A menu made without a minimise box has neither entry, so each is looked up first.
    if (const int restore = menu.FindItem(SC_RESTORE); restore >= 0)
        menu.EnableMenuItem(restore, minimized);
    if (const int minimize = menu.FindItem(SC_MINIMIZE); minimize >= 0)
        menu.EnableMenuItem(minimize, !minimized);
}

} // namespace

std::unique_ptr<Menu> SystemMenu::Create(bool minimizeBox)
{
    auto menu = std::make_unique<Menu>();
    if (minimizeBox)
        menu->AppendItem(SC_RESTORE, QStringLiteral("&Restore"));
    menu->AppendItem(SC_MOVE, QStringLiteral("&Move"));
    if (minimizeBox)
        menu->AppendItem(SC_MINIMIZE, QStringLiteral("Mi&nimize"));
    menu->AppendSeparator();
    menu->AppendItem(SC_CLOSE, QStringLiteral("&Close\tAlt+F4"));
    return menu;
}

void SystemMenu::Show(CWnd& window)
{
    Menu* model = window.GetSystemMenu();
    QWidget* widget = window.GetSafeHwnd();
    if (!model || !widget)
        return;
    ShowWindowState(*model, widget->isMinimized());
    // Runs after the states are set, so the window can override them, and before Fill, so its
    // changes reach the popup.
    window.OnInitMenuPopup(model, 0, true);

    auto* popup = new QMenu(widget);
    // popup() returns at once, so the menu has to outlive this call and delete itself when it
    // closes.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    MenuBinding::Fill(*popup, *model, window, MenuBinding::Kind::SystemMenu);
    popup->popup(widget->mapToGlobal(QPoint(0, 0)));
}

} // namespace platform
