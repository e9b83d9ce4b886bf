#include "qtuserinterface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include "commandids.h"
#include "dialog.h"
#include "dialogwindow.h"
#include "filefilter.h"
#include "modalrun.h"
#include "resource.h"
#include "resourceloaders.h"

namespace platform {

namespace {

// Prompts go over the modal window at work, else over the window that asks.
QWidget* PromptParent(CWnd* owner)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return owner ? owner->GetSafeHwnd() : nullptr;
}

// A box asking Yes or No must be answered: Escape and the close box do
// nothing, where QMessageBox would take them as No. The questions are
// whether to save, so a No the user never gave loses work.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Ctrl+C copies what a box says, the reason below its message included, so
// that it can be pasted into a report.
void CopyTextOnCtrlC(QMessageBox& box)
{
    auto* copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &box, [&box] {
        const QString informative = box.informativeText();
        QApplication::clipboard()->setText(informative.isEmpty() ? box.text()
                                                                 : box.text() + QLatin1Char('\n') + informative);
    });
    box.addAction(copy);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The dialog whose window `owner` is, if it is one.
CWnd* OwnerDialog(QWidget* owner)
{
    const auto* window = qobject_cast<DialogWindow*>(owner);
    return window ? window->Dialog() : nullptr;
}

} // namespace

QtUserInterface::QtUserInterface()
{
    InstallUi(this);
}

QtUserInterface::~QtUserInterface()
{
    InstallUi(nullptr);
}

int QtUserInterface::ShowMessageBox(const MessageBoxRequest& request, CWnd* owner)
{
    if (request.buttons != MessageButtons::YesNo) {
        QMessageBox box(ToQtIcon(request.icon), request.caption, request.text, QMessageBox::Ok, PromptParent(owner));
        box.setInformativeText(request.informativeText);
        CopyTextOnCtrlC(box);
        box.exec();
        return static_cast<int>(IDOK);
    }
    QuestionBox box(ToQtIcon(request.icon), request.caption, request.text, QMessageBox::Yes | QMessageBox::No,
                    PromptParent(owner));
    box.setInformativeText(request.informativeText);
    CopyTextOnCtrlC(box);
    return static_cast<int>(box.exec() == QMessageBox::Yes ? IDYES : IDNO);
}

std::optional<QString> QtUserInterface::ChooseFile(const FileDialogRequest& request, CWnd* owner)
{
    QFileDialog dialog(PromptParent(owner));
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setNameFilters(ToNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!m_lastFolder.isEmpty())
        dialog.setDirectory(m_lastFolder);
    // A pattern such as "*.lng" stands in the name field as the command
    // gives it, selected, so that typing a name replaces it.
    if (!request.initialFileName.isEmpty())
        dialog.selectFile(request.initialFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

int QtUserInterface::RunModal(CDialog& dialog)
{
    QWidget* owner = DialogWindow::OwnerFor(dialog);
    QPointer<DialogWindow> window = DialogWindow::Create(dialog, owner);
    if (!window)
        return -1;
    window->InitialiseDialog();
    // A dialog may end while it initialises; it is then never shown.
    if (!dialog.EndResult() && window)
        ModalRun(*window, dialog, OwnerDialog(owner)).Exec();
    delete window.data();
    // The keyboard goes back to the owner, to the control that had it, also
    // where no window manager hands it back.
    if (owner)
        owner->activateWindow();
    return dialog.EndResult().value_or(-1);
}

void InitCommonControls()
{
    // Qt's file dialog keeps its history in the user's settings, always in the
    // native format, so a format of our own would never reach it. This program
    // keeps no settings: the settings folder is one that cannot exist (below a
    // device file), where Qt finds nothing to read and creates nothing, even
    // as root, and no run leaves anything behind, killed or not.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);

    static QtUserInterface userInterface;
    QApplication::setWindowIcon(LoadIcon(IDR_MAINFRAME));
}

} // namespace platform
