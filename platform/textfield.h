#pragma once

#include <functional>

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// The text of one edit control. Unbound it only holds text; bound to a
// line or multi-line edit it forwards to the widget. Line breaks cross it as
// CR LF both ways, and a text the user did not edit comes back exactly as it
// was set, so a lone LF read from a file stays a lone LF.
class TextField {
public:
    TextField() = default;
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    QString GetWindowText() const;
    void SetWindowText(const QString& text);
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);

    // Binds the field to a QLineEdit or MultiLineEdit: the widget takes the
    // field's text, and the field the widget's read-only state, which the
    // dialog template gave it.
    void Bind(QWidget* edit);
    // Keeps the widget's last text and lets go of the widget before it goes.
    void Unbind();
    QWidget* Widget() const { return m_widget; }

    // What a screen reader tells of the field besides its name, as the
    // field's content changes its meaning (the item a text belongs to): the
    // widget's description is `subject`, then the hint the dialog template
    // gave it. Qt announces each change.
    void Describe(const QString& subject);

    // Called each time the user changes the text in the bound widget; a
    // text set by the program is no edit.
    void SetEditListener(std::function<void()> listener) { m_edited = std::move(listener); }

private:
    QString WidgetText() const;
    void ShowInWidget();
    void ShowDescription();

    QString m_text;
    bool m_readOnly = false;
    QPointer<QWidget> m_widget;
    QString m_subject;
    QString m_hint;
    // The widget's text as it stood right after the last SetWindowText.
    QString m_shownText;
    std::function<void()> m_edited;
    QMetaObject::Connection m_editConnection;
    bool m_showing = false;
};

} // namespace platform
