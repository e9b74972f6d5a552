#pragma once

#include <map>
#include <mutex>
#include <string>

#include <boost/shared_ptr.hpp>

#include "download/ClientInetStats.h"

template <class T>
class Singleton;

// The process-wide registry of traffic clients by id. Clients are created on first request and
// never removed; Reset only zeroes them. Totals and the summary hold the registry's mutex and
// take each client's mutex in turn (registry first, then client).
class InetStatsManager
{
public:
    // Created on first use (safely from several threads at once), destroyed at process exit;
    // a use after destruction throws the singleton's dead-reference error.
    static InetStatsManager& GetInstance();

    // The client of that id, created with zero counters when absent.
    boost::shared_ptr<ClientInetStats> GetClientStats(const std::wstring& id);

    double GetTotalDownloadedKb() const;
    double GetTotalUploadedKb() const;
    int GetTotalConnectionsCount() const;
    // Each client's ToString followed by "; ", in id order.
    std::wstring GetInstantSummary() const;
    void Reset();

private:
    friend class Singleton<InetStatsManager>;
    InetStatsManager() = default;
    // The sum of one counter over all clients, each read under its own mutex.
    template <class Value>
    Value Sum(Value (ClientInetStats::*counter)() const) const;

    std::map<std::wstring, boost::shared_ptr<ClientInetStats>> m_clients;
    mutable std::mutex m_mutex;
};
