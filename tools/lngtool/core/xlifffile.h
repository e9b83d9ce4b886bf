#pragma once

#include <optional>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// XLIFF 1.2: one <file> with a <trans-unit> per item, the id as the unit's
// id, white space preserved, line breaks as character references.

// Reads XLIFF from `bytes`, naming `path` in `errors` when it fails.
bool ReadXliff(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors);

// Why `document` cannot be written as XLIFF (a text holds what XML cannot
// carry), or nothing.
std::optional<QString> XliffProblem(const ExchangeDocument& document);

// Writes `document` as XLIFF to `out` as it goes; false when `out` fails.
bool WriteXliff(const ExchangeDocument& document, QIODevice& out);
