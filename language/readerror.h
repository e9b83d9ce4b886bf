#pragma once

#include <string>

// Why a file could not be read as a language file, in words for the user:
// what was found and, where it stands at one place of the text, its line.
struct ReadError {
    std::string what;
    // 1 for the first line; 0 when the failure is the whole file's (not
    // found, too big, empty, out of memory).
    int line = 0;

    // "line 2: text before the root element", or `what` alone.
    std::string Text() const { return line > 0 ? "line " + std::to_string(line) + ": " + what : what; }
};
