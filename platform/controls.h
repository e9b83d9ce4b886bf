#pragma once

#include "resourcedata.h"

class QWidget;

namespace platform {

class DialogUnits;

// The widget property that holds a control's id.
inline constexpr const char* kControlIdProperty = "controlId";

// A control of a dialog window: its template entry and the widget made
// from it.
struct PlacedControl {
    const res::ControlTemplate* form;
    QWidget* widget;
};

// Makes the widget of one template control inside `parent`, placed and
// sized from dialog units, carrying its id in kControlIdProperty.
QWidget* CreateControl(const res::ControlTemplate& control, const DialogUnits& units, QWidget* parent);

// The id a control carries; 0 for a widget that is no control.
int ControlId(const QWidget& control);

// Gives a control the keyboard focus as the dialog does: an edit gets its
// whole text selected, so typing replaces it.
void FocusControl(QWidget* control);

} // namespace platform
