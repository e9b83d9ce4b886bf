/*
 * Uses QFile's own name encoding, so the bytes match what Qt itself opens.
 */
#include "ansipath.h"

#include <QFile>

std::string ToAnsiPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
