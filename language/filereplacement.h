#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How putting new bytes in the place of a file went.
struct FileReplacementResult {
    enum class Outcome {
        // The file holds the new bytes, and they are on disk.
        Replaced,
        // The file holds the new bytes, but the system could not confirm
        // that they are on disk: the sync of the folder failed.
        Unconfirmed,
        // The file holds its old bytes.
        Unchanged,
        // A file written in place may hold neither: its old bytes could not
        // be put back, and `failure` names the copy that keeps them.
        Torn,
    };

    Outcome outcome = Outcome::Unchanged;
    // What went wrong, in words for the user: the step that failed and the
    // system's reason. Empty when the file was replaced.
    std::string failure;
    // Whether the file itself was written, if only to put its old bytes
    // back: its time stamps are then new whatever it holds.
    bool rewritten = false;

    bool HoldsNewBytes() const { return outcome == Outcome::Replaced || outcome == Outcome::Unconfirmed; }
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
//   bytes is synced beside it first, named ".<name>.old-XXXXXX" only once it
//   is whole, put back if the writing fails, and removed once the new bytes
//   are on disk.
// Files that a save killed earlier left beside this one (".<name>.new-*",
// ".<name>.old-*", each held locked while its save runs) are removed once
// the new bytes are on disk.
// A symbolic link is followed and stays as it is. A missing file is created,
// with `permissionsIfMissing` when given. Anything but a regular file the
// process may read and write is refused. Each piece is sent to the disk as
// it comes, so that the final sync has little left to wait for.
FileReplacementResult ReplaceFile(const std::string& fileName, const ByteSource& source,
                                  std::optional<mode_t> permissionsIfMissing);

// The copy of the old bytes that a save in place, killed or failing, left
// beside `fileName` while the file now holds other bytes: the file may be
// torn, and that copy is where its old content is. Nothing when there is no
// such copy, or when the file is still the copy's bytes.
std::optional<std::string> InterruptedSaveCopy(const std::string& fileName);
