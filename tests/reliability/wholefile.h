#pragma once

#include <string>

#include <QString>

// A file's bytes as they are on disk; empty when it cannot be read.
std::string ReadBytes(const QString& path);
// Writes `bytes` as the whole file, failing the test when that cannot be done.
void WriteBytes(const QString& path, const std::string& bytes);
