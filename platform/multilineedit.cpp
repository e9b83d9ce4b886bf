#include "multilineedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

// To break a line at a word boundary, Qt looks from the line's start to the
// end of the word, so one unbroken word of n characters takes about n² / line
// length steps: 200,000 characters lay out in 2 s, 5 MB never. Above this
// length a text breaks anywhere and skips shaping, which is linear; below
// it the longest word lays out in milliseconds, and texts keep their look.
constexpr qsizetype kLongText = 10000;

} // namespace

MultiLineEdit::MultiLineEdit(bool wantsReturn, QWidget* parent) : QPlainTextEdit(parent), m_wantsReturn(wantsReturn)
{
    setTabChangesFocus(true);
    // Typing past the limit: the word typed into costs one layout at most.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { MakeRoomFor(document()->characterCount()); });
    // Told before the changed blocks are laid out again.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { KeepLongLinesShaped(position, added); });
}

void MultiLineEdit::ShowText(const QString& text)
{
    // Switched while the edit holds the shorter text, so that the layout
    // made again at the switch is never the long text's in the wrong mode.
    if (text.size() <= kLongText) {
        setPlainText(text);
        UseLongTextLayout(false);
        return;
    }
    UseLongTextLayout(true);
    // Qt lays a block out twice when an edit leaves the document as many
    // blocks as it had, once to measure its old size; replacing two blocks
    // by the long text's one lays it out once. Nothing of it can be undone.
    QTextDocument& shown = *document();
    shown.setUndoRedoEnabled(false);
    shown.setPlainText(QStringLiteral("\n"));
    QTextCursor all(&shown);
    all.select(QTextCursor::Document);
    all.insertText(text);
    shown.setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

QString MultiLineEdit::Text() const
{
    // Raw: toPlainText() would make every no-break space a space and every
    // line separator a line feed.
    return document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!m_wantsReturn) {
        event->ignore();
        return;
    }
    // A plain line break whatever the modifiers: Qt would type a soft line
    // separator for Shift+Enter and nothing for Ctrl+Enter.
    if (!isReadOnly())
        insertPlainText(QStringLiteral("\n"));
    event->accept();
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    // A paste is laid out as it is inserted: the layout must fit it first.
    if (source->hasText())
        MakeRoomFor(document()->characterCount() + source->text().size());
    QPlainTextEdit::insertFromMimeData(source);
}

void MultiLineEdit::MakeRoomFor(qsizetype length)
{
    // Only ShowText goes back to the ordinary layout: undo may bring a long
    // text back at any time.
    if (length > kLongText)
        UseLongTextLayout(true);
}

void MultiLineEdit::KeepLongLinesShaped(int position, int added)
{
    // Qt drops what a layout worked out about its characters and glyphs
    // once the lines are made, and works it out again for the whole line of
    // text, block, each time the caret is placed or drawn: for a line of
    // megabytes that is most of a layout again, at every key and paint.
    // Kept, it costs about as much memory as the layout needed anyway.
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > kLongText)
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

void MultiLineEdit::UseLongTextLayout(bool longText)
{
    if (m_longTextLayout == longText)
        return;
    m_longTextLayout = longText;
    setWordWrapMode(longText ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont shown = font();
    const int strategy =
        longText ? shown.styleStrategy() | QFont::PreferNoShaping : shown.styleStrategy() & ~QFont::PreferNoShaping;
    shown.setStyleStrategy(QFont::StyleStrategy(strategy));
    setFont(shown);
}

} // namespace platform
