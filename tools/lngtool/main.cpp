// lngtool: statistics, checks, the canonical form and XLIFF/PO exchange for
// language files, on the editor's own file code.
#include <QCoreApplication>

#include "commandrunner.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lngtool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LNGTOOL_VERSION));
    return RunCommandLine(QCoreApplication::arguments());
}
