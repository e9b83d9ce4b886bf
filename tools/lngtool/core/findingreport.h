#pragma once

#include <optional>
#include <vector>

#include <QJsonArray>
#include <QString>
#include <QTextStream>

#include "checker.h"

// Writes findings in the form a reader asks for: the compiler form for
// editors, GitHub's workflow annotations, or one JSON or SARIF 2.1.0
// document (for code scanning) at the end.
class FindingReport {
public:
    enum class Format { Gcc, Json, Sarif, Github };

    // The format called `name` ("gcc", "json", "sarif", "github"), or nothing.
    static std::optional<Format> FormatNamed(const QString& name);

    // With `warningsAreErrors`, every finding is reported as an error.
    FindingReport(Format format, bool warningsAreErrors, QTextStream& out);

    // The findings of one file, in line order.
    void Add(std::vector<Finding> findings);
    // Ends the report; a document form is written now.
    void Finish();

    bool AnyError() const { return m_errors > 0; }

private:
    Severity WeightOf(const Finding& finding) const;

    Format m_format;
    bool m_warningsAreErrors;
    QTextStream& m_out;
    QJsonArray m_results;
    int m_errors = 0;
    int m_warnings = 0;
};
