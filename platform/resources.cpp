/*
 * Keeps one table for each kind of resource, built from the program's own data at the first call
 * of its accessor and shared by the whole process. A resource put in or removed through the
 * returned reference changes later lookups everywhere, until Reset.
 */
#include "resources.h"

#include "programresources.h"

namespace platform {

ResourceTable<res::DialogTemplate>& Resources::Dialogs()
{
    static ResourceTable<res::DialogTemplate> table(res::kDialogTemplates);
    return table;
}

ResourceTable<res::MenuTemplate>& Resources::Menus()
{
    static ResourceTable<res::MenuTemplate> table(res::kMenus);
    return table;
}

ResourceTable<res::AcceleratorTable>& Resources::AcceleratorTables()
{
    static ResourceTable<res::AcceleratorTable> table(res::kAcceleratorTables);
    return table;
}

ResourceTable<res::StringResource>& Resources::Strings()
{
    static ResourceTable<res::StringResource> table(res::kStrings);
    return table;
}

ResourceTable<res::IconResource>& Resources::Icons()
{
    static ResourceTable<res::IconResource> table(res::kIcons);
    return table;
}

// Refills the tables in place, so references to them stay valid; a table not used before is
// created here first.
void Resources::Reset()
{
    Dialogs().Reset();
    Menus().Reset();
    AcceleratorTables().Reset();
    Strings().Reset();
    Icons().Reset();
}

} // namespace platform
