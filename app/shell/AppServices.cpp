/*
 * Holds the process-wide command modules and makes them on first request. The getters go through
 * the one instance, fill an empty slot and return a reference to what it holds, so callers own
 * nothing. The file commands are built together with their two windows, which is why code that
 * needs the file window asks for the file commands first.
 */
#include "app/shell/AppServices.h"

#include "app/document/FileCommandsWindow.h"
#include "app/document/GEventManagerImpl.h"
#include "app/document/NamerImpl.h"
#include "app/document/OpenQueueWindow.h"
#include "app/document/TrackTreeHolder.h"
#include "app/document/TracksFileUI.h"
#include "app/document/TracksStateHolderImpl.h"
#include "app/filters/FilterUI.h"
#include "core/MonotonicClock.h"
#include "core/Singleton.h"

AppServices::AppServices() = default;

AppServices::~AppServices()
{
    // TracksFileUI was given references to both windows, so it goes before the members that own
    // them.
    m_tracksFileUI.reset();
    m_filterUI.reset();
}

AppServices& AppServices::Instance()
{
    return Singleton<AppServices>::Instance();
}

TracksFileUI& AppServices::GetTracksFileUI()
{
    AppServices& services = Instance();
    if (!services.m_tracksFileUI) {
        // The windows are stored first, since TracksFileUI takes them by reference.
        services.m_fileWindow = std::make_unique<FileCommandsWindow>();
        services.m_queueWindow = std::make_unique<OpenQueueWindow>();
        services.m_tracksFileUI =
            std::make_unique<TracksFileUI>(*services.m_fileWindow, *services.m_queueWindow);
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
    // Called for its effect: it makes m_fileWindow, which is null until then.
    GetTracksFileUI();
    return *Instance().m_fileWindow;
}
