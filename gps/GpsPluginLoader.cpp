/*
 * Gives every caller the same GpsPluginWrapper behind the GpsDevice interface; the four functions
 * all go through Wrapper(), so a plug-in loaded by one caller serves the others.
 */
#include "gps/GpsPluginLoader.h"

#include "core/Singleton.h"
#include "gps/GpsPluginWrapper.h"

namespace {

GpsPluginWrapper& Wrapper()
{
    return Singleton<GpsPluginWrapper>::Instance();
}

}  // namespace

GpsDevice* GpsPluginLoader::GetDevice()
{
    return &Wrapper();
}

GpsDevice* GpsPluginLoader::Load(const std::wstring& path)
{
    GpsPluginWrapper& wrapper = Wrapper();
    return wrapper.Load(path) ? &wrapper : nullptr;
}

bool GpsPluginLoader::Unload()
{
    return Wrapper().Unload();
}

bool GpsPluginLoader::IsLoaded()
{
    return Wrapper().IsLoaded();
}
