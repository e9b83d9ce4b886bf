#pragma once

#include <memory>
#include <optional>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "languagefile.h"
#include "masterchanges.h"

// The --since=OLD_MASTER option of check and stats: the older master that
// translations may have been made for, and what changed since.
class SinceOption {
public:
    explicit SinceOption(const QString& description);

    const QCommandLineOption& Option() const { return m_option; }
    // Reads OLD_MASTER when the option is given; false once it is reported
    // unreadable.
    bool Read(const QCommandLineParser& parser);
    // What changed in `master` since OLD_MASTER; null without the option.
    // `master` must outlive the changes.
    const MasterChanges* ChangesOf(const LanguageFile& master);

private:
    QCommandLineOption m_option;
    std::unique_ptr<LanguageFile> m_old;
    std::optional<MasterChanges> m_changes;
};
