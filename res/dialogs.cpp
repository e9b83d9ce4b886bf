/*
 * Lays out the program's five dialogs as constant tables, with no code that runs. An array of
 * controls describes the inside of one dialog, and kTemplates ties it to a dialog id, caption,
 * size, font, menu and window styles. The table leaves the file as the span kDialogTemplates, to
 * be looked up by id. Sizes and positions are in dialog units, so they scale with the dialog's
 * font.
 */
#include "programresources.h"
#include "resource.h"

namespace res {

namespace {

constexpr const char* kShellFont = "MS Shell Dlg";

// The icon row fills the style field with 0 to reach iconId, which names the picture to show; its
// text is not the picture's source.
constexpr ControlTemplate kAboutControls[] = {
    {ControlKind::Icon, kNoControlId, nullptr, 11, 17, 20, 20, 0, IDR_MAINFRAME, "Application icon"},
    {ControlKind::Label, kNoControlId, "Versivo Version 1.1", 40, 10, 119, 8, kNoPrefix},
    {ControlKind::Label, kNoControlId, "Copyright (C) Murmex. All rights reserved.", 40, 25, 178, 9},
    {ControlKind::DefaultPushButton, kOkId, "OK", 178, 7, 50, 16, kTabStop},
    {ControlKind::Label, kNoControlId, "Written by the Murmex team", 41, 40, 118, 8},
};

// Read-only keeps the user from typing here, while the tab stop still lets the keyboard reach the
// field. The item id field shares this set of styles.
constexpr unsigned kPathEdit = kReadOnly | kAutoHScroll | kBorder | kTabStop;

// A "..." button carries an accessible name because its text says nothing when read aloud. "New"
// does say something, so its name stays null and only a description is added. The two "Item text"
// labels are told apart by their group boxes. The outer box leaves a margin of 7 on all sides: 7 +
// 282 + 7 is the dialog's width of 296, and 7 + 180 + 7 its height of 194.
constexpr ControlTemplate kEditorControls[] = {
    {ControlKind::Label, kNoControlId, "Master language file", 21, 22, 66, 8},
    {ControlKind::Edit, IDC_MASTER_PATH, "", 115, 19, 78, 14, kPathEdit},
    {ControlKind::PushButton, IDC_OPEN_MASTER, "...", 195, 21, 13, 11, kTabStop, 0, "Choose master language file…"},
    {ControlKind::Label, kNoControlId, "Existing/new language file", 21, 38, 92, 8},
    {ControlKind::Edit, IDC_TRANSLATED_PATH, "", 115, 35, 78, 14, kPathEdit},
    {ControlKind::PushButton, IDC_OPEN_TRANSLATED, "...", 195, 37, 13, 11, kTabStop, 0,
     "Choose translated language file…"},
    {ControlKind::PushButton, IDC_NEW_TRANSLATED, "New", 211, 37, 25, 11, kTabStop, 0, nullptr,
     "Creates a new, empty translated language file"},
    {ControlKind::Label, kNoControlId, "Current item ID", 21, 54, 50, 8},
    {ControlKind::Edit, IDC_ITEM_ID, "", 115, 51, 40, 14, kPathEdit},
    {ControlKind::Label, kNoControlId, "Item text", 21, 89, 39, 8},
    {ControlKind::Edit, IDC_MASTER_TEXT, "", 87, 81, 188, 36, kMultiLine | kReadOnly | kBorder | kTabStop},
    {ControlKind::Label, kNoControlId, "Item text", 21, 148, 57, 8},
    {ControlKind::Edit, IDC_TRANSLATED_TEXT, "", 87, 140, 188, 36,
     kMultiLine | kWantReturn | kReadOnly | kBorder | kTabStop},
    {ControlKind::GroupBox, kNoControlId, "Master item", 14, 70, 268, 54},
    {ControlKind::GroupBox, kNoControlId, "Editing language", 7, 7, 282, 180},
    {ControlKind::GroupBox, kNoControlId, "Translated item", 14, 128, 268, 55},
    {ControlKind::Label, kNoControlId, "Use Shift+Enter for new line.", 21, 161, 58, 17},
};

// IDC_ITEM_ID is also used in the editor dialog: a control id has to be unique only within its own
// dialog.
constexpr ControlTemplate kNewItemControls[] = {
    {ControlKind::Label, kNoControlId, "Item ID", 14, 20, 32, 8},
    {ControlKind::Edit, IDC_ITEM_ID, "", 71, 19, 40, 14, kBorder | kTabStop | kNumber | kAutoHScroll},
    {ControlKind::Label, kNoControlId, "Item text", 14, 39, 35, 8},
    {ControlKind::Edit, IDC_NEWITEM_TEXT, "", 71, 36, 123, 39, kBorder | kTabStop | kMultiLine | kWantReturn},
    {ControlKind::DefaultPushButton, kOkId, "OK", 156, 78, 38, 14, kTabStop},
    {ControlKind::PushButton, kCancelId, "Cancel", 111, 78, 38, 14, kTabStop},
    {ControlKind::GroupBox, kNoControlId, "New translatable item", 7, 7, 194, 88},
    {ControlKind::Label, kNoControlId, "Use Shift+Enter for new line.", 14, 54, 56, 17},
};

constexpr ControlTemplate kFindControls[] = {
    {ControlKind::Label, kNoControlId, "Find text", 7, 15, 35, 8},
    {ControlKind::Edit, IDC_DIALOG_EDIT, "", 47, 12, 91, 14, kBorder | kTabStop | kAutoHScroll},
    {ControlKind::DefaultPushButton, kOkId, "OK", 107, 32, 31, 15, kTabStop},
    {ControlKind::PushButton, kCancelId, "Cancel", 71, 32, 31, 15, kTabStop},
};

// The find dialog uses IDC_DIALOG_EDIT too, but this field adds kNumber, so it takes digits only.
constexpr ControlTemplate kGotoItemControls[] = {
    {ControlKind::Label, kNoControlId, "Item ID", 7, 10, 25, 8},
    {ControlKind::Edit, IDC_DIALOG_EDIT, "", 38, 7, 40, 14, kBorder | kTabStop | kNumber | kAutoHScroll},
    {ControlKind::DefaultPushButton, kOkId, "OK", 45, 26, 32, 14, kTabStop},
    {ControlKind::PushButton, kCancelId, "Cancel", 7, 26, 32, 14, kTabStop},
};

// The span in a row takes its length from the control array, so adding a control needs no count
// changed here. A menu id of 0 means no menu; only the editor window has one.
constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "About Versivo", 235, 55, kShellFont, 8, 0, kSystemMenu, kAboutControls},
    {IDD_PARLENDO_DIALOG, "Kestrow Translator", 296, 194, kShellFont, 8, IDR_MENU,
     kSystemMenu | kMinimizeBox | kCenter | kSetForeground | kAppWindow, kEditorControls},
    {IDD_NEWITEM, "New item to master file", 208, 102, kShellFont, 8, 0, kSystemMenu, kNewItemControls},
    {IDD_FIND, "Find item", 145, 54, kShellFont, 8, 0, kSystemMenu, kFindControls},
    {IDD_GOTOITEM, "Goto item", 85, 47, kShellFont, 8, 0, kSystemMenu, kGotoItemControls},
};

} // namespace

// The extern declaration in the header gives this constant external linkage; without that include
// it would be local to this file.
const std::span<const DialogTemplate> kDialogTemplates = kTemplates;

} // namespace res
