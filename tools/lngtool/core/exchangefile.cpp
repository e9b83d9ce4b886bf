#include "exchangefile.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>

#include "pofile.h"
#include "regularfile.h"
#include "xlifffile.h"

namespace {

const QString kUnknownKind = QStringLiteral("the name ends neither in .xlf, .xliff nor .po; name the format with --format");

// An exchange file holds a master text and a translation for each item, in
// markup of its own: three times the largest language file is room enough,
// and a sparse or endless file is refused before it fills the memory.
constexpr SizeLimit kExchangeFileLimit{qint64(3) << 30,
                                       "larger than 3 GiB, more than the exchange file of a language file can be"};

} // namespace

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

bool ReadExchangeFile(const QString& path, std::optional<ExchangeFormat> format, ExchangeDocument& document,
                      QStringList& errors)
{
    if (!format)
        format = ExchangeFormatOf(path);
    if (!format) {
        errors.append(path + QStringLiteral(": ") + kUnknownKind);
        return false;
    }
    QString reason;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kExchangeFileLimit, reason);
    if (!bytes) {
        errors.append(path + QStringLiteral(": ") + reason);
        return false;
    }
    return *format == ExchangeFormat::Po ? ReadPo(*bytes, path, document, errors)
                                         : ReadXliff(*bytes, path, document, errors);
}

bool WriteExchangeFile(const QString& path, std::optional<ExchangeFormat> format, const ExchangeDocument& document,
                       QString& error)
{
    if (!format)
        format = ExchangeFormatOf(path);
    if (!format) {
        error = kUnknownKind;
        return false;
    }
    const bool po = *format == ExchangeFormat::Po;
    // Looked for before a byte goes out, so that standard output gets the
    // whole file or nothing.
    if (const std::optional<QString> problem = po ? PoProblem(document) : XliffProblem(document)) {
        error = *problem;
        return false;
    }
    const auto write = [&](QIODevice& out) { return po ? WritePo(document, out) : WriteXliff(document, out); };
    if (path == QLatin1String(kStandardStream)) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || !write(out) || !out.flush()) {
            error = out.errorString();
            return false;
        }
        return true;
    }
    return ReplaceWholeFile(path, write, error);
}
