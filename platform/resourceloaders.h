#pragma once

#include <memory>
#include <optional>

#include <QIcon>
#include <QString>

#include "resourcedata.h"

namespace platform {

class Menu;

using AcceleratorTable = res::AcceleratorTable;

// Resources by number, each of which may be missing.

// The menu built from menu resource `id`, or null when there is none.
std::unique_ptr<Menu> LoadMenu(unsigned id);
// Key table `id`, or null when there is none.
const AcceleratorTable* LoadAccelerators(unsigned id);
// String `id`, or nothing when there is none.
std::optional<QString> LoadString(unsigned id);
// Icon `id` in its own size and enlarged by whole factors, or a null icon
// when there is none.
QIcon LoadIcon(unsigned id);

} // namespace platform
