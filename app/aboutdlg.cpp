/*
 * Ties the About box to its dialog template, IDD_ABOUTBOX, and adds nothing else.
 */
#include "aboutdlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialogExx(IDD_ABOUTBOX) {}
