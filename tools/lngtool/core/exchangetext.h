#pragma once

#include <string>
#include <string_view>

#include "languagefile.h"

// How an item's text travels in XLIFF and PO. A language file spells some
// characters as "&#x...;" references; the translator sees the characters,
// and the import spells them again so that the file reads back as the
// translator wrote.

// The text the editor shows for `spelled` (the text whose save writes the
// item's bytes): each reference to an ASCII character decoded, as those
// read as the same byte whatever the file's encoding. Other references
// stay as written.
std::string ExchangedText(std::string spelled);

// The text to store for `exchanged` so that the saved file reads back as
// it: an "&" that would start a reference to an ASCII character as
// "&#x26;", since the writer passes such a reference through. Spaces need
// nothing: the writer spells those that reading would drop or condense.
std::string StoredText(std::string_view exchanged);

// The text the exchange carries for `item` (the first of its id):
// ExchangedText of the text whose save writes its bytes, or, where no text
// is written so ("&amp;#x41;", markup), the text the editor shows.
std::string ExchangedItemText(const ListedItem& item);

// The text whose store and save keep what `item` reads as: the one that
// writes its bytes, or StoredText of what it shows.
std::string StoredItemText(const ListedItem& item);

// `text` with each CR LF as LF, and with each LF not after a CR as CR LF.
std::string WithLfBreaks(std::string_view text);
std::string WithCrLfBreaks(std::string text);

// The length of the complete "&#x...;" reference that `text` starts with;
// 0 when it starts with none.
std::size_t HexReferenceLength(std::string_view text);
