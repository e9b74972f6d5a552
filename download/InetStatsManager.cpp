/*
 * Keeps one traffic client per id and computes the totals by walking the map under the registry's
 * mutex. The totals share one template that is handed the getter to add up.
 */
#include "download/InetStatsManager.h"

#include "core/Singleton.h"

InetStatsManager& InetStatsManager::GetInstance()
{
    return Singleton<InetStatsManager>::Instance();
}

boost::shared_ptr<ClientInetStats> InetStatsManager::GetClientStats(const std::wstring& id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown id gets an empty pointer here, filled just below under the same lock, so two
    // threads asking at once receive the same client.
    boost::shared_ptr<ClientInetStats>& client = m_clients[id];
    if (!client)
        client.reset(new ClientInetStats(id));
    return client;
}

template <class Value>
Value InetStatsManager::Sum(Value (ClientInetStats::*counter)() const) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Value total = 0;
    for (const auto& entry : m_clients)
        total += (entry.second.get()->*counter)();
    return total;
}

double InetStatsManager::GetTotalDownloadedKb() const
{
    return Sum(&ClientInetStats::GetDownloadedKb);
}

double InetStatsManager::GetTotalUploadedKb() const
{
    return Sum(&ClientInetStats::GetUploadedKb);
}

int InetStatsManager::GetTotalConnectionsCount() const
{
    return Sum(&ClientInetStats::GetConnectionsCount);
}

std::wstring InetStatsManager::GetInstantSummary() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::wstring summary;
    for (const auto& entry : m_clients)
        summary += entry.second->ToString() + L"; ";
    return summary;
}

void InetStatsManager::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The clients stay in the map, so pointers handed out earlier remain valid and are still
    // counted.
    for (const auto& entry : m_clients)
        entry.second->Reset();
}
