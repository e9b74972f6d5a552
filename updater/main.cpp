#include <QApplication>

#include "BrvVersion.h"
#include "core/VersionRecord.h"
#include "updater/UpdateSession.h"
#include "updater/UpdaterApp.h"

BRV_VERSION_RECORD_TEXT(BRV_VERSION ".0");

// Takes no arguments: everything it needs is in "Update.xml" beside it.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    UpdaterApp::Run(UpdaterApp::GetUpdaterFolder(), UpdateSession::CALLER_WAIT_MS);
    return 0;
}
