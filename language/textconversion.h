#pragma once

#include <string>

#include <QString>

// Item texts are UTF-8 in the documents and UTF-16 in the window.
// Both directions stop at the first zero; ill-formed input becomes U+FFFD.
QString FromUtf8(const char* bytes);
QString FromUtf8(const std::string& bytes);
std::string ToUtf8(const QString& wide);

// The "%d" form of an id: "0", "42", "-1".
std::string IntToString(int n);

// Reads an id as a number: leading white space skipped, an optional sign,
// the digits up to the first other character; no digits give 0, and values
// beyond 32 bits give the nearest limit.
int ReadItemId(const char* text);
