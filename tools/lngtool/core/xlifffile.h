#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// XLIFF 1.2: one <file> with a <trans-unit> per item, the id as the unit's
// id, white space preserved, line breaks as character references.

// Reads XLIFF from `bytes`, naming `path` in `errors` when it fails.
bool ReadXliff(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors);

// The bytes of `document` as XLIFF; false with the reason in `error` when a
// text holds what XML cannot carry.
bool XliffBytes(const ExchangeDocument& document, QByteArray& bytes, QString& error);
