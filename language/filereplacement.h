#pragma once

#include <sys/types.h>

#include <functional>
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

// Takes the next piece of a file's bytes.
using ByteSink = std::function<void(std::string_view)>;
// Gives all of a file's bytes, in pieces and in order, to the sink it is
// handed; called once. A sink may throw, and the source lets that through.
using ByteSource = std::function<void(const ByteSink&)>;

// Puts the bytes of `source` in the place of the file `fileName`, so that no
// failure and no crash leaves less than the old content or all of the new:
// - The bytes go to a new file beside the old one that takes the old file's
//   owner, group, permissions, ACL and extended attributes, reaches the disk,
//   and is then renamed over the old one; the folder is synced after.
// - A file with more than one hard link, or whose owner, group or attributes
//   a new file cannot take, is written in place instead. A copy of its old
//   bytes is synced beside it first, put back if the writing fails, and
//   removed once the new bytes are on disk.
// A symbolic link is followed and stays as it is. A missing file is created,
// with `permissionsIfMissing` when given. Anything but a regular file the
// process may read and write is refused. Each piece is sent to the disk as
// it comes, so that the final sync has little left to wait for.
FileReplacementResult ReplaceFile(const std::string& fileName, const ByteSource& source,
                                  std::optional<mode_t> permissionsIfMissing);
