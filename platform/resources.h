#pragma once

#include "resourcedata.h"
#include "resourcetable.h"

namespace platform {

// Where the window layer finds the program's resources by number.
class Resources {
public:
    static ResourceTable<res::DialogTemplate>& Dialogs();
    static ResourceTable<res::MenuTemplate>& Menus();
    static ResourceTable<res::AcceleratorTable>& AcceleratorTables();
    static ResourceTable<res::StringResource>& Strings();
    static ResourceTable<res::IconResource>& Icons();

    // Every kind back to the built-in resources.
    static void Reset();
};

} // namespace platform
