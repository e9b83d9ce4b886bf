// A multi-line edit lays a long text out so that one unbroken word of any
// length shows in linear time, and keeps the ordinary look for the rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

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

} // namespace
