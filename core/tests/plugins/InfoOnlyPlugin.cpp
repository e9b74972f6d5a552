// A plug-in that describes itself but lacks the instance entry point.
#include "core/PluginLoader.h"

namespace {

const PluginInfo g_info = {{L"Info-only test plug-in", L"", L"", L"", L"", L"", L""}, {1, 2, 3}};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PluginInfo* TnvPluginInfo()
{
    return &g_info;
}
