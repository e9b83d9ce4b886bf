#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include <tinyxml.h>

#include "contenthasher.h"
#include "filereplacement.h"

// The size of the blocks in which a language file is printed and written:
// large enough that each write is worth its call, small enough to stay in
// the processor's cache between printing and writing.
inline constexpr std::size_t kLanguageFileBlock = std::size_t(1) << 20;

// Prints the exact bytes of `tree` as a language file, in one walk over the
// tree: CR LF line breaks, four spaces of indentation per level, texts
// escaped with complete "&#x...;" references passed through, and EF BB BF
// first when `byteOrderMark` is set. The bytes gather in `block`, which
// goes to `sink` each time it is full and once more at the end.
void PrintLanguageFile(const TiXmlDocument& tree, bool byteOrderMark, std::span<char> block, const ByteSink& sink);

// All the bytes PrintLanguageFile prints, in one string.
std::string LanguageFileBytes(const TiXmlDocument& tree, bool byteOrderMark);

// Writes the bytes of `tree` to `fileName` as ReplaceFile does, block by
// block as they are printed, so a failed write leaves the old file as it was.
// The bytes written are hashed by `written` too, when given.
FileReplacementResult WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark,
                                        std::optional<mode_t> permissionsIfMissing, ContentHasher* written = nullptr);
