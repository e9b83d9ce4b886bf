/*
 * Loads the older master and compares a newer one with it; Read has to run before ChangesOf, which
 * otherwise answers null as if the option were absent.
 */
#include "sinceoption.h"

#include "commandline.h"

SinceOption::SinceOption(const QString& description)
    : m_option(QStringLiteral("since"), description, QStringLiteral("OLD_MASTER"))
{
}

bool SinceOption::Read(const QCommandLineParser& parser)
{
    if (!parser.isSet(m_option))
        return true;
    m_old = ReadOrReport(parser.value(m_option));
    return m_old != nullptr;
}

const MasterChanges* SinceOption::ChangesOf(const LanguageFile& master)
{
    if (!m_old)
        return nullptr;
    m_changes.emplace(*m_old, master);
    return &*m_changes;
}
