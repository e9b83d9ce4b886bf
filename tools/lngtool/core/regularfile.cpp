/*
 * Reads a whole file after checking what kind of thing the path names. The check comes before the
 * open, and each failure leaves its reason with the caller.
 */
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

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

std::optional<QByteArray> ReadRegularFile(const QString& path, QString& reason)
{
    if (!IsRegularFile(path, reason))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got even after an error, so only this tells a partial read from a
    // full one.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}
