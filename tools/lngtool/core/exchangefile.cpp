/*
 * Reads and writes exchange documents, choosing between XLIFF and PO by the file name alone, never
 * by the content. Reading first makes sure the path can be read as a regular file and then hands
 * over to the format's reader. Writing builds the whole output in memory before it touches the
 * disk.
 */
#include "exchangefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "pofile.h"
#include "regularfile.h"
#include "xlifffile.h"

std::optional<ExchangeFormat> ExchangeFormatOf(const QString& path)
{
    // Only the part after the last dot counts, in any case: "de.v2.PO" gives "po".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlf") || suffix == QStringLiteral("xliff"))
        return ExchangeFormat::Xliff;
    if (suffix == QStringLiteral("po") || suffix == QStringLiteral("pot"))
        return ExchangeFormat::Po;
    return std::nullopt;
}

bool ReadExchangeFile(const QString& path, ExchangeDocument& document, QStringList& errors)
{
    const std::optional<ExchangeFormat> format = ExchangeFormatOf(path);
    if (!format) {
        errors.append(path + QStringLiteral(": the name ends neither in .xlf, .xliff nor .po"));
        return false;
    }
    QString reason;
    if (*format == ExchangeFormat::Po) {
        // gettext's library opens the file itself.
        if (!IsRegularFile(path, reason)) {
            errors.append(path + QStringLiteral(": ") + reason);
            return false;
        }
        return ReadPoFile(path, document, errors);
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, reason);
    if (!bytes) {
        errors.append(path + QStringLiteral(": ") + reason);
        return false;
    }
    return ReadXliff(*bytes, path, document, errors);
}

bool WriteExchangeFile(const QString& path, const ExchangeDocument& document, QString& error)
{
    const std::optional<ExchangeFormat> format = ExchangeFormatOf(path);
    if (!format) {
        error = QStringLiteral("the name ends neither in .xlf, .xliff nor .po");
        return false;
    }
    QByteArray bytes;
    // A document that cannot be converted ends here, before the target is opened, so an existing
    // file stays as it was.
    if (!(*format == ExchangeFormat::Po ? PoFileBytes(document, bytes, error) : XliffBytes(document, bytes, error)))
        return false;
    QSaveFile file(path);
    // Where no temporary file can be made, opening fails instead of writing straight over the
    // target.
    file.setDirectWriteFallback(false);
    // Only `commit` puts the new file in place. After a failed or short write it is not called,
    // and the old file remains.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
