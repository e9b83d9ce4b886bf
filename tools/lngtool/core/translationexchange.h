#pragma once

#include <QStringList>

#include "exchangeunit.h"
#include "languagefile.h"
#include "xmllanguages.h"

// Turns a master and a translation into exchange units and brings units
// back into a translation, so that a translation exported and imported
// again is the same file byte for byte.

// A unit per master item in the master's order: its text and the
// translation's, each as the text whose save writes the file's bytes.
ExchangeDocument ExportTranslation(const LanguageFile& master, const LanguageFile& translation);

// Stores the finished, translated units into `translation`, sorts it by id
// as the editor's save does, and says in `warnings` what the translator
// should know. An untranslated unit empties an item that has a text and
// leaves a missing or empty item as it is; items without a unit stay.
// Gives the number of texts stored.
int ImportTranslation(const ExchangeDocument& exchange, const QString& exchangePath, const LanguageFile& master,
                      XMLLanguages& translation, QStringList& warnings);
