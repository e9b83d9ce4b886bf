#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchangeunit.h"

// gettext PO files: the id as msgctxt, the master text as msgid and the
// translation as msgstr, every byte kept. A line break travels as "\n" in
// the PO way and is a CR LF in the language file; an entry whose texts hold
// a lone LF or CR says so in the comment kRawLineBreaks and carries its
// line breaks as they are ("\r\n", "\n", "\r").

// The translator comment of an entry whose line breaks travel as they are.
inline constexpr char kRawLineBreaks[] = "lngtool: line breaks as they are";

// Reads PO from `bytes`, naming `path` and the line in `errors` when it fails.
bool ReadPo(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors);

// The bytes of `document` as a PO file; false with the reason in `error`.
bool PoFileBytes(const ExchangeDocument& document, QByteArray& bytes, QString& error);
