/*
 * Times the anchors by handing a measurement's name and file paths to MeasureInFreshProcess and
 * keeping the first figure the child prints. The load and read anchors take the median of several
 * children; the write and close anchors start one child a call, so a caller that wants a median
 * repeats the call.
 */
#include "anchors.h"

#include <fcntl.h>

#include <string>
#include <vector>

#include <QFile>

#include "benchuserinterface.h"
#include "filedescriptor.h"
#include "freshprocess.h"
#include "measuring.h"
#include "samplepairs.h"

namespace {

// The median of the first figure, the seconds, of `runs` fresh runs of
// `measurement`, `cold` dropping the pages of `path` before each.
double MedianFreshSeconds(const std::string& measurement, const QString& path, bool cold)
{
    return MedianOf(kAnchorRuns, [&] {
        // Dropped before each run, not once: a run leaves the file's pages cached, so the later
        // ones would be warm.
        if (cold)
            DropCachedPages(path);
        return MeasureInFreshProcess(measurement, {PathArgument(path)}).at(0);
    });
}

} // namespace

double PugixmlLoadSeconds(const QString& path, bool cold)
{
    return MedianFreshSeconds("pugixml-load", path, cold);
}

double ReadSeconds(const QString& path, bool cold)
{
    return MedianFreshSeconds("read", path, cold);
}

double WriteAndSyncSeconds(const QString& path, bool kicked)
{
    const std::string written = PathArgument(ScratchPath(QStringLiteral("written.lng")));
    std::vector<std::string> arguments = {PathArgument(path), written};
    if (kicked)
        arguments.emplace_back("kicked");
    return MeasureInFreshProcess("write-and-sync", arguments).at(0);
}

double LetGoSeconds(const QString& path)
{
    const std::string replaced = PathArgument(ScratchPath(QStringLiteral("replaced.lng")));
    return MeasureInFreshProcess("let-go", {PathArgument(path), replaced}).at(0);
}

void DropCachedPages(const QString& path)
{
    // Offset 0 with length 0 below means the whole file, to its end.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    // Dirty pages are not dropped: write them out first.
    if (!file.IsOpen() || ::fdatasync(file.Get()) != 0 || ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_DONTNEED) != 0)
        Fail(QStringLiteral("cannot drop the cached pages of ") + path);
}

std::string FileBytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path);
    return file.readAll().toStdString();
}

std::string PathArgument(const QString& path)
{
    // The file system's own encoding, which DecodedPath in the child turns back into a QString.
    return QFile::encodeName(path).toStdString();
}
