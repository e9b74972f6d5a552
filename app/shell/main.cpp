#include <clocale>
#include <string>
#include <vector>

#include <QApplication>

#include "BrvVersion.h"
#include "app/shell/startup/MainApp.h"
#include "app/shell/startup/ProgramIcon.h"
#include "app/shell/startup/StartOptions.h"
#include "core/VersionRecord.h"

BRV_VERSION_RECORD_TEXT(BRV_VERSION ".0");

int main(int argc, char** argv)
{
    // --help, --version and a refused option end here, before anything needs a display.
    const StartOptions options(std::vector<std::string>(argv, argv + argc));
    if (options.GetAction() != StartOptions::RUN)
        return options.Print(stdout, stderr);
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Brenvolt"));
    QApplication::setApplicationVersion(QStringLiteral(BRV_VERSION));
    // The desktop entry's name: the desktop finds the program's icon and entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRV_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    MainApp app;
    if (!app.InitInstance())
        return app.GetExitCode();
    return app.Run();
}
