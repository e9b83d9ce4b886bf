#pragma once

#include <string>
#include <vector>

#include <QString>

// One item as XLIFF and PO carry it: the id, the master's text as the
// source and the translation as the target.
struct ExchangeUnit {
    int id = 0;
    std::string source;
    // Empty when the item is untranslated.
    std::string target;
    // False for work the translator marked unfinished: a fuzzy PO entry, an
    // XLIFF target in the state "new" or "needs-translation".
    bool finished = true;
    // Where the unit starts in the file it was read from; 0 when unknown.
    int line = 0;
};

// What an exchange file holds besides its units.
struct ExchangeDocument {
    // The master's file name, recorded as the origin of the texts.
    QString original;
    QString sourceLanguage = QStringLiteral("en");
    // Empty when not known.
    QString targetLanguage;
    std::vector<ExchangeUnit> units;
};
