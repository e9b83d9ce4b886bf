/*
 * Builds the editor's menu bar from nested constant arrays: kMenus leads to the bar, and its
 * entries point to the drop-downs whose items carry the command numbers.
 */
#include <iterator>

#include "programresources.h"
#include "resource.h"

namespace res {

namespace {

constexpr MenuItemTemplate kSeparator{nullptr};

// Text after the tab is just a label; the keys work through the table in accelerators.cpp, which
// has no entry for Alt+F4.
constexpr MenuItemTemplate kFileItems[] = {
    {"&New translated language\tCtrl+N", ID_FILE_NEWTRANSLATED},
    kSeparator,
    {"&Open master language\tCtrl+Shift+O", ID_FILE_OPENMASTER},
    {"Open &translated language\tCtrl+O", ID_FILE_OPENTRANSLATED},
    kSeparator,
    {"&Save master language\tCtrl+Shift+S", ID_FILE_SAVEMASTER},
    {"Save t&ranslated language\tCtrl+S", ID_FILE_SAVETRANSLATED},
    kSeparator,
    {"E&xit\tAlt+F4", ID_FILE_EXIT},
};

// Access letters must stay distinct within a drop-down, hence Ne&xt beside &New.
constexpr MenuItemTemplate kItemsItems[] = {
    {"&New item\tF7", ID_ITEMS_NEWITEM},
    {"&Delete item\tF8", ID_ITEMS_DELETEITEM},
    kSeparator,
    {"First item\tCtrl+F2", ID_ITEMS_FIRSTITEM},
    {"Last item\tCtrl+F3", ID_ITEMS_LASTITEM},
    {"&Previous item\tF2", ID_ITEMS_PREVIOUSITEM},
    {"Ne&xt item\tF3", ID_ITEMS_NEXTITEM},
    kSeparator,
    {"Previous &untranslated item\tPgUp", ID_ITEMS_PREVIOUSUNTRANSLATED},
    {"Next un&translated item\tPgDn", ID_ITEMS_NEXTUNTRANSLATED},
    kSeparator,
    {"&Find item\tCtrl+F", ID_ITEMS_FINDITEM},
    {"&Goto item\tCtrl+G", ID_ITEMS_GOTOITEM},
};

constexpr MenuItemTemplate kHelpItems[] = {
    {"&About", ID_HELP_ABOUT},
};

// Bar entries have id 0 because they open a drop-down instead of giving a command.
constexpr MenuItemTemplate kEditorMenuBar[] = {
    {"&File", 0, kFileItems, std::size(kFileItems)},
    {"&Items", 0, kItemsItems, std::size(kItemsItems)},
    {"&Help", 0, kHelpItems, std::size(kHelpItems)},
};

constexpr MenuTemplate kProgramMenus[] = {
    {IDR_MENU, kEditorMenuBar},
};

} // namespace

const std::span<const MenuTemplate> kMenus = kProgramMenus;

} // namespace res
