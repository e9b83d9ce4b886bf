/*
 * Starts lngtool and other programs as child processes in the test's folder, so relative names in
 * the arguments mean files there, and writes language files through the editor's document class.
 */
#include "lngtooltest.h"

#include <QProcess>

#include "xmllanguages.h"

ToolRun LngtoolTest::Run(const QStringList& arguments, const QByteArray& input) const
{
    return RunProgram(QStringLiteral(LNGTOOL_PROGRAM), arguments, input);
}

ToolRun LngtoolTest::RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.start(program, arguments);
    // Returned as it is, with status -1 and no output, when the program cannot start or is still
    // running after 60 seconds; a crash also gives -1.
    ToolRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Ends the child's standard input; a program reading to the end would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ToolRun LngtoolTest::XliffValidation(const QString& name) const
{
    return RunProgram(QStringLiteral("xmllint"),
                      {"--noout", "--schema", QStringLiteral(SCHEMAS_FOLDER "/xliff-core-1.2-strict.xsd"), name});
}

std::string LngtoolTest::EditorSaved(const std::string& name, const Items& items) const
{
    XMLLanguages document;
    const std::string path = PathOf(name);
    EXPECT_TRUE(document.CreateNew(path));
    for (const auto& [id, text] : items)
        document.PutItem(id, text);
    document.SortById();
    EXPECT_TRUE(document.Save());
    return path;
}
