#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line edit of a dialog. Tab moves to the next control; Enter types
// a line break only in an edit that wants it, otherwise it is left to the
// dialog. A text of any length shows and edits in time linear in its length.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    MultiLineEdit(bool wantsReturn, QWidget* parent);

    bool WantsReturn() const { return m_wantsReturn; }

    // Replaces the whole text, laid out as its length needs.
    void ShowText(const QString& text);
    // Whether the text is laid out as a long one: broken anywhere, unshaped.
    bool HasLongTextLayout() const { return m_longTextLayout; }
    // The text as shown or edited, each character as it stands (no-break
    // spaces and line separators included), lines ended by "\n".
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void UseLongTextLayout(bool longText);
    // Keeps the shaped glyphs of the long blocks among the characters from
    // `position` to `position` + `added`.
    void KeepLongLinesShaped(int position, int added);
    // Makes the layout fit a text about to grow to `length` characters.
    void MakeRoomFor(qsizetype length);

    bool m_wantsReturn;
    bool m_longTextLayout = false;
};

} // namespace platform
