#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include <tinyxml.h>

// What reading a language file gives: its tree, whether the file began with
// the UTF-8 byte-order mark, and its permission bits.
struct LanguageFileContent {
    std::unique_ptr<TiXmlDocument> tree;
    bool byteOrderMark = false;
    mode_t permissions = 0;
};

// Reads a language file into a new tree. Gives nothing when the file cannot
// be read, is not a regular file or is larger than a language file can be,
// holds 0 bytes, is not well-formed, or nests too deep to parse. Nothing
// waits for a writer: a FIFO or a device is refused before it is read.
// Running out of memory throws std::bad_alloc.
std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName);
