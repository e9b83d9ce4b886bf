#pragma once

#include <optional>

#include <QByteArray>
#include <QIODevice>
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

// Why `document` cannot be written as a PO file, or nothing.
std::optional<QString> PoProblem(const ExchangeDocument& document);

// Writes `document` as a PO file to `out` as it goes; false when `out` fails.
bool WritePo(const ExchangeDocument& document, QIODevice& out);
