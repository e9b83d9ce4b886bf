#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// The exchange formats, told apart by the file name's extension.
enum class ExchangeFormat { Xliff, Po };

// ".xlf" and ".xliff" are XLIFF, ".po" and ".pot" PO; nothing otherwise.
std::optional<ExchangeFormat> ExchangeFormatOf(const QString& path);

// Reads the exchange file at `path` in its format.
bool ReadExchangeFile(const QString& path, ExchangeDocument& document, QStringList& errors);

// Writes `document` to `path` in its format, replacing the file only once
// the whole of it is written.
bool WriteExchangeFile(const QString& path, const ExchangeDocument& document, QString& error);
