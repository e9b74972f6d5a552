#include "app/shell/AppServices.h"

#include "app/document/FileCommandsWindow.h"
#include "app/document/OpenQueueWindow.h"
#include "app/document/TracksFileUI.h"
#include "core/Singleton.h"

AppServices::AppServices()
    : m_fileWindow(std::make_unique<FileCommandsWindow>()),
      m_queueWindow(std::make_unique<OpenQueueWindow>()),
      m_tracksFileUI(std::make_unique<TracksFileUI>(*m_fileWindow, *m_queueWindow))
{}

AppServices::~AppServices()
{
    m_tracksFileUI.reset();
}

AppServices& AppServices::Instance()
{
    return Singleton<AppServices>::Instance();
}
