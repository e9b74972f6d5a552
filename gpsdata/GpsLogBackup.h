#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

#include "gpsdata/GpsPoint.h"

// The fix log's backup file: one 40-byte GpsPointRecord per fix from offset 0, in arrival order.
// The file is grown ahead of the records in steps of 20000 bytes of zeros, so the records end
// at the first one that is not plausible (GpsPoint::IsDataValid): a zero record has no time.
//
// Opening takes an exclusive lock on the file, so a second process (or a second log of this
// one) runs without a backup instead of writing over the first; it counts the plausible records
// already there, and new records go after them. Not locked for threads: the fix log guards it.
class GpsLogBackup
{
public:
    static constexpr long long GROW_STEP = 20000;
    static constexpr long long GROW_MARGIN = 4000;
    static constexpr int FLUSH_EVERY = 22;

    explicit GpsLogBackup(const std::wstring& path);
    // Flushes and closes.
    ~GpsLogBackup();
    GpsLogBackup(const GpsLogBackup&) = delete;
    GpsLogBackup& operator=(const GpsLogBackup&) = delete;

    // False when the file could not be opened or locked.
    bool IsOpen() const { return m_fd >= 0; }
    // The records in the file that count.
    size_t GetCount() const { return m_count; }
    long long GetLength() const { return m_length; }

    // Writes the point as the next record (a point that is not plausible is refused), growing
    // the file first when fewer than GROW_MARGIN bytes are left; every FLUSH_EVERY-th record
    // flushes. False when the record could not be written: it is not counted, and the next
    // one takes its place.
    bool Append(const GpsPoint& point);
    // Flushes to disk. False when not open, when the flush fails, or when a record could not be
    // written since the file and the log last agreed (open, Cut, ReadAll).
    bool Flush();
    // Length 0, no records.
    bool Cut();
    // All plausible records from the start, counted; the points are those not lying at exactly
    // (0, 0). New records then go after all counted ones. False on a read error.
    bool ReadAll(GpsPoints& points);

    // Scans whole records: appends to points (when given) those not at (0, 0), adds every
    // plausible one to count, and sets stopped at the first that is not plausible.
    static void Scan(const unsigned char* bytes, size_t size, GpsPoints* points, size_t& count,
                     bool& stopped);

private:
    bool ReadRecords(GpsPoints* points, size_t& count);
    bool Grow();
    void Restat();

    int m_fd = -1;
    size_t m_count = 0;
    long long m_length = 0;
    int m_sinceFlush = 0;
    bool m_writeFailed = false;
};
