#include "dialogwindow.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls.h"
#include "dialog.h"
#include "dialogunits.h"
#include "fieldnames.h"
#include "keypretranslator.h"
#include "maprequestrepeater.h"
#include "menu.h"
#include "menubinding.h"
#include "resourceloaders.h"
#include "resources.h"
#include "systemmenu.h"
#include "templatefont.h"
#include "textfield.h"
#include "winapp.h"

namespace platform {

namespace {

bool HasStyle(const res::DialogTemplate& form, unsigned style)
{
    return (form.style & style) != 0;
}

// Fixed size, so never a maximise box; a window of its own gets a task-bar
// button, a dialog box stays with its owner.
Qt::WindowFlags WindowFlagsFor(const res::DialogTemplate& form)
{
    Qt::WindowFlags flags = HasStyle(form, res::kAppWindow) ? Qt::Window : Qt::Dialog;
    // CustomizeWindowHint drops the buttons Qt would add by default, so a template without the
    // system menu style gets no close button.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasStyle(form, res::kSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (HasStyle(form, res::kMinimizeBox))
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// "&&" shows one '&'; any other '&' marks the letter after it.
bool HasAccessKey(const QString& text)
{
    return text.count(QLatin1Char('&')) != 2 * text.count(QStringLiteral("&&"));
}

} // namespace

// The window keeps a reference to the template, so what Find returns has to outlive it. The owner
// becomes the Qt parent and deletes the window with itself; with a null owner no parent does.
DialogWindow* DialogWindow::Create(CDialog& dialog, QWidget* owner)
{
    const res::DialogTemplate* form = Resources::Dialogs().Find(dialog.TemplateId());
    if (!form)
        return nullptr;
    std::unique_ptr<Menu> menu;
    // Menu id 0 means a dialog without a menu bar; any other id must load, or no window is made.
    if (form->menuId != 0) {
        menu = LoadMenu(form->menuId);
        if (!menu)
            return nullptr;
    }
    return new DialogWindow(dialog, *form, std::move(menu), owner);
}

QWidget* DialogWindow::OwnerFor(const CDialog& dialog)
{
    if (CWnd* parent = dialog.GetParent(); parent && parent->GetSafeHwnd())
        return parent->GetSafeHwnd();
    // Comes before the main window because an active modal window blocks input to windows that are
    // not its descendants.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    CWinApp* app = AfxGetApp();
    // The dialog may itself be the main window and cannot own itself; it then gets no owner.
    if (app && app->m_pMainWnd && app->m_pMainWnd != &dialog)
        return app->m_pMainWnd->GetSafeHwnd();
    return nullptr;
}

DialogWindow::DialogWindow(CDialog& dialog, const res::DialogTemplate& form, std::unique_ptr<Menu> menu, QWidget* owner)
    : QDialog(owner, WindowFlagsFor(form)),
      m_dialog(&dialog),
      m_template(form),
      m_layout(new QVBoxLayout(this)),
      m_client(new QWidget(this))
{
    setWindowTitle(QString::fromUtf8(form.caption));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The size comes from the template alone: the user cannot resize.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_client);

    // The font comes first: the size below and the control positions in CreateControls are both
    // computed from it. With a base width of 7 and a base height of 16, a form of 200 by 100 units
    // becomes 350 by 200 pixels.
    m_client->setFont(TemplateFont(form));
    m_client->setFixedSize(DialogUnits(m_client->font()).ToPixels(form.width, form.height));
    // Without tracking Qt reports mouse moves only while a button is held down.
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    CreateControls();

    dialog.Attach(this);
    BindFields();
    CreateMenuBar(std::move(menu));
    dialog.SetSystemMenu(HasStyle(form, res::kSystemMenu) ? SystemMenu::Create(HasStyle(form, res::kMinimizeBox))
                                                          : nullptr);
    // The window is its QObject parent and deletes it. Once the dialog is gone the hook answers
    // false, and keys go on to the controls.
    new KeyPreTranslator(
        *this, [this](const KeyMessage& message) { return m_dialog && m_dialog->PreTranslateMessage(message); });
}

DialogWindow::~DialogWindow()
{
    // Runs while the child widgets still exist, so the fields can unbind from their edits. After
    // an earlier Release or Orphan it does nothing.
    Release();
}

void DialogWindow::CreateControls()
{
    const DialogUnits units(m_client->font());
    for (const res::ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, units, m_client);
        // A control that could not be made is left out, so positions in m_controls need not match
        // those in the template.
        if (!widget)
            continue;
        m_controls.push_back({&control, widget});
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const auto id = static_cast<unsigned>(control.id);
            connect(button, &QPushButton::clicked, this, [this, id] {
                if (m_dialog)
                    m_dialog->OnCommand(id, true);
            });
        }
    }
    // Must precede the naming below, which leaves a buddy that is already set alone.
    GiveLabelsTheirAccessKeys();
    NameFieldsByTheirLabels(m_controls);
}

