#pragma once

#include <deque>
#include <future>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "checker.h"
#include "languagefile.h"

// Reads language files in the order given, each on a thread of its own
// while the one before is in use, so that a master and its translation
// are read side by side; given a checker, the same thread runs the checks
// of the file alone too. Holds at most two files ahead. Reading and those
// checks share nothing between files, so the threads need no locks.
class ReadAhead {
public:
    struct Read {
        QString path;
        // Null when the file cannot be read, with the reason beside it.
        std::unique_ptr<LanguageFile> file;
        QString reason;
        // What the checker's CheckFile found.
        std::vector<Finding> findings;
    };

    // `checker`, if any, must outlive the reading.
    explicit ReadAhead(QStringList paths, const Checker* checker = nullptr);
    ~ReadAhead();

    bool AtEnd() const { return m_pending.empty(); }
    // The next file, once it is read (and checked).
    Read Next();

private:
    void StartNext();

    QStringList m_paths;
    const Checker* m_checker;
    qsizetype m_started = 0;
    std::deque<std::future<Read>> m_pending;
};
