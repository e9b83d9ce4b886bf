#pragma once

#include <vector>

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
    // Whether a long line is shown in several blocks, as a read-only edit
    // shows it; made editable, the edit shows each line whole.
    bool IsShownInPieces() const { return !m_pieceEnds.empty(); }
    // The text as shown or edited, each character as it stands (no-break
    // spaces and line separators included), lines ended by "\n", whether or
    // not it is shown in pieces.
    QString Text() const;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void UseLongTextLayout(bool longText);
    // Keeps the shaped glyphs of the long blocks among the characters from
    // `position` to `position` + `added`.
    void KeepLongLinesShaped(int position, int added);
    // Makes the layout fit a text about to grow to `length` characters.
    void MakeRoomFor(qsizetype length);

    void InsertInPieces(QTextCursor& cursor, const QString& text);
    void JoinPieces();
    // `shown`, the characters from document position `start` on, without
    // the ends of pieces among them, which are no line breaks of the text.
    QString WithoutPieceEnds(QString shown, int start) const;

    bool m_wantsReturn;
    bool m_longTextLayout = false;
    // Where the blocks end that go on in the next, in ascending order.
    std::vector<int> m_pieceEnds;
};

} // namespace platform
