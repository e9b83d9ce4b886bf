/*
 * Reads and writes files as raw bytes: without QIODevice::Text no line ends are converted, and
 * opening for writing empties a file that exists.
 */
#include "wholefile.h"

#include <QFile>
#include <gtest/gtest.h>

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size())) << path.toStdString();
}
