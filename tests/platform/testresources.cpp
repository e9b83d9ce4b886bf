/*
 * Defines three dialog templates, a menu and a key table as constant data and puts them into the
 * platform's registry on request. Larger templates point to smaller tables, so a table has to be
 * defined before the one that uses it. The three dialogs share one set of controls and differ in
 * number, title and menu.
 */
#include "testresources.h"

#include <iterator>

#include "commandids.h"
#include "resources.h"

namespace testres {

namespace {

using res::ControlKind;

constexpr unsigned kMultiLineEdit = res::kBorder | res::kTabStop | res::kMultiLine;

// Each row gives kind, id, text, position, size and style. The group box reaches down to 95, past
// the last edit at 60 + 30 = 90, and the buttons start below it at 100.
constexpr res::ControlTemplate kControls[] = {
    {ControlKind::Label, res::kNoControlId, "&Name", 7, 9, 40, 8},
    {ControlKind::Edit, kNameEdit, "", 50, 7, 100, 14, res::kBorder | res::kTabStop | res::kAutoHScroll},
    {ControlKind::Edit, kNotesEdit, "", 50, 25, 100, 30, kMultiLineEdit | res::kWantReturn},
    {ControlKind::Edit, kSummaryEdit, "", 50, 60, 100, 30, kMultiLineEdit},
    {ControlKind::GroupBox, res::kNoControlId, "Group", 3, 0, 154, 95},
    {ControlKind::PushButton, kPushButton, "Push", 7, 100, 40, 14, res::kTabStop},
    {ControlKind::PushButton, res::kCancelId, "Cancel", 60, 100, 40, 14, res::kTabStop},
    {ControlKind::DefaultPushButton, res::kOkId, "OK", 110, 100, 40, 14, res::kTabStop},
};

constexpr res::MenuItemTemplate kMoreItems[] = {
    {"First of more", kSubMenuFirst},
};

// The order has to match the position constants in the header: the null label is the separator at
// 4, and "&More" comes at 6. Text after a tab is only shown; the keys themselves come from
// kKeyEntries.
constexpr res::MenuItemTemplate kTestItems[] = {
    {"&Ruled\tF5", kRuledCommand},
    {"&Command only\tF6", kCommandOnly},
    {"&Unhandled", kUnhandled},
    {"&System range", kSystemRange},
    {nullptr},
    {"&Declining rule", kDecliningRule},
    {"&More", 0, kMoreItems, std::size(kMoreItems)},
    {"&Application's", kAppCommand},
};

constexpr res::MenuItemTemplate kViewItems[] = {
    {"&Tool bar", platform::ID_VIEW_TOOLBAR},
    {"&Status bar", platform::ID_VIEW_STATUS_BAR},
};

constexpr res::MenuItemTemplate kMenuBar[] = {
    {"&Test", 0, kTestItems, std::size(kTestItems)},
    {"&View", 0, kViewItems, std::size(kViewItems)},
};

constexpr res::AcceleratorEntry kKeyEntries[] = {
    {kRuledKey, Qt::NoModifier, kRuledCommand},
    {kCommandOnlyKey, Qt::NoModifier, kCommandOnly},
    {kKeyOnlyKey, Qt::NoModifier, kKeyOnlyCommand},
};

constexpr const char* kFont = "MS Shell Dlg";
constexpr unsigned kStyle = res::kSystemMenu;

// Menu number 0 means no menu. kMissingMenu is a number that Register never puts, so loading that
// menu fails.
constexpr res::DialogTemplate kTemplates[] = {
    {kDialog, "Test dialog", 160, 120, kFont, 8, kMenu, kStyle, kControls},
    {kPlainDialog, "Plain test dialog", 160, 120, kFont, 8, 0, kStyle, kControls},
    {kDialogWithMissingMenu, "Test dialog without its menu", 160, 120, kFont, 8, kMissingMenu, kStyle, kControls},
};

constexpr res::MenuTemplate kMenuResource{kMenu, kMenuBar};
constexpr res::AcceleratorTable kKeyTable{kKeys, kKeyEntries};

} // namespace

void Register()
{
    // Taken by reference, so that Put receives the static table entry and not a loop copy.
    for (const res::DialogTemplate& form : kTemplates)
        platform::Resources::Dialogs().Put(form);
    platform::Resources::Menus().Put(kMenuResource);
    platform::Resources::AcceleratorTables().Put(kKeyTable);
}

} // namespace testres
