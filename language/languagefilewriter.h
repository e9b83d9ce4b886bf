#pragma once

#include <string>

#include <tinyxml.h>

// Writes `tree` to `fileName` in the exact byte form of a language file:
// CR LF line breaks, four spaces of indentation per level, texts escaped
// with complete "&#x...;" references passed through, and EF BB BF first when
// `byteOrderMark` is set. The file is replaced only once the whole text is
// on disk, so a failed write leaves the old file as it was.
bool WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark);
