/*
 * Keeps the traffic totals and the open connection count of one client under a single mutex.
 * Downloads add kilobytes and report connections opening and closing, while readers take single
 * figures or the combined text.
 */
#include "download/ClientInetStats.h"

#include <utility>

#include "core/String.h"

ClientInetStats::ClientInetStats(std::wstring id) : m_clientId(std::move(id)) {}

void ClientInetStats::Reset()
{
    // One lock covers all three fields, so ToString cannot pair an old upload figure with a zeroed
    // download figure.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploadedKb = 0.0;
    m_downloadedKb = 0.0;
    m_connections = 0;
}

double ClientInetStats::GetDownloadedKb() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_downloadedKb;
}

double ClientInetStats::GetUploadedKb() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uploadedKb;
}

int ClientInetStats::GetConnectionsCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

std::wstring ClientInetStats::GetClientId() const
{
    // Needs no lock: the id is const and set in the constructor.
    return m_clientId;
}

void ClientInetStats::IncDownloadedCounter(double kb)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downloadedKb += kb;
}

void ClientInetStats::IncUploadedCounter(double kb)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploadedKb += kb;
}

void ClientInetStats::OnConnectionOpened()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_connections;
}

void ClientInetStats::OnConnectionClosed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Must pair with an earlier OnConnectionOpened, as the count has no lower bound.
    --m_connections;
}

std::wstring ClientInetStats::ToString() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reads the fields directly, because the getters would lock the non-recursive mutex a second
    // time.
    return m_clientId + L" send: " + String::Ftoa(m_uploadedKb, 1) + L" rcvd: " +
           String::Ftoa(m_downloadedKb, 1);
}

std::wstring ClientInetStats::GetAnonymousId()
{
    return L"Anonymous";
}
