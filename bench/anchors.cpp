/*
 * Times the plain work the editor is compared with: parsing a file, reading it, and writing and
 * syncing bytes. Each timing gives MedianSeconds a preparation step apart from the measured one,
 * for trimming the heap, dropping cached pages or removing the old file. A failed open, read or
 * write ends the program through Fail, so no median rests on a broken run.
 */
#include "anchors.h"

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <pugixml.hpp>

#include "benchuserinterface.h"
#include "filedescriptor.h"
#include "measuring.h"
#include "processmemory.h"
#include "samplepairs.h"

namespace {

// The mode 0644 matters only when flags hold O_CREAT. Callers need no check of their own, as Fail
// does not return.
FileDescriptor OpenOrFail(const QString& path, int flags)
{
    FileDescriptor file(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644));
    if (!file.IsOpen())
        Fail(QStringLiteral("cannot open ") + path);
    return file;
}

// Each load starts on a trimmed heap, as the editor's opens are timed.
Step PrepareLoad(bool cold, const QString& path)
{
    // Captures by value: the step runs after this function has returned, when its parameters are
    // gone.
    return [cold, path] {
        TrimHeap();
        if (cold)
            DropCachedPages(path);
    };
}

} // namespace

double PugixmlLoadSeconds(const QString& path, bool cold)
{
    const QByteArray name = QFile::encodeName(path);
    return MedianSeconds(kAnchorRuns, PrepareLoad(cold, path), [&] {
        // The document is local to the step, so freeing the tree is part of it as well as building
        // it.
        pugi::xml_document document;
        if (!document.load_file(name.constData()))
            Fail(QStringLiteral("pugixml cannot load ") + path);
    });
}

double ReadSeconds(const QString& path, bool cold)
{
    return MedianSeconds(kAnchorRuns, PrepareLoad(cold, path), [&] {
        const FileDescriptor file = OpenOrFail(path, O_RDONLY);
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0)
            Fail(QStringLiteral("cannot stat ") + path);
        const auto size = static_cast<std::size_t>(status.st_size);
        // Left uninitialised on purpose: zeroing a large buffer would add work that is not
        // reading.
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        // read() may return less than asked. With 100 bytes to read, a first call giving 60 makes
        // the next ask for 40 at offset 60. A result of 0 means the file ended early, and fails
        // rather than looping forever.
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = ::read(file.Get(), buffer.get() + done, size - done);
            if (got <= 0)
                Fail(QStringLiteral("cannot read ") + path);
            done += static_cast<std::size_t>(got);
        }
    });
}

double WriteAndSyncSeconds(const std::string& bytes)
{
    const QString path = ScratchPath(QStringLiteral("written.lng"));
    return MedianSeconds(
        kAnchorRuns, [&] { QFile::remove(path); },
        [&] {
            const FileDescriptor file = OpenOrFail(path, O_WRONLY | O_CREAT | O_TRUNC);
            // A short write counts as a failure. The sync belongs to the step because the time
            // wanted includes getting the data to the disk.
            if (::write(file.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
                || ::fdatasync(file.Get()) != 0)
                Fail(QStringLiteral("cannot write ") + path);
        });
}

void DropCachedPages(const QString& path)
{
    // Read access is enough for both calls below; offset 0 with length 0 means the whole file.
    const FileDescriptor file = OpenOrFail(path, O_RDONLY);
    // Dirty pages are not dropped: write them out first.
    if (::fdatasync(file.Get()) != 0 || ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_DONTNEED) != 0)
        Fail(QStringLiteral("cannot drop the cached pages of ") + path);
}

std::string FileBytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path);
    return file.readAll().toStdString();
}
