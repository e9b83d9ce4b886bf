#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

#include <sys/types.h>

#include "contenthasher.h"
#include "fileidentity.h"

// What a file was on disk when a document last read or wrote it, so that a
// save can tell whether another program has changed or removed it since.
// The file's identity, size and both time stamps are compared; programs
// cannot set the change time, so a restored modification time hides
// nothing. A rewrite of the same size within the same tick of the file
// system's clock keeps all of them, so a file stamped while such a rewrite
// is still possible keeps a hash of its bytes as well, until a check once
// the tick is over finds the bytes as stamped: later checks only look at
// the time stamps, as for a file stamped after its tick.
class FileStamp {
public:
    // A stamp never taken, which nothing matches.
    FileStamp() = default;
    // The file `fileName` names as it is now, following symbolic links. A
    // name that reaches no file gives the stamp of a missing file, which
    // matches for as long as the name reaches none.
    static FileStamp Of(const std::string& fileName);
    // The same for a file this process has just written with the bytes
    // `written` hashed, which are then not read back.
    static FileStamp OfWritten(const std::string& fileName, const ContentHasher& written);

    // Whether `fileName` still names the stamped file, unchanged; its bytes
    // are read only while the stamp keeps their hash.
    bool Matches(const std::string& fileName) const;

private:
    struct Status {
        FileIdentity identity;
        off_t size;
        timespec modified;
        timespec changed;
        bool isRegularFile;

        bool operator==(const Status& other) const;
    };

    // A stamp of `fileName`, whose bytes are hashed by `written` or else read.
    static FileStamp Taken(const std::string& fileName, const ContentHasher* written);
    static std::optional<Status> StatusOf(const std::string& fileName);
    // Whether a later rewrite of the same size could still leave the time
    // stamps of `status` as they are.
    static bool TimeStampsMayRepeat(const Status& status);
    static std::optional<std::size_t> ContentHash(const std::string& fileName);

    bool m_taken = false;
    // Nothing for a missing file.
    std::optional<Status> m_status;
    // Dropped by the check that finds the bytes as stamped once the time
    // stamps have settled.
    mutable std::optional<std::size_t> m_contentHash;
};
