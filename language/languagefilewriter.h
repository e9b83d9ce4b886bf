#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include <tinyxml.h>

#include "filebytes.h"
#include "filereplacement.h"

// The exact bytes of `tree` as a language file: CR LF line breaks, four
// spaces of indentation per level, texts escaped with complete "&#x...;"
// references passed through, and EF BB BF first when `byteOrderMark` is set.
// Printed in two passes over the tree, one counting and one filling, into a
// block of exactly that size.
FileBytes LanguageFileBytes(const TiXmlDocument& tree, bool byteOrderMark);

// Writes the bytes of `tree` to `fileName` as ReplaceFile does, so a failed
// write leaves the old file as it was.
FileReplacementResult WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark,
                                        std::optional<mode_t> permissionsIfMissing);