// A label's access letter moves the focus to the control that follows it.
void DialogWindow::GiveLabelsTheirAccessKeys()
{
    for (auto label = m_controls.begin(); label != m_controls.end(); ++label) {
        const res::ControlTemplate& form = *label->form;
        if (form.kind != res::ControlKind::Label || (form.style & res::kNoPrefix))
            continue;
        auto* text = static_cast<QLabel*>(label->widget);
        if (!HasAccessKey(text->text()))
            continue;
        // Controls that take no focus, such as a second label, are stepped over; if none follows
        // that does, the label stays without a buddy.
        const auto buddy = std::find_if(label + 1, m_controls.end(), [](const Control& control) {
            return control.widget->focusPolicy() != Qt::NoFocus;
        });
        if (buddy != m_controls.end())
            text->setBuddy(buddy->widget);
    }
}

void DialogWindow::BindFields()
{
    for (const Control& control : m_controls) {
        if (control.form->kind == res::ControlKind::Edit)
            m_dialog->ControlField(control.form->id).Bind(control.widget);
    }
}

void DialogWindow::CreateMenuBar(std::unique_ptr<Menu> menu)
{
    if (!menu)
        return;
    m_dialog->SetMenu(std::move(menu));
    auto* bar = new QMenuBar(this);
    // A layout's menu bar lies above its item 0, so a tool bar inserted at 0 still comes below it.
    m_layout->setMenuBar(bar);
    MenuBinding::Fill(*bar, *m_dialog->GetMenu(), *m_dialog, MenuBinding::Kind::MenuBar);
}

// Uses m_dialog without a test, so it must run before Release or Orphan.
void DialogWindow::InitialiseDialog()
{
    m_dialog->BeginRun();
    if (!m_dialog->OnInitDialog())
        return;
    // Searched after OnInitDialog, so a control disabled there is passed over in favour of the
    // next enabled tab stop.
    const auto first = std::find_if(m_controls.begin(), m_controls.end(), [](const Control& control) {
        return (control.form->style & res::kTabStop) && control.widget->isEnabled();
    });
    if (first != m_controls.end())
        FocusControl(first->widget);
}

void DialogWindow::Release()
{
    if (!m_dialog)
        return;
    // The fields are reached through m_dialog, so they unbind before the pointer is cleared.
    for (const Control& control : m_controls) {
        if (control.form->kind == res::ControlKind::Edit)
            m_dialog->ControlField(control.form->id).Unbind();
    }
    m_dialog->Detach();
    m_dialog = nullptr;
}

void DialogWindow::Orphan()
{
    m_dialog = nullptr;
}

void DialogWindow::AddToolBar(QToolBar* bar)
{
    m_layout->insertWidget(0, bar);
}

void DialogWindow::SetStatusBar(QStatusBar* bar)
{
    // The size is fixed, so a grip would have nothing to resize.
    bar->setSizeGripEnabled(false);
    m_layout->addWidget(bar);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // Whether the window closes is the dialog's decision.
    event->ignore();
    if (m_dialog)
        m_dialog->RequestClose();
}

// Calls QWidget's handler and passes over QDialog's, which would reject the dialog on Escape and
// click the default button on Enter.
void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter were the dialog's before any control saw them; what
    // reaches here no control wanted.
    QWidget::keyPressEvent(event);
}

void DialogWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (HasStyle(m_template, res::kCenter) && screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    // A modal dialog takes the keyboard as it opens, also where no window
    // manager hands it over (a bare X display, the offscreen platform).
    const bool wantsKeyboard = HasStyle(m_template, res::kSetForeground) || isModal();
    if (wantsKeyboard) {
        raise();
        activateWindow();
    }
    MapRequestRepeater::Watch(*this, wantsKeyboard);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::MouseMove && m_dialog)
        m_dialog->OnMouseMove();
    return QDialog::eventFilter(watched, event);
}

} // namespace platform
