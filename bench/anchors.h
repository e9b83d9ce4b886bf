#pragma once

#include <string>

#include <QString>

// What the editor's file commands are measured against: the fastest XML
// parser at hand, and the bare system calls. Each runs in a new process of
// its own, as the editor's opens and saves are timed.

// How many times each anchor runs; its figure is the median.
inline constexpr int kAnchorRuns = 5;

// The median seconds of pugixml's load_file of `path`; `cold` drops the
// file's pages from the cache before each.
double PugixmlLoadSeconds(const QString& path, bool cold);
// The median seconds of read() of the whole file into one buffer.
double ReadSeconds(const QString& path, bool cold);
// The seconds of one write() of the bytes of `path` into a new file beside
// it and fdatasync; with `kicked`, written in 1 MB blocks, each one's
// write-back started as it is written, as a save writes.
double WriteAndSyncSeconds(const QString& path, bool kicked);
// The seconds of the last close of a file of the bytes of `path` whose name
// is gone: what freeing the blocks of the file a save replaced takes.
double LetGoSeconds(const QString& path);

// Writes the file's pages out and drops them from the page cache, so that
// the next read comes from the disk.
void DropCachedPages(const QString& path);
// The whole file's bytes.
std::string FileBytesOf(const QString& path);
// The path as a fresh process takes it on its command line.
std::string PathArgument(const QString& path);
