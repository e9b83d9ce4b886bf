#pragma once

#include <QString>

#include "userinterface.h"

namespace platform {

class CWnd;

inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

// The standard open or save dialog; the choice comes from the installed
// user interface.
class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& fileName, unsigned flags,
                const QString& filter, CWnd* parent);

    // IDOK when a file was chosen, IDCANCEL otherwise.
    int DoModal();
    // The chosen file's full path, and its name alone (last part of the path).
    QString GetPathName() const { return m_pathName; }
    QString GetFileName() const;

    const FileDialogRequest& Request() const { return m_request; }

private:
    FileDialogRequest m_request;
    CWnd* m_parent;
    QString m_pathName;
};

} // namespace platform
