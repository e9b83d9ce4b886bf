#include <QApplication>

#include "parlendoapp.h"

namespace {
CParlendoApp theApp;
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    theApp.InitInstance();
    return 0;
}
