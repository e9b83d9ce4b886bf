#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// gettext PO files through gettext's own library: the id as msgctxt, the
// master text as msgid and the translation as msgstr, every byte kept
// (line breaks travel as "\r\n" escapes).

// Reads the PO file at `path`; false with the reasons in `errors`.
bool ReadPoFile(const QString& path, ExchangeDocument& document, QStringList& errors);

// The bytes of `document` as a PO file; false with the reason in `error`.
bool PoFileBytes(const ExchangeDocument& document, QByteArray& bytes, QString& error);
