#pragma once

#include <deque>
#include <future>
#include <memory>

#include <QString>
#include <QStringList>

#include "languagefile.h"

// Reads language files in the order given, each on a thread of its own
// while the one before is in use, so that a master and its translation
// are read side by side. Holds at most two files ahead. Reading shares
// nothing between documents, so the threads need no locks.
class ReadAhead {
public:
    struct Read {
        QString path;
        // Null when the file cannot be read, with the reason beside it.
        std::unique_ptr<LanguageFile> file;
        QString reason;
    };

    // What the threads do besides reading.
    enum class Also { Nothing, CanonicalForm };

    explicit ReadAhead(QStringList paths, Also also = Also::Nothing);
    ~ReadAhead();

    bool AtEnd() const { return m_pending.empty(); }
    // The next file, once it is read.
    Read Next();

private:
    void StartNext();

    QStringList m_paths;
    Also m_also;
    qsizetype m_started = 0;
    std::deque<std::future<Read>> m_pending;
};
