#include "anchors.h"

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <pugixml.hpp>

#include "benchuserinterface.h"
#include "measuring.h"
#include "samplepairs.h"

namespace {

constexpr int kAnchorRuns = 5;

class FileDescriptor {
public:
    FileDescriptor(const QString& path, int flags)
        : m_fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            Fail(QStringLiteral("cannot open ") + path);
    }
    ~FileDescriptor() { ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

Step DropWhen(bool cold, const QString& path)
{
    return cold ? Step([path] { DropCachedPages(path); }) : Step([] {});
}

} // namespace

double PugixmlLoadSeconds(const QString& path, bool cold)
{
    const QByteArray name = QFile::encodeName(path);
    return MedianSeconds(kAnchorRuns, DropWhen(cold, path), [&] {
        pugi::xml_document document;
        if (!document.load_file(name.constData()))
            Fail(QStringLiteral("pugixml cannot load ") + path);
    });
}

double ReadSeconds(const QString& path, bool cold)
{
    return MedianSeconds(kAnchorRuns, DropWhen(cold, path), [&] {
        const FileDescriptor file(path, O_RDONLY);
        struct stat status {};
        if (::fstat(file.Fd(), &status) != 0)
            Fail(QStringLiteral("cannot stat ") + path);
        const auto size = static_cast<std::size_t>(status.st_size);
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = ::read(file.Fd(), buffer.get() + done, size - done);
            if (got <= 0)
                Fail(QStringLiteral("cannot read ") + path);
            done += static_cast<std::size_t>(got);
        }
    });
}

double WriteAndSyncSeconds(const std::string& bytes)
{
    const QString path = ScratchPath(QStringLiteral("written.lng"));
    return MedianSeconds(kAnchorRuns, [&] { QFile::remove(path); }, [&] {
        const FileDescriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
        if (::write(file.Fd(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
            || ::fdatasync(file.Fd()) != 0)
            Fail(QStringLiteral("cannot write ") + path);
    });
}

void DropCachedPages(const QString& path)
{
    const FileDescriptor file(path, O_RDONLY);
    // Dirty pages are not dropped: write them out first.
    if (::fdatasync(file.Fd()) != 0 || ::posix_fadvise(file.Fd(), 0, 0, POSIX_FADV_DONTNEED) != 0)
        Fail(QStringLiteral("cannot drop the cached pages of ") + path);
}

std::string FileBytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path);
    return file.readAll().toStdString();
}
