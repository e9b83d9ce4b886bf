#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Files lngtool reads whole. A FIFO, a device or a folder named in their
// place is refused before it is opened, so that nothing waits for a writer
// or reads without end.

// False, with the reason, when `path` is not a regular file (or a link to one).
bool IsRegularFile(const QString& path, QString& reason);

// Every byte of the regular file at `path`, or nothing with the reason.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString& reason);
