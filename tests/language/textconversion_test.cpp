/*
 * Checks the conversions between UTF-8 and Qt's UTF-16 strings, and between integers and their
 * decimal text. Tables of rows drive the cases where both directions must agree, each row being
 * converted one way and then back from the expected result. Separate tests cover input that cannot
 * survive the round trip: text with a zero inside, ill-formed UTF-8 and unpaired surrogates.
 * Reading an id has a further table, because it accepts many spellings that writing does not
 * produce and clamps numbers an int cannot hold.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include <QString>

#include "languagefiletest.h"
#include "textconversion.h"

using namespace std::string_literals;

namespace {

// Both forms of one text. Only well-formed text without a zero fits here, since the test requires
// each form to give exactly the other.
struct Utf8Row : NamedRow {
    std::string utf8;
    std::u16string utf16;
};

class Utf8Conversion : public testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8Conversion, GoesBothWays)
{
    const Utf8Row& row = GetParam();
    // Built unit by unit: Qt's UTF-16 constructors would drop a leading U+FEFF.
    const QString wide(reinterpret_cast<const QChar*>(row.utf16.data()), static_cast<qsizetype>(row.utf16.size()));
    // The std::string and the pointer form are checked separately, as they find the end of the
    // text in different ways.
    EXPECT_EQ(FromUtf8(row.utf8), wide);
    EXPECT_EQ(FromUtf8(row.utf8.c_str()), wide);
    EXPECT_EQ(ToUtf8(wide), row.utf8);
}

// U+1F600 takes four bytes in UTF-8 and two units, a surrogate pair, in UTF-16. Literals are split
// before a letter such as e or A because a hexadecimal escape would otherwise take it in as
// another digit.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Conversion,
                         testing::Values(Utf8Row{{"Empty"}, "", u""}, Utf8Row{{"Ascii"}, "Save", u"Save"},
                                         Utf8Row{{"Umlauts"},
                                                 "Gr\xC3\xBC\xC3\x9F"
                                                 "e",
                                                 u"Gr\u00FC\u00DFe"},
                                         Utf8Row{{"LineBreakStaysCrLf"}, "a\r\nb", u"a\r\nb"},
                                         Utf8Row{{"BeyondBasicPlane"}, "\xF0\x9F\x98\x80", u"\U0001F600"},
                                         Utf8Row{{"LeadingZeroWidthNoBreakSpaceKept"},
                                                 "\xEF\xBB\xBF"
                                                 "A",
                                                 u"\uFEFFA"}),
                         RowName<Utf8Row>);

TEST(FromUtf8, StopsAtTheFirstZero)
{
    // The s suffix keeps all five characters in the string, so it is the conversion that stops at
    // the zero and not the literal.
    EXPECT_EQ(FromUtf8("ab\0cd"s), u"ab");
}

TEST(FromUtf8, PutsReplacementCharactersForIllFormedBytes)
{
    // E0 announces two more bytes, but z is not one of them: the broken start gives one
    // replacement character and z is kept.
    EXPECT_EQ(FromUtf8("a\xE0z"), u"a\uFFFDz");
    EXPECT_EQ(FromUtf8("\x80"), u"\uFFFD");
}

TEST(ToUtf8, StopsAtTheFirstZero)
{
    // fromStdU16String carries the zero into the QString, which leaves the cut to ToUtf8.
    EXPECT_EQ(ToUtf8(QString::fromStdU16String(u"ab\0cd"s)), "ab");
}

TEST(ToUtf8, PutsReplacementCharactersForUnpairedSurrogates)
{
    // The x keeps the high and the low surrogate apart; side by side they would form a valid pair.
    // Each gives its own U+FFFD, written EF BF BD.
    const QString wide = QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00);
    EXPECT_EQ(ToUtf8(wide), "\xEF\xBF\xBD"
                            "x"
                            "\xEF\xBF\xBD");
}

struct IntRow : NamedRow {
    int number;
    const char* text;
};

class IntToStringTable : public testing::TestWithParam<IntRow> {};

TEST_P(IntToStringTable, WritesTheDecimalForm)
{
    EXPECT_EQ(IntToString(GetParam().number), GetParam().text);
    // Reads the expected text back, so both extremes of int have to survive the round trip.
    EXPECT_EQ(ReadItemId(GetParam().text), GetParam().number);
}

// INT_MIN has no positive counterpart in an int, so code that negates first and then writes digits
// would fail on it.
INSTANTIATE_TEST_SUITE_P(Numbers, IntToStringTable,
                         testing::Values(IntRow{{"Zero"}, 0, "0"}, IntRow{{"Positive"}, 42, "42"},
                                         IntRow{{"MinusOne"}, -1, "-1"}, IntRow{{"Largest"}, INT_MAX, "2147483647"},
                                         IntRow{{"Smallest"}, INT_MIN, "-2147483648"}),
                         RowName<IntRow>);

// Separate from IntRow because several texts lead to one number, so the way back is not checked.
struct IdRow : NamedRow {
    const char* text;
    int id;
};

class ReadItemIdTable : public testing::TestWithParam<IdRow> {};

TEST_P(ReadItemIdTable, ReadsTheNumber)
{
    EXPECT_EQ(ReadItemId(GetParam().text), GetParam().id);
}

// Reading skips ASCII white space, takes at most one sign and then digits up to the first other
// character: "12ab3" gives 12, and "0x10" gives 0 because it stops at the x. Null, empty and
// digitless texts give 0, the same as a real id 0. Values outside the range clamp to INT_MAX or
// INT_MIN. It is the value that counts and not the length, so a long run of zeros before 12 does
// no harm.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadItemIdTable,
    testing::Values(IdRow{{"Plain"}, "42", 42}, IdRow{{"Negative"}, "-3", -3}, IdRow{{"PlusSign"}, "+7", 7},
                    IdRow{{"LeadingZeros"}, "007", 7}, IdRow{{"LeadingWhiteSpace"}, " \t\n\v\f\r12", 12},
                    IdRow{{"StopsAtOtherCharacter"}, "12ab3", 12}, IdRow{{"StopsAtSpace"}, "1 2", 1},
                    IdRow{{"HexIsNotRead"}, "0x10", 0}, IdRow{{"Empty"}, "", 0}, IdRow{{"Null"}, nullptr, 0},
                    IdRow{{"NoDigits"}, "abc", 0}, IdRow{{"SignOnly"}, "-", 0}, IdRow{{"TwoSigns"}, "+-1", 0},
                    IdRow{{"SpaceAfterSign"}, "- 1", 0},
                    IdRow{{"NoBreakSpaceIsNotWhiteSpace"},
                          "\xC2\xA0"
                          "5",
                          0},
                    IdRow{{"Largest"}, "2147483647", INT_MAX}, IdRow{{"JustAboveLargest"}, "2147483648", INT_MAX},
                    IdRow{{"FarAboveLargest"}, "99999999999999999999999999", INT_MAX},
                    IdRow{{"Smallest"}, "-2147483648", INT_MIN}, IdRow{{"JustBelowSmallest"}, "-2147483649", INT_MIN},
                    IdRow{{"FarBelowSmallest"}, "-99999999999999999999999999", INT_MIN},
                    IdRow{{"ManyZerosThenDigits"}, "-0000000000000000000000000000000000012", -12}),
    RowName<IdRow>);

} // namespace
