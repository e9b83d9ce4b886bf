/*
 * Reads a whole file or standard input into memory under a size limit, and replaces a file in one
 * step. Reading goes through OpenForReading, which tests a named path before it opens it; writing
 * goes to a QSaveFile, which takes the target's place only at the commit. Each failure fills
 * `reason` for the caller to show.
 */
#include "regularfile.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool OpenForReading(QFile& file, const QString& path, QString& reason)
{
    bool opened = false;
    if (path == QLatin1String(kStandardStream)) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        if (!IsRegularFile(path, reason))
            return false;
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened)
        reason = file.errorString();
    return opened;
}

} // namespace

bool IsRegularFile(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        reason = QStringLiteral("no such file");
        return false;
    }
    if (!info.isFile()) {
        reason = QStringLiteral("not a regular file");
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, SizeLimit limit, QString& reason)
{
    QFile file;
    if (!OpenForReading(file, path, reason))
        return std::nullopt;
    // A sparse file claims no memory until it is read: its size is refused first.
    if (!file.isSequential() && file.size() > limit.bytes) {
        reason = QString::fromLatin1(limit.tooLarge);
        return std::nullopt;
    }
    QByteArray bytes;
    // Blocks of 1 MiB, until the total passes the limit, so no more than one block beyond it is
    // ever held. An empty block means the end or an error, which the test below tells apart.
    for (QByteArray block; bytes.size() <= limit.bytes && !(block = file.read(1 << 20)).isEmpty();)
        bytes += block;
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > limit.bytes) {
        reason = QString::fromLatin1(limit.tooLarge);
        return std::nullopt;
    }
    return bytes;
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString& reason)
{
    return ReplaceWholeFile(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }, reason);
}

bool ReplaceWholeFile(const QString& path, const std::function<bool(QIODevice& file)>& write, QString& reason)
{
    QSaveFile file(path);
    // Without this, QSaveFile could write straight over the target where it can make no temporary
    // file beside it.
    file.setDirectWriteFallback(false);
    // A failed `write` skips the commit, and the temporary file is then dropped with `file`.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
