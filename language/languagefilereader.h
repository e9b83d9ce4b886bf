#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "filestamp.h"
#include "readerror.h"

// A language file holds the texts of one product: a few megabytes. The tree
// TinyXML builds takes several times the size of the file, so one beyond
// 1 GiB could not be edited on any ordinary machine; it is refused before a
// byte of it is read.
inline constexpr off_t kMaxLanguageFileSize = off_t(1) << 30;
inline constexpr const char* kTooLargeForALanguageFile = "larger than 1 GiB, more than a language file can be";

// What reading a language file gives: its tree, whether the file began with
// the UTF-8 byte-order mark, its permission bits, and its stamp as it was
// before its bytes were read, so that a change made meanwhile shows as a
// change, never as the file that was read.
struct LanguageFileContent {
    std::unique_ptr<TiXmlDocument> tree;
    bool byteOrderMark = false;
    mode_t permissions = 0;
    FileStamp stamp;
};

// A language file's bytes as read, and where its root and items stand in
// them: what a tool that points at lines and spellings needs beyond the tree.
struct LanguageFilePlaces {
    struct Item {
        int line = 0;
        // The bytes between the item's start and end tag; empty for an
        // empty element.
        std::size_t contentBegin = 0;
        std::size_t contentEnd = 0;
    };

    std::string bytes;
    // The line of the root's start tag; 1 when there is none.
    int rootLine = 1;
    // Each `item` element directly under the root, in file order: the
    // elements the document's items are made of.
    std::vector<Item> items;
};

// Reads a language file into a new tree. Gives nothing, and why in
// `error`, when the file cannot be opened or read, is not a regular file or
// is larger than a language file can be, holds 0 bytes, is not well-formed,
// nests too deep to parse, or holds what the reading would lose (see
// ParseMarkup). Nothing waits for a writer: a FIFO or a device is refused,
// and a file too big before a byte of it is read. With `places`, also gives
// the file's bytes and where its items stand. Running out of memory throws
// std::bad_alloc.
std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName, ReadError& error,
                                                    LanguageFilePlaces* places = nullptr);
