#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "controls.h"
#include "resourcedata.h"

class QStatusBar;
class QToolBar;
class QVBoxLayout;

namespace platform {

class CDialog;
class Menu;

// The Qt window of a CDialog, built from the dialog's template: a fixed-size
// window in the template's font with its controls, menu bar and system
// menu. It hands the dialog what happens to it: the close box, button
// clicks, every key before the focused control, mouse moves over the window
// itself. The dialog's edit fields show in its edits while it exists.
class DialogWindow : public QDialog {
    Q_OBJECT

public:
    // Null when the dialog's template, or the menu it names, is missing.
    static DialogWindow* Create(CDialog& dialog, QWidget* owner);
    // The window a new dialog is shown over: the dialog's parent, else the
    // modal window at work, else the application's main window.
    static QWidget* OwnerFor(const CDialog& dialog);

    ~DialogWindow() override;

    // The dialog the window belongs to, or null once released.
    CDialog* Dialog() const { return m_dialog; }

    // Starts a run of the dialog: its initialisation, then, unless it chose
    // the focus itself, the focus on the first tab stop in template order.
    void InitialiseDialog();

    // The dialog lets go of its window: its fields keep their last texts and
    // nothing reaches the dialog any more.
    void Release();
    // The dialog object is going away: forget it without touching it.
    void Orphan();

    // Bars above and below the controls; the window grows and shrinks with
    // them as they are shown and hidden.
    void AddToolBar(QToolBar* bar);
    void SetStatusBar(QStatusBar* bar);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogWindow(CDialog& dialog, const res::DialogTemplate& form, std::unique_ptr<Menu> menu, QWidget* owner);

    void CreateControls();
    void GiveLabelsTheirAccessKeys();
    void BindFields();
    void CreateMenuBar(std::unique_ptr<Menu> menu);

    using Control = PlacedControl;

    CDialog* m_dialog;
    const res::DialogTemplate& m_template;
    QVBoxLayout* m_layout;
    QWidget* m_client;
    std::vector<Control> m_controls;
    bool m_shownOnce = false;
};

} // namespace platform
