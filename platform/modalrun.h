#pragma once

#include <QObject>

class QDialog;

namespace platform {

class CDialog;
class CWnd;

// One modal run of a dialog's window. While the run has nothing to do it
// kicks the dialog's idle hook with a count that starts at 0 each time input
// arrives, until the hook asks for no more; the owner is told first that its
// modal dialog waits, and while one of the dialog's menus is open the dialog
// is told instead that its menu waits.
class ModalRun : public QObject {
    Q_OBJECT

public:
    ModalRun(QDialog& window, CDialog& dialog, CWnd* owner);

    // Runs until the dialog ends; the owner window is disabled meanwhile.
    void Exec();

    // One kick of `dialog`'s idle hook, the `count`-th since input last
    // arrived; on the first the owner hears first that its modal dialog
    // waits. True asks for another kick. Idle work that runs out of memory
    // ends the kick and asks for none until input arrives; it is work done
    // ahead of the commands, which do it themselves when they need it.
    static bool KickIdle(CDialog& dialog, CWnd* owner, int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAboutToBlock();
    bool IsMenuOpen() const;

    QDialog& m_window;
    CDialog& m_dialog;
    CWnd* m_owner;
    int m_loopLevel = 0;
    bool m_idle = true;
    int m_idleCount = 0;
};

} // namespace platform
