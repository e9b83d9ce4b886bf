/*
 * Looks up resources by number in the tables of Resources and turns the records found into objects
 * for the window layer: a tree of menus, a QString or a QIcon. Key tables are not converted; the
 * caller gets a pointer to the stored record itself. A number without a resource gives an empty
 * result, which the caller has to check.
 */
#include "resourceloaders.h"

#include <QGuiApplication>
#include <QPixmap>

#include "menu.h"
#include "resources.h"
#include "scalableiconengine.h"

namespace platform {

namespace {

// The order of the tests decides: a null text makes a separator whatever else the record holds,
// and an entry with popup items becomes a drop-down, filled by recursion, whose own id goes
// unused.
void AppendItems(Menu& menu, std::span<const res::MenuItemTemplate> items)
{
    for (const res::MenuItemTemplate& item : items) {
        if (!item.text) {
            menu.AppendSeparator();
        } else if (item.popupItems) {
            auto subMenu = std::make_unique<Menu>();
            AppendItems(*subMenu, {item.popupItems, item.popupCount});
            menu.AppendSubMenu(QString::fromUtf8(item.text), std::move(subMenu));
        } else {
            menu.AppendItem(item.id, QString::fromUtf8(item.text));
        }
    }
}

} // namespace

std::unique_ptr<Menu> LoadMenu(unsigned id)
{
    const res::MenuTemplate* resource = Resources::Menus().Find(id);
    if (!resource)
        return nullptr;
    auto menu = std::make_unique<Menu>();
    AppendItems(*menu, resource->items);
    return menu;
}

const AcceleratorTable* LoadAccelerators(unsigned id)
{
    return Resources::AcceleratorTables().Find(id);
}

std::optional<QString> LoadString(unsigned id)
{
    const res::StringResource* resource = Resources::Strings().Find(id);
    if (!resource)
        return std::nullopt;
    return QString::fromUtf8(resource->text);
}

QIcon LoadIcon(unsigned id)
{
    const res::IconResource* resource = Resources::Icons().Find(id);
    // Without a window system, as in the editor's headless tests, there is
    // nothing to draw an icon on.
    if (!resource || resource->xpm.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QIcon();
    const QPixmap image(resource->xpm.data());
    if (image.isNull())
        return QIcon();
    if (!resource->scalableSource)
        return QIcon(image);
    // QIcon takes ownership of the engine.
    return QIcon(new ScalableIconEngine(image, QString::fromUtf8(resource->scalableSource)));
}

} // namespace platform
