#pragma once

#include "dialogexx.h"

// The About box: the application icon, name, version, copyright and author.
class CAboutDlg : public CDialogExx {
public:
    CAboutDlg();
};
