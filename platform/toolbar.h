#pragma once

#include <span>
#include <vector>

#include <QAction>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

namespace platform {

class CCmdTarget;
class CWnd;

// One button of a tool bar; id 0 is a separator.
struct ToolBarButton {
    unsigned id;
    QString text;
    QIcon icon;
};

// A tool bar of command buttons, realised as a QToolBar at the top of its
// dialog's window once created. A button sends its command to the dialog
// like a menu item, and asks the dialog for its tip text. Until created it
// is only an object and every operation on it does nothing.
class CToolBar : public QObject {
    Q_OBJECT

public:
    CToolBar() = default;
    ~CToolBar() override;

    // False when the parent has no dialog window.
    bool Create(CWnd& parent, std::span<const ToolBarButton> buttons);

    bool IsWindow() const { return m_bar != nullptr; }
    bool IsVisible() const;
    // Shows the bar without activating anything, or hides it.
    void Show(bool show);
    CWnd* GetParent() const { return m_parent; }

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    unsigned ButtonId(int index) const;
    // The button with this command, or -1.
    int CommandToIndex(unsigned id) const;
    bool IsButtonEnabled(int index) const;
    bool IsButtonChecked(int index) const;
    void EnableButton(int index, bool enable);
    void CheckButton(int index, bool check);

    // Lets each button's update handler along `target`'s route set it.
    void UpdateButtons(CCmdTarget& target, bool disableIfNoHandler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Button {
        unsigned id;
        QPointer<QAction> action;
    };

    QAction* ActionAt(int index) const;

    QPointer<QToolBar> m_bar;
    CWnd* m_parent = nullptr;
    std::vector<Button> m_buttons;
};

} // namespace platform
