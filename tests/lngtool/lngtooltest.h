#pragma once

#include <map>
#include <string>

#include <QStandardPaths>
#include <QStringList>

#include "languagefiletest.h"

// What one run of the built lngtool gave.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Item texts by id, as the editor's document stores them.
using Items = std::map<int, std::string>;

// A test that runs the built lngtool on files in its own folder.
class LngtoolTest : public LanguageFileTest {
protected:
    // Runs lngtool with `arguments` in the test's folder, `input` on its
    // standard input.
    ToolRun Run(const QStringList& arguments, const QByteArray& input = {}) const;
    // Runs another program in the test's folder; status -1 when it is not
    // installed.
    ToolRun RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {}) const;
    // xmllint's verdict on the XLIFF file `name` against the XLIFF 1.2
    // strict schema: status 0 when it validates, the complaint in `err`.
    ToolRun XliffValidation(const QString& name) const;
    // Writes `items` to `name` as the editor saves a document: each stored,
    // sorted by id, saved. Gives the file name.
    std::string EditorSaved(const std::string& name, const Items& items) const;
};

// GoogleTest skips the test with a message when `program` is not installed.
#define SKIP_WITHOUT(program)                                                                                          \
    if (QStandardPaths::findExecutable(QStringLiteral(program)).isEmpty())                                             \
    GTEST_SKIP() << program " is not installed"
