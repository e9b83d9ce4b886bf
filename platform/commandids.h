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

// The system menu's own commands.
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_RESTORE = 0xF120;
// System commands carry the command in all but their four lowest bits.
inline constexpr unsigned kSystemCommandMask = 0xFFF0;

// Status bar and tool bar ids.
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
// The prompt strings of the system commands, one per 16 command values.
inline constexpr unsigned kFirstSystemCommandPrompt = 0xEF00;

} // namespace platform
