/*
 * Compares files by what the system reports at the moment of the call.
 */
#include "fileidentity.h"

std::optional<FileIdentity> FileIdentity::Of(const std::string& fileName)
{
    struct stat status {};
    if (fileName.empty() || ::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity(status);
}

bool FileIdentity::SameFile(const std::string& first, const std::string& second)
{
    const std::optional<FileIdentity> identity = Of(first);
    // Two missing files would compare equal, so the first must exist.
    return identity && identity == Of(second);
}
