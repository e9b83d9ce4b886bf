/*
 * Holds the text of an edit field whether or not a widget shows it. Bind fills the widget from
 * m_text, and Unbind takes the text back. In between, m_shownText remembers what the widget held
 * just after it was filled, which tells an edited text from an untouched one. The field uses
 * "\r\n" line breaks, the widget "\n".
 */
#include "textfield.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "multilineedit.h"

namespace platform {

namespace {

QString ToWidgetLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToFieldLineBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

QString TextField::GetWindowText() const
{
    if (!m_widget)
        return m_text;
    const QString shown = WidgetText();
    // An untouched text comes back exactly as set: "a\nb" stays "a\nb", but once the user adds c
    // it returns as "a\r\nbc".
    return shown == m_shownText ? m_text : ToFieldLineBreaks(shown);
}

void TextField::SetWindowText(const QString& text)
{
    m_text = text;
    ShowInWidget();
}

bool TextField::IsReadOnly() const
{
    return m_readOnly;
}

void TextField::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget.data()))
        line->setReadOnly(readOnly);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget.data()))
        multi->setReadOnly(readOnly);
}

TextField::~TextField()
{
    // The connected lambda captures this, so it must not outlive the field.
    QObject::disconnect(m_editConnection);
}

void TextField::Bind(QWidget* edit)
{
    QObject::disconnect(m_editConnection);
    m_widget = edit;
    const auto userEdited = [this] {
        // QPlainTextEdit emits textChanged for text set by code too; m_showing keeps that from
        // counting as an edit.
        if (!m_showing && m_edited)
            m_edited();
    };
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        m_editConnection = QObject::connect(line, &QLineEdit::textEdited, line, userEdited);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(edit))
        m_editConnection = QObject::connect(multi, &QPlainTextEdit::textChanged, multi, userEdited);
    // The widget's own state replaces the one stored before binding.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        m_readOnly = line->isReadOnly();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(edit))
        m_readOnly = multi->isReadOnly();
    // Read before ShowDescription overwrites it.
    m_hint = edit ? edit->accessibleDescription() : QString();
    ShowInWidget();
    ShowDescription();
}

void TextField::Describe(const QString& subject)
{
    m_subject = subject;
    ShowDescription();
}

void TextField::ShowDescription()
{
    if (!m_widget)
        return;
    const QString separator = m_subject.isEmpty() || m_hint.isEmpty() ? QString() : QStringLiteral(". ");
    m_widget->setAccessibleDescription(m_subject + separator + m_hint);
}

void TextField::Unbind()
{
    QObject::disconnect(m_editConnection);
    // Needs the widget, so it comes before the pointer is cleared.
    m_text = GetWindowText();
    m_widget = nullptr;
}

QString TextField::WidgetText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(m_widget.data()))
        return line->text();
    if (auto* edit = qobject_cast<MultiLineEdit*>(m_widget.data()))
        return edit->Text();
    return m_text;
}

void TextField::ShowInWidget()
{
    if (!m_widget)
        return;
    const QString shown = ToWidgetLineBreaks(m_text);
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget.data()))
        line->setText(shown);
    else if (auto* edit = qobject_cast<MultiLineEdit*>(m_widget.data()))
        edit->ShowText(shown);
    m_showing = false;
    // Read back rather than copied from shown, because a widget may alter what it is given.
    m_shownText = WidgetText();
}

} // namespace platform
