// A multi-line edit lays a long text out so that one unbroken word of any
// length shows in linear time, and keeps the ordinary look for the rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "multilineedit.h"
#include "textfield.h"

namespace {

const QString kShortText = QStringLiteral("An ordinary translation, a few words long.");
const QString kLongWord = QString(50000, QLatin1Char('w'));

bool IsShaped(const platform::MultiLineEdit& edit)
{
    return !(edit.font().styleStrategy() & QFont::PreferNoShaping);
}

TEST(MultiLineEditLayout, BreaksOrdinaryTextsAtWordsAndLongOnesAnywhere)
{
    platform::MultiLineEdit edit(true, nullptr);
    edit.ShowText(kShortText);
    EXPECT_FALSE(edit.HasLongTextLayout());
    EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(IsShaped(edit));

    edit.ShowText(kLongWord);
    EXPECT_TRUE(edit.HasLongTextLayout());
    EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_FALSE(IsShaped(edit));
    EXPECT_EQ(edit.toPlainText(), kLongWord);
    EXPECT_EQ(edit.textCursor().position(), 0);
    // A text shown is where editing starts: there is nothing to undo.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), kLongWord);

    edit.ShowText(kShortText);
    EXPECT_FALSE(edit.HasLongTextLayout());
    EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(IsShaped(edit));
}

TEST(MultiLineEditLayout, PastingALongWordAndUndoingItKeepTheLongLayout)
{
    platform::MultiLineEdit edit(true, nullptr);
    edit.ShowText(kShortText);
    QApplication::clipboard()->setText(kLongWord);

    edit.paste();
    ASSERT_EQ(edit.toPlainText().size(), kShortText.size() + kLongWord.size());
    EXPECT_TRUE(edit.HasLongTextLayout());

    // Redo could bring the long word back at any time.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), kShortText);
    EXPECT_TRUE(edit.HasLongTextLayout());
}

TEST(MultiLineEditLayout, AFieldShowsThroughTheEditsOwnLayout)
{
    platform::MultiLineEdit edit(true, nullptr);
    platform::TextField field;
    field.Bind(&edit);
    field.SetWindowText(kLongWord);
    EXPECT_TRUE(edit.HasLongTextLayout());
    EXPECT_EQ(field.GetWindowText(), kLongWord);
}

// A long text with every kind of line break a field may hold, and a line
// longer than a read-only edit shows in one block.
const QString kLongLines = kLongWord + QStringLiteral("\r\n") + kShortText + QStringLiteral("\n") + kLongWord
                           + QStringLiteral("\r\n\r\n") + QString(25000, QChar(0x00E9)) + QStringLiteral("\n");

TEST(MultiLineEditLayout, AReadOnlyFieldGivesALongTextBackExactly)
{
    platform::MultiLineEdit edit(true, nullptr);
    edit.setReadOnly(true);
    platform::TextField field;
    field.Bind(&edit);
    field.SetWindowText(kLongLines);
    EXPECT_EQ(field.GetWindowText().toStdString(), kLongLines.toStdString());
}

// Made editable, the edit holds the text as one that was never in pieces,
// and an edit anywhere in it comes back with only that edit.
TEST(MultiLineEditLayout, AFieldMadeEditableEditsTheWholeText)
{
    platform::MultiLineEdit edit(true, nullptr);
    edit.setReadOnly(true);
    platform::TextField field;
    field.Bind(&edit);
    field.SetWindowText(kLongLines);
    field.SetReadOnly(false);
    EXPECT_EQ(edit.document()->blockCount(), 6);
    EXPECT_EQ(field.GetWindowText().toStdString(), kLongLines.toStdString());

    // In the middle of the first long word, beyond where a piece ended.
    constexpr int kMiddle = 30000;
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(kMiddle);
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, QStringLiteral("Z"));
    QString expected = kLongLines;
    expected.insert(kMiddle, QLatin1Char('Z'));
    EXPECT_EQ(field.GetWindowText().toStdString(), expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                       .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                                                       .toStdString());
}

TEST(MultiLineEditLayout, AnEditInTheMiddleOfALongTextComesBackWithOnlyThatEdit)
{
    platform::MultiLineEdit edit(true, nullptr);
    platform::TextField field;
    field.Bind(&edit);
    const QString text = kLongWord + QStringLiteral("\r\n") + kLongWord;
    field.SetWindowText(text);

    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(int(kLongWord.size()) + 5);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(field.GetWindowText(), kLongWord + QStringLiteral("\r\n") + QString(3, QLatin1Char('w'))
                                         + QStringLiteral("ab") + QString(kLongWord.size() - 4, QLatin1Char('w')));
}

// An edit changes what was typed and nothing else: no-break spaces and line
// separators stay what they are.
TEST(MultiLineEditLayout, AnEditKeepsEveryOtherCharacter)
{
    platform::MultiLineEdit edit(true, nullptr);
    platform::TextField field;
    field.Bind(&edit);
    const QString text = QStringLiteral("Bonjour\u00A0! 10\u202F000\u2028a\r\nb");
    field.SetWindowText(text);

    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, QStringLiteral("c"));
    EXPECT_EQ(field.GetWindowText().toStdString(), (text + QLatin1Char('c')).toStdString());
}

} // namespace
