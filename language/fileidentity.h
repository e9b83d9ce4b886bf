#pragma once

#include <optional>
#include <string>

#include <sys/stat.h>

// Which file a name reaches on disk: its device and inode. Two names (a
// "./" more, a symbolic or a hard link) reach the same file when their
// identities are equal.
class FileIdentity {
public:
    // The identity of the file `fileName` names, following symbolic links;
    // nothing when there is no such file.
    static std::optional<FileIdentity> Of(const std::string& fileName);
    // Whether both names reach one existing file.
    static bool SameFile(const std::string& first, const std::string& second);

    explicit FileIdentity(const struct stat& status) : m_device(status.st_dev), m_inode(status.st_ino) {}

    bool operator==(const FileIdentity&) const = default;

private:
    dev_t m_device;
    ino_t m_inode;
};
