#pragma once

#include <span>

#include "controls.h"

namespace platform {

// Names a dialog's edits for screen readers: the label right before an edit
// in template order becomes its buddy, whose text Qt reads as the edit's
// name. Where two labels say the same, the name also says which group box
// the edit sits in ("Master item: Item text"). A second label under the
// naming one, beside the edit ("Use Shift+Enter for new line."), describes
// the edit. A button without words, such as "...", is described by the name
// of the edit before it.
void NameFieldsByTheirLabels(std::span<const PlacedControl> controls);

} // namespace platform
