#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// How putting new bytes in the place of a file went.
struct FileReplacementResult {
    bool replaced = false;
    // Why not, in words for the user: the step that failed and the system's
    // reason. Empty when the file was replaced.
    std::string failure;
};

// Puts `bytes` in the place of the file `fileName`, so that no failure and
// no crash leaves less than the old content or all of the new:
// - The bytes go to a new file beside the old one that takes the old file's
//   owner, group, permissions, ACL and extended attributes, reaches the disk,
//   and is then renamed over the old one; the folder is synced after.
// - A file with more than one hard link, or whose owner, group or attributes
//   a new file cannot take, is written in place instead. A copy of its old
//   bytes is synced beside it first, put back if the writing fails, and
//   removed once the new bytes are on disk.
// A symbolic link is followed and stays as it is. A missing file is created,
// with `permissionsIfMissing` when given. Anything but a regular file the
// process may read and write is refused.
FileReplacementResult ReplaceFile(const std::string& fileName, std::string_view bytes,
                                  std::optional<mode_t> permissionsIfMissing);
