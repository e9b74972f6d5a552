/*
 * Makes the command modules lazily inside one process-wide object and wires them to each other.
 * The file commands, their two windows and the filter window are made together in GetTracksFileUI,
 * so a getter that needs one of them calls that first. The null checks take no lock, so calls must
 * not overlap between threads.
 */
#include "app/shell/shared/AppServices.h"

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/files/FileCommandsWindow.h"
#include "app/document/files/OpenQueueWindow.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/NamerImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/filters/FilterCommandsWindow.h"
#include "app/filters/FilterUI.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "core/MonotonicClock.h"
#include "core/Singleton.h"

// The filter commands wait for the background work when they go, so that work must outlive
// these services: made first, it is destroyed after them at exit.
AppServices::AppServices()
{
    BackgroundWork::Instance();
}

AppServices::~AppServices()
{
    // The order is explicit because the members' reverse declaration order would destroy the
    // filter window first. The file commands hold its raw pointer in their open check and the
    // filter commands got it through SetUi, so both go before it.
    m_tracksFileUI.reset();
    m_filterUI.reset();
    m_filterWindow.reset();
}

AppServices& AppServices::Instance()
{
    return Singleton<AppServices>::Instance();
}

TracksFileUI& AppServices::GetTracksFileUI()
{
    AppServices& services = Instance();
    // This one test stands for all four objects made below; they are set together or not at all in
    // normal use.
    if (!services.m_tracksFileUI) {
        services.m_fileWindow = std::make_unique<FileCommandsWindow>();
        services.m_queueWindow = std::make_unique<OpenQueueWindow>();
        services.m_tracksFileUI =
            std::make_unique<TracksFileUI>(*services.m_fileWindow, *services.m_queueWindow);
        services.m_filterWindow = std::make_unique<FilterCommandsWindow>(*services.m_tracksFileUI);
        // The lambda keeps a plain pointer to the filter window, so that window must exist before
        // the check is set.
        services.m_tracksFileUI->SetOpenCheck(
            [window = services.m_filterWindow.get()](const TrackOpenTask& task, bool& changed) {
                return CheckLoadedTimes(*task.GetDataSet(), task.GetModificationTime(), *window,
                                        changed);
            });
    }
    return *services.m_tracksFileUI;
}

FilterUI& AppServices::GetFilterUI()
{
    AppServices& services = Instance();
    if (!services.m_filterUI)
        services.m_filterUI = std::make_unique<FilterUI>(
            TrackTreeHolder::Instance(), TracksStateHolderImpl::Instance().GetTracksState(),
            GEventManagerImpl::Instance(), MonotonicClock::System());
    // Called for its side effect: it makes the filter window that the next line hands over. Later
    // calls pass the same pointer again.
    GetTracksFileUI();
    services.m_filterUI->SetUi(services.m_filterWindow.get());
    return *services.m_filterUI;
}

boost::shared_ptr<FilterReasonTable> AppServices::GetFilterReasons()
{
    return GetFilterUI().GetReasonTable();
}

NamerImpl& AppServices::GetNamer()
{
    AppServices& services = Instance();
    if (!services.m_namer)
        services.m_namer = CreateNamer();
    return *services.m_namer;
}

RestructureUiI& AppServices::GetRestructureUi()
{
    // The file window is null until the file commands have been made, so they are made before it
    // is dereferenced.
    GetTracksFileUI();
    return *Instance().m_fileWindow;
}
