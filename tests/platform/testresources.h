#pragma once

#include "resourcedata.h"

// Small resources of the tests' own, put into the registry by the tests
// that use them.
namespace testres {

// A dialog with a label, three kinds of edit, a plain, a default and a
// Cancel button, and a menu.
inline constexpr unsigned kDialog = 9001;
inline constexpr unsigned kMenu = 9002;
inline constexpr unsigned kKeys = 9003;
// The same dialog without a menu, and one whose menu is missing.
inline constexpr unsigned kPlainDialog = 9004;
inline constexpr unsigned kDialogWithMissingMenu = 9005;
inline constexpr unsigned kMissingMenu = 9006;

inline constexpr int kNameEdit = 1101;
inline constexpr int kNotesEdit = 1102;   // multi-line, takes Enter
inline constexpr int kSummaryEdit = 1103; // multi-line, leaves Enter to the dialog
inline constexpr int kPushButton = 1104;

// The menu's "&Test" drop-down, in this order.
inline constexpr unsigned kRuledCommand = 40001;  // update and command handler
inline constexpr unsigned kCommandOnly = 40002;   // command handler only
inline constexpr unsigned kUnhandled = 40003;     // neither
inline constexpr unsigned kSystemRange = 61500;   // neither, at or above 61440
inline constexpr unsigned kDecliningRule = 40004; // update handler that never enables, command handler
inline constexpr unsigned kSubMenuFirst = 40005;  // first item of the sub-menu "More"
inline constexpr unsigned kAppCommand = 40006;    // handled by the application object only
// Positions in the drop-down.
inline constexpr int kRuledPosition = 0;
inline constexpr int kCommandOnlyPosition = 1;
inline constexpr int kUnhandledPosition = 2;
inline constexpr int kSystemRangePosition = 3;
inline constexpr int kSeparatorPosition = 4;
inline constexpr int kDecliningPosition = 5;
inline constexpr int kSubMenuPosition = 6;
inline constexpr int kAppCommandPosition = 7;
// A command with handlers that is in no menu.
inline constexpr unsigned kKeyOnlyCommand = 40010;

// Key table kKeys, each key without modifiers.
inline constexpr Qt::Key kRuledKey = Qt::Key_F5;
inline constexpr Qt::Key kCommandOnlyKey = Qt::Key_F6;
inline constexpr Qt::Key kKeyOnlyKey = Qt::Key_F9;

// Puts every resource above into the registry.
void Register();

} // namespace testres
