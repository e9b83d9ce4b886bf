/*
 * Maps key presses to command numbers, with one table for the editor window and one for the new
 * item dialog, both found by their table id.
 */
#include "programresources.h"
#include "resource.h"

namespace res {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Modifiers tell entries on one key apart: F3 goes to the next item, Ctrl+F3 to the last. The menu
// texts repeat these keys as plain text, so change both together.
constexpr AcceleratorEntry kEditorKeys[] = {
    {Qt::Key_O, kCtrlShift, ID_FILE_OPENMASTER},
    {Qt::Key_O, kCtrl, ID_FILE_OPENTRANSLATED},
    {Qt::Key_S, kCtrlShift, ID_FILE_SAVEMASTER},
    {Qt::Key_S, kCtrl, ID_FILE_SAVETRANSLATED},
    {Qt::Key_F8, kNone, ID_ITEMS_DELETEITEM},
    {Qt::Key_F, kCtrl, ID_ITEMS_FINDITEM},
    {Qt::Key_F2, kCtrl, ID_ITEMS_FIRSTITEM},
    {Qt::Key_G, kCtrl, ID_ITEMS_GOTOITEM},
    {Qt::Key_F3, kCtrl, ID_ITEMS_LASTITEM},
    {Qt::Key_F7, kNone, ID_ITEMS_NEWITEM},
    {Qt::Key_F3, kNone, ID_ITEMS_NEXTITEM},
    {Qt::Key_Return, kNone, ID_ITEMS_NEXTITEM},
    {Qt::Key_PageDown, kNone, ID_ITEMS_NEXTUNTRANSLATED},
    {Qt::Key_F2, kNone, ID_ITEMS_PREVIOUSITEM},
    {Qt::Key_PageUp, kNone, ID_ITEMS_PREVIOUSUNTRANSLATED},
    {Qt::Key_N, kCtrl, ID_FILE_NEWTRANSLATED},
};

// Return gives OK wherever the focus is; Shift+Return is left to the field.
constexpr AcceleratorEntry kNewItemKeys[] = {
    {Qt::Key_Return, kNone, kOkId},
};

constexpr AcceleratorTable kTables[] = {
    {IDR_ACCELERATOR, kEditorKeys},
    {IDR_NEWITEM_ACCELERATOR, kNewItemKeys},
};

} // namespace

// The extern declaration in programresources.h gives this const external linkage; without that
// include, other files could not link to it.
const std::span<const AcceleratorTable> kAcceleratorTables = kTables;

} // namespace res
