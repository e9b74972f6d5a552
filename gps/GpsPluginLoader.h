#pragma once

#include <string>

class GpsDevice;

// The process-wide GPS device (a GpsPluginWrapper, made on first use and destroyed at process
// exit) and its plug-in.
class GpsPluginLoader
{
public:
    static GpsDevice* GetDevice();
    // The device with the plug-in bound; null when the plug-in cannot be bound.
    static GpsDevice* Load(const std::wstring& path);
    // Disconnects and unloads; true when no plug-in is loaded afterwards.
    static bool Unload();
    static bool IsLoaded();

    GpsPluginLoader() = delete;
};
