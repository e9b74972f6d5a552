/*
 * Gives callers an updater that does nothing: queries answer false or zero, actions return at
 * once, and both callbacks are dropped, so neither is ever called. Only the parameters given to
 * the second constructor are kept.
 */
#include "external/update/Updater.h"

// Placeholder until the library lands: nothing is offered, nothing is ready.
struct Updater::Impl
{
};

Updater::Updater() = default;
Updater::Updater(const UpdaterParams& params) : m_params(params) {}
Updater::~Updater() = default;

void Updater::SetDownloadCallback(DownloadCallback) {}
void Updater::SetEventCallback(EventCallback) {}
bool Updater::IsReadyToInstallUpdates() { return false; }
bool Updater::InstallUpdates() { return false; }
void Updater::CleanUp() {}
void Updater::AsyncCheckUpdates() {}
bool Updater::IsUpdateAvailable() { return false; }
// The argument is left as the caller passed it.
bool Updater::GetUpdateDesc(UpdateDesc&) { return false; }
int Updater::GetUpdateFilesCount() { return 0; }
void Updater::AsyncDownloadUpdates() {}
bool Updater::CopyUpdateInfo() { return false; }
