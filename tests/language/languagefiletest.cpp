/*
 * Writes test files into a temporary folder, reads them back and reports where two byte strings
 * part. File names travel as narrow strings: PathOf encodes them and QtName decodes them again
 * before each Qt call. Failures to open, write or save are reported by EXPECT, so the helper still
 * returns and the test goes on.
 */
#include "languagefiletest.h"

#include <algorithm>
#include <cstdio>

#include <QFile>
#include <QFileInfo>

namespace {

std::string Escaped(const std::string& bytes, std::size_t from, std::size_t count)
{
    std::string shown;
    // substr throws for a start beyond the end, hence the clamp; a count that is too long it cuts
    // by itself.
    for (const char c : bytes.substr(std::min(from, bytes.size()), count)) {
        // Where char is signed, a byte such as 0xE9 would be negative and print with extra digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Room for the backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

QString QtName(const std::string& fileName)
{
    return QFile::decodeName(fileName.c_str());
}

} // namespace

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

testing::AssertionResult SameBytes(const char* expectedExpression, const char* actualExpression,
                                   const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return testing::AssertionSuccess();
    // Given both ends, mismatch stops at the shorter string: "abc" against "abcd" gives 3.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin());
    constexpr std::size_t kContext = 24;
    // Avoids unsigned wrapping near the start: offset 10 shows from 0, offset 100 from 76.
    const std::size_t from = at > kContext ? at - kContext : 0;
    return testing::AssertionFailure() << actualExpression << " differs from " << expectedExpression
                                       << " first at byte " << at << " (sizes " << expected.size() << " and "
                                       << actual.size() << ")\n  expected: ..." << Escaped(expected, from, 2 * kContext)
                                       << "\n  actual:   ..." << Escaped(actual, from, 2 * kContext);
}

std::string LanguageFileTest::PathOf(const std::string& name) const
{
    return QFile::encodeName(m_folder.filePath(QString::fromStdString(name))).toStdString();
}

std::string LanguageFileTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    const std::string fileName = PathOf(name);
    QFile file(QtName(fileName));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << fileName;
    // The file is closed when the QFile is destroyed on return, before the caller opens it.
    EXPECT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size())) << fileName;
    return fileName;
}

std::string LanguageFileTest::ReadFile(const std::string& fileName)
{
    QFile file(QtName(fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName;
    return file.readAll().toStdString();
}

bool LanguageFileTest::Exists(const std::string& fileName)
{
    return QFileInfo::exists(QtName(fileName));
}

std::string LanguageFileTest::SavedBytes(murmex::XMLDocument& document)
{
    EXPECT_TRUE(document.Save()) << document.SaveTarget();
    return ReadFile(document.SaveTarget());
}
