#pragma once

#include <span>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QString>

namespace platform {

class CCmdTarget;
class CWnd;

// A status bar: a message area and one indicator pane per id, realised as a
// QStatusBar at the foot of its dialog's window once created. Until then it
// is only an object and every operation on it does nothing.
class CStatusBar {
public:
    CStatusBar() = default;
    virtual ~CStatusBar();
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    // Creates the bar in `parent`'s window with a pane for each id, showing
    // the string of that id; false when the parent has no dialog window.
    bool Create(CWnd& parent, std::span<const unsigned> indicators);

    bool IsWindow() const { return m_bar != nullptr; }
    bool IsVisible() const;
    // Shows the bar without activating anything, or hides it.
    void Show(bool show);
    CWnd* GetParent() const { return m_parent; }

    void SetMessageText(const QString& text);
    QString MessageText() const;

    int PaneCount() const { return static_cast<int>(m_panes.size()); }
    unsigned PaneId(int index) const;
    bool IsPaneEnabled(int index) const;
    void EnablePane(int index, bool enable);
    void CheckPane(int index, bool check);

    // Lets each pane's update handler along `target`'s route enable the pane
    // (its text shows) or disable it (blank) and check it (drawn sunken).
    void UpdatePanes(CCmdTarget& target, bool disableIfNoHandler);

private:
    struct Pane {
        unsigned id;
        QString text;
        QPointer<QLabel> label;
        bool enabled;
    };

    QPointer<QStatusBar> m_bar;
    CWnd* m_parent = nullptr;
    std::vector<Pane> m_panes;
};

} // namespace platform
