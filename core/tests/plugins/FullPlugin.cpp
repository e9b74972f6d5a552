// A plug-in with both entry points, built for the plug-in loader tests.
#include "core/PluginLoader.h"

namespace {

int g_instance = 42;

const PluginInfo g_info = {
    {L"Full test plug-in", L"second", L"third", L"fourth", L"fifth", L"sixth", nullptr}, {7, 8, 9}};

}  // namespace

extern "C" __attribute__((visibility("default"))) void* TnvPluginInstance()
{
    return &g_instance;
}

extern "C" __attribute__((visibility("default"))) const PluginInfo* TnvPluginInfo()
{
    return &g_info;
}
