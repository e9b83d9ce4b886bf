/*
 * Holds the numbers that tie the resource tables to the code that looks them up. Dialogs, strings,
 * menus and key tables are kept in separate tables, so a number has to be unique only within its
 * kind. Control and command numbers share the id parameter of CWnd::OnCommand, so their ranges are
 * kept apart, and 0 is not usable as a command there.
 */
#pragma once

// Numbers of the program's resources, controls and commands.

// Dialog templates
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_PARLENDO_DIALOG = 102;
inline constexpr unsigned IDD_NEWITEM = 103;
inline constexpr unsigned IDD_FIND = 104;
inline constexpr unsigned IDD_GOTOITEM = 105;

// Strings, icon, menu and key tables
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MENU = 129;
inline constexpr unsigned IDR_ACCELERATOR = 131;
inline constexpr unsigned IDR_NEWITEM_ACCELERATOR = 132;

// Controls of the editor window and the small dialogs
inline constexpr int IDC_MASTER_TEXT = 1001;
// Used in both the editor window and the new item dialog.
inline constexpr int IDC_ITEM_ID = 1003;
inline constexpr int IDC_TRANSLATED_TEXT = 1007;
inline constexpr int IDC_NEWITEM_TEXT = 1009;
inline constexpr int IDC_MASTER_PATH = 1010;
inline constexpr int IDC_OPEN_MASTER = 1011;
inline constexpr int IDC_TRANSLATED_PATH = 1012;
inline constexpr int IDC_OPEN_TRANSLATED = 1013;
inline constexpr int IDC_NEW_TRANSLATED = 1014;
// The single edit of both the Find and the Goto dialog.
inline constexpr int IDC_DIALOG_EDIT = 1015;

// Commands
inline constexpr unsigned ID_FILE_EXIT = 32771;
inline constexpr unsigned ID_ITEMS_NEWITEM = 32772;
inline constexpr unsigned ID_ITEMS_DELETEITEM = 32773;
inline constexpr unsigned ID_ITEMS_NEXTITEM = 32778;
inline constexpr unsigned ID_ITEMS_PREVIOUSITEM = 32779;
inline constexpr unsigned ID_ITEMS_PREVIOUSUNTRANSLATED = 32786;
inline constexpr unsigned ID_ITEMS_NEXTUNTRANSLATED = 32787;
inline constexpr unsigned ID_ITEMS_FINDITEM = 32805;
inline constexpr unsigned ID_ITEMS_FIRSTITEM = 32806;
inline constexpr unsigned ID_ITEMS_LASTITEM = 32807;
inline constexpr unsigned ID_ITEMS_GOTOITEM = 32811;
inline constexpr unsigned ID_FILE_OPENMASTER = 32814;
inline constexpr unsigned ID_FILE_OPENTRANSLATED = 32815;
inline constexpr unsigned ID_FILE_SAVEMASTER = 32816;
inline constexpr unsigned ID_FILE_NEWTRANSLATED = 32817;
inline constexpr unsigned ID_FILE_SAVETRANSLATED = 32818;
// About in the Help menu; the system menu's entry has its own number, IDM_ABOUTBOX.
inline constexpr unsigned ID_HELP_ABOUT = 32819;

// The About entry the editor appends to its system menu.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
