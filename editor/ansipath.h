#pragma once

#include <string>

#include <QString>

// The narrow file name the documents open and save, made from the wide path
// a file dialog gives: the file system's own encoding, never shortened, so
// the documents act on exactly the file the user chose.
std::string ToAnsiPath(const QString& path);
