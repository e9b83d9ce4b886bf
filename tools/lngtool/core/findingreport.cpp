/*
 * Turns findings into one of four report formats, keeping count of errors and warnings on the way.
 * Add works out each finding's effective severity, then either writes a line at once (gcc, github)
 * or collects a JSON object (json, sarif). Finish writes the collected objects as a single
 * document, so it has to be called once, after the last Add; for the line formats it only flushes.
 * The helpers take the effective severity as a parameter, since the finding itself knows only its
 * check's own weight.
 */
#include "findingreport.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString Name(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString SeverityName(Severity severity)
{
    // These two words go into every format: they are also GitHub's command names and valid SARIF
    // levels, so rewording them would break those readers.
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

// "item ID: MESSAGE", or the message alone for the whole file.
QString Described(const Finding& finding)
{
    QString text;
    if (!finding.item.empty())
        text = QStringLiteral("item ") + QString::fromStdString(finding.item) + QStringLiteral(": ");
    return text + QString::fromStdString(finding.message);
}

QString GccLine(const Finding& finding, Severity severity)
{
    return finding.file + QLatin1Char(':') + QString::number(finding.line) + QStringLiteral(": ")
           + SeverityName(severity) + QStringLiteral(": ") + Described(finding) + QStringLiteral(" [")
           + Name(finding.check) + QStringLiteral("]\n");
}

// A workflow command's message, and with `inProperty` one of its
// properties, escaped as GitHub Actions reads them.
QString GithubEscaped(QString text, bool inProperty)
{
    // The percent sign has to go first, or the escapes added after it would be escaped again:
    // "50%" and a line feed become "50%25%0A", not "50%25%250A".
    text.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('\r'), QStringLiteral("%0D"))
        .replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    // A colon or comma would end the property's value early; in the message both may stand as they
    // are.
    if (inProperty)
        text.replace(QLatin1Char(':'), QStringLiteral("%3A")).replace(QLatin1Char(','), QStringLiteral("%2C"));
    return text;
}

QString GithubLine(const Finding& finding, Severity severity)
{
    QString line =
        QStringLiteral("::") + SeverityName(severity) + QStringLiteral(" file=") + GithubEscaped(finding.file, true);
    if (finding.line > 0)
        line += QStringLiteral(",line=") + QString::number(finding.line);
    return line + QStringLiteral(",title=") + GithubEscaped(QStringLiteral("lngtool ") + Name(finding.check), true)
           + QStringLiteral("::") + GithubEscaped(Described(finding), false) + QLatin1Char('\n');
}

QJsonObject JsonFinding(const Finding& finding, Severity severity)
{
    QJsonObject object{{QStringLiteral("file"), finding.file},
                       {QStringLiteral("line"), finding.line},
                       {QStringLiteral("check"), Name(finding.check)},
                       {QStringLiteral("severity"), SeverityName(severity)},
                       {QStringLiteral("message"), QString::fromStdString(finding.message)}};
    // A finding about the whole file has no "item" key at all, rather than an empty one.
    if (!finding.item.empty())
        object.insert(QStringLiteral("item"), QString::fromStdString(finding.item));
    return object;
}

// A relative path stays relative to the folder the run started in, which
// code scanning takes for the repository's; an absolute one is a file URI.
QString ArtifactUri(const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QUrl url;
    // DecodedMode takes a percent sign in a file name literally, so "a%20b.lng" comes out as
    // "a%2520b.lng" and decodes to the same name again.
    url.setPath(QDir::fromNativeSeparators(path), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

QJsonObject SarifResult(const Finding& finding, Severity severity)
{
    // The pointer difference is the check's position in Checks(). SarifLog lists its rules in that
    // same order, which makes the number a valid index into them. It needs finding.check to be the
    // name of a listed check.
    const auto ruleIndex = int(Checker::CheckNamed(finding.check) - Checker::Checks().data());
    QJsonObject artifact{{QStringLiteral("uri"), ArtifactUri(finding.file)}};
    if (!QDir::isAbsolutePath(finding.file))
        artifact.insert(QStringLiteral("uriBaseId"), QStringLiteral("%SRCROOT%"));
    QJsonObject physical{{QStringLiteral("artifactLocation"), artifact}};
    // A region's lines count from 1; a finding without a line has none.
    if (finding.line > 0)
        physical.insert(QStringLiteral("region"), QJsonObject{{QStringLiteral("startLine"), finding.line}});
    return {
        {QStringLiteral("ruleId"), Name(finding.check)},
        {QStringLiteral("ruleIndex"), ruleIndex},
        {QStringLiteral("level"), SeverityName(severity)},
        {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), Described(finding)}}},
        {QStringLiteral("locations"), QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"), physical}}}},
        // Lines move as items are added; the item and the check stay.
        {QStringLiteral("partialFingerprints"),
         QJsonObject{{QStringLiteral("lngtoolItem/v1"), finding.file + QLatin1Char(':')
                                                            + QString::fromStdString(finding.item) + QLatin1Char(':')
                                                            + Name(finding.check)}}},
    };
}

