/*
 * Drives one fuzz input through a chain of files in a temporary folder, each stage reading what
 * the one before wrote. The raw bytes become an exchange file, which is imported into a new
 * translation beside an empty master. The saved translation is then exported, read back and
 * imported onto a copy of itself. Input that the reader or the first import turns down ends the
 * run quietly; past that point a broken expectation aborts, except for an XLIFF export refused
 * over a character XML cannot carry.
 */
#include "exchangeimport.h"

#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "languagefile.h"
#include "translationexchange.h"

namespace {

// Unlike assert, this evaluates its condition in every build, so callers can put the opening,
// saving and writing themselves inside it.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The file closes when `file` goes out of scope, so the bytes are on disk before a caller opens
// the path again. A short write aborts.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(bytes) == bytes.size());
}

std::string Encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Order counts: the same two units swapped compare as different. The arguments are not
// interchangeable, since only `b`, the document read back, must have every unit finished.
bool SameUnits(const ExchangeDocument& a, const ExchangeDocument& b)
{
    if (a.units.size() != b.units.size())
        return false;
    for (std::size_t i = 0; i < a.units.size(); ++i) {
        if (a.units[i].id != b.units[i].id || a.units[i].source != b.units[i].source
            || a.units[i].target != b.units[i].target || a.units[i].locations != b.units[i].locations
            || !b.units[i].finished)
            return false;
    }
    return true;
}

} // namespace

int FuzzExchangeImport(ExchangeFormat format, const std::uint8_t* data, std::size_t size)
{
    // Shared by every run in the process, so each run overwrites or removes the files the last one
    // left.
    static QTemporaryDir folder;
    const QString extension = format == ExchangeFormat::Po ? QStringLiteral(".po") : QStringLiteral(".xlf");
    const QString input = folder.filePath(QStringLiteral("input") + extension);
    const QString exported = folder.filePath(QStringLiteral("exported") + extension);
    const QString translation = folder.filePath(QStringLiteral("translation.lng"));
    const QString again = folder.filePath(QStringLiteral("again.lng"));
    const QString masterPath = folder.filePath(QStringLiteral("master.lng"));
    WriteAll(input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    ExchangeDocument read;
    QStringList errors;
    if (!ReadExchangeFile(input, std::nullopt, read, errors))
        return 0;

    QString reason;
    // Built once, by the first input that reads as an exchange file, and reused by later runs.
    static std::unique_ptr<LanguageFile> emptyMaster = [&] {
        XMLLanguages master;
        Require(master.CreateNew(Encoded(masterPath)));
        return LanguageFile::Read(masterPath, reason);
    }();
    Require(emptyMaster != nullptr);

    QFile::remove(translation);
    XMLLanguages imported;
    Require(imported.CreateNew(Encoded(translation)));
    QStringList diagnostics;
    // Every unit is obsolete beside an empty master, so all are accepted.
    if (!ImportTranslation(read, input, *emptyMaster, nullptr, imported, true, diagnostics))
        return 0;
    Require(imported.Save());
    // Taken before anything else happens to the translation: these bytes seed the copy and are
    // what the second import must reproduce.
    const QByteArray importedBytes = ReadAll(translation);

    // The translation as its own master: every item travels.
    const std::unique_ptr<LanguageFile> written = LanguageFile::Read(translation, reason);
    Require(written != nullptr);
    const ExchangeDocument exchange = ExportTranslation(*written, *written);
    QString error;
    if (!WriteExchangeFile(exported, std::nullopt, exchange, error)) {
        // A typed "&#x05;" is saved as the reference it reads as, so a text
        // read back may hold a character XLIFF cannot carry: the export
        // refuses it and names it, and nothing travels further.
        Require(format == ExchangeFormat::Xliff && error.contains(QStringLiteral("which XML cannot carry")));
        return 0;
    }

    ExchangeDocument reread;
    Require(ReadExchangeFile(exported, std::nullopt, reread, errors));
    Require(SameUnits(exchange, reread));

    WriteAll(again, importedBytes);
    XMLLanguages onto;
    Require(onto.Open(Encoded(again)));
    // Unchanged texts against their own master: nothing is refused.
    const std::optional<ImportOutcome> outcome =
        ImportTranslation(reread, exported, *written, written.get(), onto, false, diagnostics);
    // An import that fails outright gives no outcome and aborts here too, unlike the first import,
    // which may fail.
    Require(outcome && outcome->refused == 0);
    Require(onto.Save());
    Require(ReadAll(again) == importedBytes);
    return 0;
}
