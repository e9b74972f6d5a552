#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "core/TnvException.h"

// A process-wide object of type T, created on first use and destroyed at process exit (in
// reverse order of creation, through the runtime's exit list). A use after destruction throws
// "Dead reference detected." once; the use after that creates a fresh instance.
//
// Creation is locked, so a first use from several threads makes exactly one instance.
template <class T>
class Singleton
{
public:
    static T& Instance()
    {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance)
            return *instance;
        return Create();
    }

    Singleton() = delete;

private:
    static T& Create()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        T* instance = s_instance.load(std::memory_order_relaxed);
        if (instance)
            return *instance;
        if (s_destroyed) {
            s_destroyed = false;
            throw new TnvException(L"Dead reference detected.", L"Singleton", 232, nullptr);
        }
        instance = new T();
        s_instance.store(instance, std::memory_order_release);
        std::atexit(&Singleton::Destroy);
        return *instance;
    }

    static void Destroy()
    {
        T* instance = s_instance.exchange(nullptr, std::memory_order_acq_rel);
        delete instance;
        std::lock_guard<std::mutex> lock(s_mutex);
        s_destroyed = true;
    }

    // Exposed to tests, which cannot end the process to see the exit-time destruction.
    friend struct SingletonTestAccess;

    static std::atomic<T*> s_instance;
    static bool s_destroyed;
    static std::mutex s_mutex;
};

template <class T>
std::atomic<T*> Singleton<T>::s_instance{nullptr};
template <class T>
bool Singleton<T>::s_destroyed = false;
template <class T>
std::mutex Singleton<T>::s_mutex;