QJsonObject SarifLog(const QJsonArray& results)
{
    // The rules carry each check's own severity, while the results carry the effective one; with
    // warnings raised to errors, a rule may say "warning" and its result "error".
    QJsonArray rules;
    for (const CheckInfo& check : Checker::Checks())
        rules.append(QJsonObject{
            {QStringLiteral("id"), Name(check.name)},
            {QStringLiteral("shortDescription"), QJsonObject{{QStringLiteral("text"), Name(check.summary)}}},
            {QStringLiteral("defaultConfiguration"),
             QJsonObject{{QStringLiteral("level"), SeverityName(check.severity)}}},
        });
    const QJsonObject driver{{QStringLiteral("name"), QStringLiteral("lngtool")},
                             {QStringLiteral("version"), QCoreApplication::applicationVersion()},
                             {QStringLiteral("rules"), rules}};
    const QJsonObject run{{QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
                          {QStringLiteral("results"), results}};
    return {{QStringLiteral("$schema"), QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json")},
            {QStringLiteral("version"), QStringLiteral("2.1.0")},
            {QStringLiteral("runs"), QJsonArray{run}}};
}

} // namespace

// Names match exactly, lower case only; anything else gives nullopt for the caller to report.
std::optional<FindingReport::Format> FindingReport::FormatNamed(const QString& name)
{
    if (name == QStringLiteral("gcc"))
        return Format::Gcc;
    if (name == QStringLiteral("json"))
        return Format::Json;
    if (name == QStringLiteral("sarif"))
        return Format::Sarif;
    if (name == QStringLiteral("github"))
        return Format::Github;
    return std::nullopt;
}

// A QTextStream cannot be copied, so the report refers to the caller's stream, which has to
// outlive it.
FindingReport::FindingReport(Format format, bool warningsAreErrors, QTextStream& out)
    : m_format(format),
      m_warningsAreErrors(warningsAreErrors),
      m_out(out)
{
}

Severity FindingReport::WeightOf(const Finding& finding) const
{
    return m_warningsAreErrors ? Severity::Error : finding.Weight();
}

void FindingReport::Add(std::vector<Finding> findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : findings) {
        const Severity severity = WeightOf(finding);
        // Counts by effective severity: when warnings are errors, m_warnings stays 0.
        ++(severity == Severity::Error ? m_errors : m_warnings);
        switch (m_format) {
        case Format::Gcc:
            m_out << GccLine(finding, severity);
            break;
        case Format::Github:
            m_out << GithubLine(finding, severity);
            break;
        case Format::Json:
            m_results.append(JsonFinding(finding, severity));
            break;
        case Format::Sarif:
            m_results.append(SarifResult(finding, severity));
            break;
        }
    }
    // Lets the line formats show their findings after each call instead of at the end of the run.
    m_out.flush();
}

void FindingReport::Finish()
{
    // Written even when nothing was found, so a reader gets a valid document with an empty list
    // and zero counts.
    if (m_format == Format::Json)
        m_out << QJsonDocument(QJsonObject{{QStringLiteral("findings"), m_results},
                                           {QStringLiteral("errors"), m_errors},
                                           {QStringLiteral("warnings"), m_warnings}})
                     .toJson(QJsonDocument::Indented);
    else if (m_format == Format::Sarif)
        m_out << QJsonDocument(SarifLog(m_results)).toJson(QJsonDocument::Indented);
    m_out.flush();
}
