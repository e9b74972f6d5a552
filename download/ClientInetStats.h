#pragma once

#include <mutex>
#include <string>

// Traffic counters of one client of the download library (the map tiles, the updater, ...).
// Shared through boost::shared_ptr; every operation takes the client's own mutex, so counters
// may be changed from any downloading thread and each read or change is atomic as a whole.
class ClientInetStats
{
public:
    explicit ClientInetStats(std::wstring id);

    // Zeroes uploaded, downloaded and the open connections.
    void Reset();

    double GetDownloadedKb() const;
    double GetUploadedKb() const;
    int GetConnectionsCount() const;
    std::wstring GetClientId() const;

    void IncDownloadedCounter(double kb);
    void IncUploadedCounter(double kb);
    void OnConnectionOpened();
    void OnConnectionClosed();

    // id + " send: " + uploaded + " rcvd: " + downloaded, kilobytes with one decimal.
    std::wstring ToString() const;

    // The client of downloads made without statistics of their own.
    static std::wstring GetAnonymousId();

private:
    mutable std::mutex m_mutex;
    const std::wstring m_clientId;
    double m_uploadedKb = 0.0;
    double m_downloadedKb = 0.0;
    int m_connections = 0;
};
