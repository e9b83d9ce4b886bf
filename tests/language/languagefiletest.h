#pragma once

#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "xmldocument.h"

// The declaration line of every file the editor creates.
inline const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Joins lines as a language file is written: each one ends with CR LF.
std::string Lines(std::initializer_list<std::string> lines);

// Compares byte strings; a failure names the offset of the first difference
// and shows the bytes around it, control bytes escaped.
testing::AssertionResult SameBytes(const char* expectedExpression, const char* actualExpression,
                                   const std::string& expected, const std::string& actual);

// A row of a table test; GoogleTest names and prints it by its name.
struct NamedRow {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedRow& row)
{
    return out << row.name;
}

template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// A test with a temporary folder for the files it reads and writes.
class LanguageFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()) << m_folder.errorString().toStdString(); }

    // The narrow file name of `name` inside the folder.
    std::string PathOf(const std::string& name) const;
    // Writes `bytes` to `name` inside the folder; gives its file name.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    static std::string ReadFile(const std::string& fileName);
    static bool Exists(const std::string& fileName);
    // Saves `document`, expecting success, and gives the bytes it wrote.
    static std::string SavedBytes(murmex::XMLDocument& document);

    QTemporaryDir m_folder;
};
