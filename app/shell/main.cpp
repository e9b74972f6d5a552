#include <clocale>

#include <QApplication>

#include "app/shell/startup/MainApp.h"
#include "core/VersionRecord.h"

BRV_VERSION_RECORD(1, 12, 125, 0);

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Brenvolt"));
    MainApp app;
    if (!app.InitInstance())
        return app.GetExitCode();
    return app.Run();
}
