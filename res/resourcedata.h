#pragma once

#include <cstddef>
#include <span>

#include <Qt>

// The shapes of the program's resources: plain data, looked up by number.
// Texts are UTF-8; sizes and positions of dialogs are in dialog units.
namespace res {

// Window styles of a dialog template.
enum DialogStyle : unsigned {
    kSystemMenu = 1u << 0,    // title-bar close box and a system menu
    kMinimizeBox = 1u << 1,   // title-bar minimise box
    kCenter = 1u << 2,        // centred on the screen when shown
    kSetForeground = 1u << 3, // brought to the foreground when shown
    kAppWindow = 1u << 4,     // a window of its own with a task-bar button
};

// Styles of a control. Qt's edits always scroll vertically with the caret,
// so no vertical auto-scroll style is needed.
enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kBorder = 1u << 1,
    kReadOnly = 1u << 2,
    kMultiLine = 1u << 3,
    kWantReturn = 1u << 4,  // a multi-line edit that takes Enter as a line break
    kNumber = 1u << 5,      // digits only
    kAutoHScroll = 1u << 6, // long lines scroll instead of wrapping
    kVScrollBar = 1u << 7,  // a vertical scroll bar
    kNoPrefix = 1u << 8,    // '&' is shown as itself, not as an access letter
};

enum class ControlKind { Label, Icon, Edit, PushButton, DefaultPushButton, GroupBox };

// Controls without an id of their own.
inline constexpr int kNoControlId = -1;
// The window system's ids of the OK and Cancel buttons and commands.
inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, width, height;
    unsigned style = 0;
    unsigned iconId = 0; // the icon an icon control shows
    // What a screen reader says of a control whose text does not tell it;
    // null where the text does.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
};

struct DialogTemplate {
    unsigned id;
    const char* caption;
    int width, height;
    const char* fontFamily;
    int fontPointSize;
    unsigned menuId; // 0: no menu
    unsigned style;
    std::span<const ControlTemplate> controls;
};

// A drop-down entry; a null text is a separator, popup items make a sub-menu.
struct MenuItemTemplate {
    const char* text;
    unsigned id = 0;
    const MenuItemTemplate* popupItems = nullptr;
    std::size_t popupCount = 0;
};

struct MenuTemplate {
    unsigned id;
    std::span<const MenuItemTemplate> items;
};

// A key that gives a command when pressed with exactly these modifiers.
struct AcceleratorEntry {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned command;
};

struct AcceleratorTable {
    unsigned id;
    std::span<const AcceleratorEntry> entries;
};

struct StringResource {
    unsigned id;
    const char* text;
};

// An image in XPM form, line by line.
struct IconResource {
    unsigned id;
    std::span<const char* const> xpm;
    // The same picture drawn to scale (a Qt resource path), for every size
    // but the one of the pixel drawing; null where there is none.
    const char* scalableSource = nullptr;
};

} // namespace res
