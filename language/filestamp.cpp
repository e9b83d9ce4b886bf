#include "filestamp.h"

#include <memory>
#include <tuple>

#include <sys/stat.h>

#include <QFile>

namespace {

// The coarsest time stamps of a file system Linux writes: FAT keeps even
// seconds. Finer ones advance with the kernel's clock tick, well within it.
constexpr std::time_t kTimeStampGranularitySeconds = 2;
constexpr std::size_t kReadBytes = std::size_t(1) << 20;

bool operator<(const timespec& a, const timespec& b)
{
    return std::tie(a.tv_sec, a.tv_nsec) < std::tie(b.tv_sec, b.tv_nsec);
}

bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool FileStamp::Status::operator==(const Status& other) const
{
    return identity == other.identity && size == other.size && modified == other.modified && changed == other.changed
           && isRegularFile == other.isRegularFile;
}

FileStamp FileStamp::Of(const std::string& fileName)
{
    return Taken(fileName, nullptr);
}

FileStamp FileStamp::OfWritten(const std::string& fileName, const ContentHasher& written)
{
    return Taken(fileName, &written);
}

FileStamp FileStamp::Taken(const std::string& fileName, const ContentHasher* written)
{
    FileStamp stamp;
    stamp.m_status = StatusOf(fileName);
    // Only a regular file is read: a FIFO or a device would make the read
    // wait for a writer or never end.
    if (stamp.m_status && stamp.m_status->isRegularFile && TimeStampsMayRepeat(*stamp.m_status)) {
        stamp.m_contentHash = written ? written->Hash() : ContentHash(fileName);
        // A file that cannot be told apart from a rewrite matches nothing.
        if (!stamp.m_contentHash)
            return FileStamp();
    }
    stamp.m_taken = true;
    return stamp;
}

bool FileStamp::Matches(const std::string& fileName) const
{
    if (!m_taken || StatusOf(fileName) != m_status)
        return false;
    if (!m_contentHash)
        return true;
    // Judged before the read: a rewrite after this moment moves the time stamps.
    const bool settled = !TimeStampsMayRepeat(*m_status);
    if (ContentHash(fileName) != m_contentHash)
        return false;
    // The bytes as stamped, read once no rewrite can keep the time stamps:
    // from now on those tell alone.
    if (settled)
        m_contentHash.reset();
    return true;
}

std::optional<FileStamp::Status> FileStamp::StatusOf(const std::string& fileName)
{
    struct stat status {};
    if (fileName.empty() || ::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return Status{FileIdentity(status), status.st_size, status.st_mtim, status.st_ctim, S_ISREG(status.st_mode)};
}

bool FileStamp::TimeStampsMayRepeat(const Status& status)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timespec settled = status.modified < status.changed ? status.changed : status.modified;
    settled.tv_sec += kTimeStampGranularitySeconds;
    return now < settled;
}

std::optional<std::size_t> FileStamp::ContentHash(const std::string& fileName)
{
    QFile file(QFile::decodeName(fileName.c_str()));
    // Unbuffered, into one block for every read: the bytes are copied once.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    ContentHasher hasher;
    const auto block = std::make_unique_for_overwrite<char[]>(kReadBytes);
    qint64 read = 0;
    while ((read = file.read(block.get(), kReadBytes)) > 0)
        hasher.Add(std::string_view(block.get(), std::size_t(read)));
    if (read < 0)
        return std::nullopt;
    return hasher.Hash();
}
