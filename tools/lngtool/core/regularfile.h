#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Files lngtool reads whole. A FIFO, a device or a folder named in their
// place is refused before it is opened, so that nothing waits for a writer
// or reads without end; standard input is read when it is asked for by name.

// The name that stands for standard input (and for standard output where a
// command writes), as in the other command-line tools.
inline constexpr char kStandardStream[] = "-";

// False, with the reason, when `path` is not a regular file (or a link to one).
bool IsRegularFile(const QString& path, QString& reason);

// What a file read whole may hold at most, and the reason given for one
// that holds more.
struct SizeLimit {
    qint64 bytes;
    const char* tooLarge;
};

// Every byte of the regular file at `path`, or of standard input to its end
// for "-"; nothing, with the reason, when they cannot be had or are more
// than `limit`. A file's size is looked at before a byte is read, standard
// input is read no further than the limit.
std::optional<QByteArray> ReadRegularFile(const QString& path, SizeLimit limit, QString& reason);

// Writes `bytes` to `path`, replacing the file there only once all of them
// are written; false with the reason when they cannot be.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString& reason);
// The same with the bytes `write` puts into the file as it goes; false,
// and the file as it was, when `write` fails.
bool ReplaceWholeFile(const QString& path, const std::function<bool(QIODevice& file)>& write, QString& reason);
