#pragma once

#include <string>

#include "core/Library.h"

#define FAKE_GPS_EXPORT extern "C" __attribute__((visibility("default")))

// The test side of the fake GPS plug-in (FakeGpsPlugin.cpp): its own handle on the module, so
// the module stays loaded while the test drives it, and the plug-in's control entry points.
class FakeGpsControl
{
public:
    // Entry points whose calls the plug-in counts, by the index Calls takes.
    enum Entry
    {
        SET_EVENT_CALLBACK = 0,
        SET_ERROR_CALLBACK = 1,
        GET_DEVICE_STR = 2,
        CONNECT = 3,
        DISCONNECT = 4,
        IS_CONNECTED = 5,
        ENTRY_COUNT = 6
    };

    explicit FakeGpsControl(const std::wstring& path) : m_library(path)
    {
        m_send = Resolve<void (*)(const char*, int)>("FakeGpsSend");
        m_sendError = Resolve<void (*)(int)>("FakeGpsSendError");
        m_repeat = Resolve<void (*)(const char*, int, int)>("FakeGpsRepeat");
        m_awaitDelivered = Resolve<bool (*)()>("FakeGpsAwaitDelivered");
        m_setResults = Resolve<void (*)(bool, bool)>("FakeGpsSetResults");
        m_calls = Resolve<int (*)(int)>("FakeGpsCalls");
        m_reset = Resolve<void (*)()>("FakeGpsReset");
        m_reset();
    }
    ~FakeGpsControl()
    {
        m_reset();
        m_library.Unload();
    }
    FakeGpsControl(const FakeGpsControl&) = delete;
    FakeGpsControl& operator=(const FakeGpsControl&) = delete;

    // Queued bytes and errors go out in order, one callback each.
    void Send(const std::string& bytes) { m_send(bytes.data(), static_cast<int>(bytes.size())); }
    void SendError(int code) { m_sendError(code); }
    // Once the queue is empty, the bytes go out again and again in chunks of the given size.
    void Repeat(const std::string& bytes, int chunk)
    {
        m_repeat(bytes.data(), static_cast<int>(bytes.size()), chunk);
    }
    // Until everything queued went out and its callback returned.
    bool AwaitDelivered() { return m_awaitDelivered(); }
    void SetResults(bool connect, bool disconnect) { m_setResults(connect, disconnect); }
    int Calls(Entry entry) { return m_calls(entry); }

private:
    template <class F>
    F Resolve(const char* name)
    {
        return reinterpret_cast<F>(m_library.Resolve(name));
    }

    Library m_library;
    void (*m_send)(const char*, int);
    void (*m_sendError)(int);
    void (*m_repeat)(const char*, int, int);
    bool (*m_awaitDelivered)();
    void (*m_setResults)(bool, bool);
    int (*m_calls)(int);
    void (*m_reset)();
};
