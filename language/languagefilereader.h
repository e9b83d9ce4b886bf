#pragma once

#include <memory>
#include <optional>
#include <string>

#include <tinyxml.h>

// What reading a language file gives: its tree, and whether the file began
// with the UTF-8 byte-order mark.
struct LanguageFileContent {
    std::unique_ptr<TiXmlDocument> tree;
    bool byteOrderMark = false;
};

// Reads a language file into a new tree. Gives nothing when the file cannot
// be read, holds 0 bytes, is not well-formed, or nests too deep to parse.
std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName);
