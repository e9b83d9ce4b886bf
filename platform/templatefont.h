#pragma once

#include <QFont>

#include "resourcedata.h"

namespace platform {

// The font a dialog template asks for. The window system's shell dialog
// font ("MS Shell Dlg", "MS Shell Dlg 2") is its user-interface font; here
// the desktop's general font takes its place, at the template's point size.
// Any other family is used as named.
QFont TemplateFont(const res::DialogTemplate& form);

} // namespace platform
