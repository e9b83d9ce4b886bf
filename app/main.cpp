#include <QApplication>

#include "parlendoapp.h"

namespace {
CParlendoApp theApp;
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PARLENDO_APP_ID));
    theApp.InitInstance();
    return 0;
}
