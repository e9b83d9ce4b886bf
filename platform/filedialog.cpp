/*
 * Packs the arguments and flag bits into one request at construction; DoModal hands it to the user
 * interface and stores the path that comes back, from which GetFileName takes the last part.
 */
#include "filedialog.h"

#include <QFileInfo>

#include "commandids.h"

namespace platform {

CFileDialog::CFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& fileName, unsigned flags,
                         const QString& filter, CWnd* parent)
    : m_parent(parent)
{
    m_request.kind = openFileDialog ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save;
    m_request.defaultExtension = defaultExtension;
    m_request.initialFileName = fileName;
    m_request.filter = filter;
    m_request.overwritePrompt = (flags & OFN_OVERWRITEPROMPT) != 0;
    m_request.fileMustExist = (flags & OFN_FILEMUSTEXIST) != 0;
    m_request.hideReadOnly = (flags & OFN_HIDEREADONLY) != 0;
}

int CFileDialog::DoModal()
{
    const std::optional<QString> chosen = Ui().ChooseFile(m_request, m_parent);
    // Cancelling leaves m_pathName as it was: empty, or the path of an earlier run.
    if (!chosen)
        return static_cast<int>(IDCANCEL);
    m_pathName = *chosen;
    return static_cast<int>(IDOK);
}

QString CFileDialog::GetFileName() const
{
    return QFileInfo(m_pathName).fileName();
}

} // namespace platform
