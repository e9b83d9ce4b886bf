#pragma once

// What a highlighted menu entry is, as OnMenuSelect reports it.
namespace platform {

inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_MENUBARBREAK = 0x0020;
inline constexpr unsigned MF_MENUBREAK = 0x0040;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned MF_SYSMENU = 0x2000;
// Sent with id 0 when the menu has closed.
inline constexpr unsigned kMenuClosed = 0xFFFF;

} // namespace platform
