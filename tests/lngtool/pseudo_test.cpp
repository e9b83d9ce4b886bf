// lngtool pseudo: what a program reads stays, what a reader reads changes.
#include <QRegularExpression>
#include <QString>

#include "lngtooltest.h"
#include "pseudotranslation.h"
#include "xmllanguages.h"

namespace {

struct PseudoRow : NamedRow {
    const char* master;
    // The pieces that must come through unchanged, in their order.
    std::vector<std::string> kept;
};

class Pseudo : public testing::TestWithParam<PseudoRow> {};

TEST_P(Pseudo, KeepsWhatAProgramReadsAndAccentsTheRest)
{
    const std::string pseudo = PseudoTranslated(GetParam().master);
    const QString text = QString::fromStdString(pseudo);
    std::size_t from = 0;
    for (const std::string& piece : GetParam().kept) {
        const std::size_t at = pseudo.find(piece, from);
        ASSERT_NE(at, std::string::npos) << piece << " in " << pseudo;
        from = at + piece.size();
    }
    // Only the kept pieces hold ASCII letters.
    std::string rest = pseudo;
    for (const std::string& piece : GetParam().kept)
        rest.replace(rest.find(piece), piece.size(), "");
    EXPECT_FALSE(QString::fromStdString(rest).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << pseudo;
    const QString trimmed = text.trimmed();
    EXPECT_TRUE(trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) << pseudo;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Pseudo,
    testing::Values(PseudoRow{{"AccessKey"}, "&File", {"&F"}},
                    PseudoRow{{"Printf"}, "%d of %s files, 100%% done, %-5.2f and %1$s", {"%d", "%s", "%%", "%-5.2f", "%1$s"}},
                    PseudoRow{{"Numbered"}, "%2 of %1", {"%2", "%1"}},
                    PseudoRow{{"Named"}, "{0} in {name} for $HOME and ${USER}", {"{0}", "{name}", "$HOME", "${USER}"}},
                    PseudoRow{{"LineBreaksAndTabs"}, "Line1\r\nLine2\nLine3\tcell", {"\r\n", "\n", "\t"}},
                    PseudoRow{{"References"}, "&#xE9;t&#x263A;", {"&#xE9;", "&#x263A;"}},
                    PseudoRow{{"Ampersands"}, "Drag & drop && more", {"&&"}},
                    PseudoRow{{"EdgeSpaces"}, "  Indented ", {"  [", "] "}}),
    RowName<PseudoRow>);

TEST(PseudoLength, IsAThirdLongerAndBracketed)
{
    const std::string master = "The quick brown fox jumps over the lazy dog, and again over the other one";
    const QString pseudo = QString::fromStdString(PseudoTranslated(master));
    const double ratio = double(pseudo.size()) / double(master.size());
    EXPECT_GE(ratio, 1.30) << pseudo.toStdString();
    EXPECT_LE(ratio, 1.40) << pseudo.toStdString();
    EXPECT_EQ(PseudoTranslated(""), "");
    EXPECT_EQ(PseudoTranslated("\xFF not UTF-8"), "\xFF not UTF-8");
}

// The built program: the file it writes passes every check that guards what
// a program reads from a translation.
TEST_F(LngtoolTest, APseudoTranslationPassesTheChecksOfWhatAProgramReads)
{
    EditorSaved("master.lng", {{1, "&File"},
                               {2, "%d of %s files"},
                               {3, "%1 of %2"},
                               {4, "Line1\r\nLine2"},
                               {5, "Status:&#x20;"},
                               {6, "{0} items"},
                               {7, ""}});
    const ToolRun run = Run({"pseudo", "master.lng", "-o", "qps.lng"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "qps.lng: 7 items pseudo-translated\n");
    const ToolRun checked = Run({"check", "master.lng", "qps.lng"});
    for (const char* check : {"[placeholders]", "[access-keys]", "[line-breaks]", "[edge-spaces]"})
        EXPECT_EQ(checked.out.find(check), std::string::npos) << check << " in " << checked.out;
    XMLLanguages pseudo;
    ASSERT_TRUE(pseudo.Open(PathOf("qps.lng")));
    EXPECT_EQ(pseudo.ItemText(1), "[&Fíļé]");
    EXPECT_EQ(pseudo.ItemText(5), "[Šţáţúš:] ");
    EXPECT_EQ(pseudo.ItemText(7), "");
}

} // namespace
