#pragma once

// Ids the window layer itself gives meaning to.
namespace platform {

inline constexpr unsigned IDOK = 1;
inline constexpr unsigned IDCANCEL = 2;
inline constexpr unsigned IDYES = 6;
inline constexpr unsigned IDNO = 7;

// Commands from 32768 up to the system commands travel on to the owner and
// the application object when the window itself does not handle them.
inline constexpr unsigned kFirstRoutedCommand = 0x8000;
inline constexpr unsigned kFirstSystemCommand = 0xF000;

inline constexpr unsigned ID_HELP = 57670;

} // namespace platform
