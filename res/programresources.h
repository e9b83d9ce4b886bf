#pragma once

#include <span>

#include "resourcedata.h"

// The resources built into the program.
namespace res {

extern const std::span<const DialogTemplate> kDialogTemplates;
extern const std::span<const MenuTemplate> kMenus;
extern const std::span<const AcceleratorTable> kAcceleratorTables;
extern const std::span<const StringResource> kStrings;
extern const std::span<const IconResource> kIcons;

} // namespace res
