#pragma once

// The entry points of a GPS device plug-in: a shared library that talks to the receiver and
// hands its raw NMEA bytes back through a callback. The wrapper binds all seven by name and
// refuses a plug-in that lacks any of them; it never calls "TnvPluginInfo".
//
// The plug-in may call the callbacks on any thread of its own, but never after GpsDisconnect
// has returned, whatever GpsDisconnect returns: a call in progress ends before it returns. The
// wrapper relies on that to unload the plug-in after disconnecting.

#define GPS_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

struct PluginInfo;

extern "C" {
// Raw bytes as they arrive from the receiver.
typedef void (*GpsDataCallback)(const char* bytes, int length);
// 0 to 3: the connection failed or broke; 6: a condition of the plug-in's own; others are
// ignored. The result is ignored.
typedef int (*GpsErrorCallback)(int code);
}

GPS_PLUGIN_EXPORT void GpsSetEventCallback(GpsDataCallback callback);
GPS_PLUGIN_EXPORT void GpsSetErrorCallback(GpsErrorCallback callback);
// A text naming the device; may be null.
GPS_PLUGIN_EXPORT const wchar_t* GpsGetDeviceStr();
// True when the device is now connected to the port the text names.
GPS_PLUGIN_EXPORT bool GpsConnect(const wchar_t* port);
GPS_PLUGIN_EXPORT bool GpsDisconnect();
GPS_PLUGIN_EXPORT bool GpsIsConnected();
GPS_PLUGIN_EXPORT const PluginInfo* TnvPluginInfo();

namespace GpsPluginApi {

typedef void (*SetEventCallbackFunc)(GpsDataCallback);
typedef void (*SetErrorCallbackFunc)(GpsErrorCallback);
typedef const wchar_t* (*GetDeviceStrFunc)();
typedef bool (*ConnectFunc)(const wchar_t*);
typedef bool (*DisconnectFunc)();
typedef bool (*IsConnectedFunc)();

// In the order the wrapper resolves them.
constexpr const char* ENTRY_POINTS[] = {
    "GpsSetEventCallback", "GpsSetErrorCallback", "GpsGetDeviceStr", "GpsConnect",
    "GpsDisconnect",       "GpsIsConnected",      "TnvPluginInfo"};

}  // namespace GpsPluginApi
