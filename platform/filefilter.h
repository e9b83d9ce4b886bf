#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Turns a filter in the window system's form, descriptions and patterns
// alternating between '|' and ending in "||", into Qt's name filters
// ("Language Files (*.lng)"). A pattern list separated by ';' becomes a
// space-separated one, and "*.*" becomes "*", which on the window system
// matched every file, also those without a dot.
QStringList ToNameFilters(const QString& filter);

} // namespace platform
