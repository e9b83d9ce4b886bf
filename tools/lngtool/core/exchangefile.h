#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// The exchange formats, told apart by the file name's extension or named.
enum class ExchangeFormat { Xliff, Po };

// ".xlf" and ".xliff" are XLIFF, ".po" and ".pot" PO; nothing otherwise.
std::optional<ExchangeFormat> ExchangeFormatOf(const QString& path);

// Reads the exchange file at `path` ("-": standard input) in `format`, or
// in the format its name says when `format` is not given.
bool ReadExchangeFile(const QString& path, std::optional<ExchangeFormat> format, ExchangeDocument& document,
                      QStringList& errors);

// Writes `document` to `path` ("-": standard output) in `format` or the
// format its name says, replacing a file only once the whole of it is written.
bool WriteExchangeFile(const QString& path, std::optional<ExchangeFormat> format, const ExchangeDocument& document,
                       QString& error);
