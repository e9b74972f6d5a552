/*
 * Checks the traffic counters of single clients, the manager that hands them out by id and adds
 * them up, and the traffic estimate for a message body. The manager is reached through
 * GetInstance, so its clients and counts carry over between tests in one process. Tests that check
 * its totals therefore call Reset first, and each manager test uses ids of its own.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "download/InetStatsManager.h"
#include "download/TrafficEstimate.h"

TEST(ClientInetStats, CountsAndResets)
{
    ClientInetStats stats(L"Tiles");
    stats.IncDownloadedCounter(2.5);
    stats.IncDownloadedCounter(1.0);
    stats.IncUploadedCounter(0.25);
    stats.OnConnectionOpened();
    stats.OnConnectionOpened();
    stats.OnConnectionClosed();
    EXPECT_DOUBLE_EQ(stats.GetDownloadedKb(), 3.5);
    EXPECT_DOUBLE_EQ(stats.GetUploadedKb(), 0.25);
    EXPECT_EQ(stats.GetConnectionsCount(), 1);
    EXPECT_EQ(stats.GetClientId(), L"Tiles");
    stats.Reset();
    EXPECT_DOUBLE_EQ(stats.GetDownloadedKb(), 0.0);
    EXPECT_DOUBLE_EQ(stats.GetUploadedKb(), 0.0);
    EXPECT_EQ(stats.GetConnectionsCount(), 0);
}

TEST(ClientInetStats, ToStringShowsOneDecimal)
{
    ClientInetStats stats(L"Updater");
    // 1.25 is exact in binary and lies halfway between two decimals; the expected 1.2 pins
    // rounding to the even digit.
    stats.IncUploadedCounter(1.25);
    // 3562 is the estimated traffic for a body of 3000 in the table below; divided by 1024 it is
    // about 3.479, shown as 3.5.
    stats.IncDownloadedCounter(3562.0 / 1024.0);
    EXPECT_EQ(stats.ToString(), L"Updater send: 1.2 rcvd: 3.5");
    EXPECT_EQ(ClientInetStats::GetAnonymousId(), L"Anonymous");
}

TEST(InetStatsManager, SameIdGivesSameClientCountedOnce)
{
    InetStatsManager& manager = InetStatsManager::GetInstance();
    manager.Reset();
    const boost::shared_ptr<ClientInetStats> first = manager.GetClientStats(L"StatsSame");
    const boost::shared_ptr<ClientInetStats> second = manager.GetClientStats(L"StatsSame");
    EXPECT_EQ(first.get(), second.get());
    first->OnConnectionOpened();
    EXPECT_EQ(manager.GetTotalConnectionsCount(), 1);
    // Brings the shared connection count back down for whichever test runs next.
    first->OnConnectionClosed();
}

TEST(InetStatsManager, TotalsAndSummaryInIdOrder)
{
    InetStatsManager& manager = InetStatsManager::GetInstance();
    manager.Reset();
    // Zeta is asked for before Alpha, so the order check below cannot pass through order of
    // creation.
    manager.GetClientStats(L"Zeta")->IncDownloadedCounter(2.0);
    manager.GetClientStats(L"Alpha")->IncDownloadedCounter(1.0);
    manager.GetClientStats(L"Alpha")->IncUploadedCounter(0.5);
    EXPECT_DOUBLE_EQ(manager.GetTotalDownloadedKb(), 3.0);
    EXPECT_DOUBLE_EQ(manager.GetTotalUploadedKb(), 0.5);
    const std::wstring summary = manager.GetInstantSummary();
    const std::size_t alpha = summary.find(L"Alpha send: 0.5 rcvd: 1.0; ");
    const std::size_t zeta = summary.find(L"Zeta send: 0.0 rcvd: 2.0; ");
    ASSERT_NE(alpha, std::wstring::npos) << summary;
    ASSERT_NE(zeta, std::wstring::npos) << summary;
    EXPECT_LT(alpha, zeta);
    manager.Reset();
    EXPECT_DOUBLE_EQ(manager.GetTotalDownloadedKb(), 0.0);
}

TEST(InetStatsManager, FirstUseFromManyThreadsGivesOneClient)
{
    std::vector<std::thread> threads;
    // Sized before the threads start; each thread writes only its own slot, so the vector needs no
    // lock.
    std::vector<ClientInetStats*> seen(6, nullptr);
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([i, &seen] {
            // Keeps a raw pointer after the temporary shared_ptr is gone, so the manager has to
            // hold the client itself.
            seen[i] = InetStatsManager::GetInstance().GetClientStats(L"Racing").get();
            for (int k = 0; k < 1000; ++k)
                seen[i]->IncDownloadedCounter(1.0);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (ClientInetStats* client : seen)
        EXPECT_EQ(client, seen[0]);
    // 6 threads times 1000 steps of 1.0, exact in a double; a lost update would give less.
    EXPECT_DOUBLE_EQ(seen[0]->GetDownloadedKb(), 6000.0);
}

TEST(TrafficEstimate, PacketsAndHeaders)
{
    struct Row
    {
        std::int64_t body;
        std::int64_t traffic;
    };
    // The nonzero rows follow body + 54 for each full 1500 + 454: 1499 has no full 1500 and gives
    // 1953, 1500 has one and gives 2008. The last body does not fit in 32 bits.
    const Row rows[] = {
        {0, 0},
        {1, 455},
        {1499, 1953},
        {1500, 2008},
        {3000, 3562},
        {16777216, 16777216 + 11184 * 54 + 454},
        {3000000000LL, 3000000000LL + 2000000 * 54 + 454},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EstimateTraffic(row.body), row.traffic) << row.body;
}
