/*
 * Appends fixes as fixed-size records to a locked file and reads them back, with m_count deciding
 * where the next record goes. The constructor locks the file and lets ReadRecords count, through
 * Scan, what is already there; Append then writes behind those records, after Grow has extended
 * the file with zeros where room is short. m_length mirrors the file size, so that an append needs
 * no fstat; Restat reads it again after a failure. A failed write makes Flush return false until
 * Cut or a successful ReadAll clears m_writeFailed.
 */
#include "gpsdata/GpsLogBackup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "core/FileDescriptor.h"
#include "core/GeoPosition.h"
#include "core/String.h"
#include "gpsdata/GpsPointRecord.h"

namespace {

// Records read at a time.
const size_t READ_RECORDS = 1024;

size_t RecordEnd(size_t count)
{
    return count * GpsPointRecord::SIZE;
}

}  // namespace

GpsLogBackup::GpsLogBackup(const std::wstring& path)
{
    const int fd = ::open(String::WideToUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. m_fd then stays -1, and
    // Append, Flush, Cut and ReadAll return false.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    Restat();
    size_t count = 0;
    if (ReadRecords(nullptr, count))
        m_count = count;
    else
        m_writeFailed = true;  // what lies there is unknown: new records may overwrite some
}

GpsLogBackup::~GpsLogBackup()
{
    if (m_fd < 0)
        return;
    ::fdatasync(m_fd);
    ::close(m_fd);
}

void GpsLogBackup::Scan(const unsigned char* bytes, size_t size, GpsPoints* points, size_t& count,
                        bool& stopped)
{
    // An incomplete record at the end is not decoded: of 100 bytes, the records at 0 and 40 are
    // read and the last 20 bytes are left.
    for (size_t at = 0; at + GpsPointRecord::SIZE <= size; at += GpsPointRecord::SIZE) {
        const GpsPoint point = GpsPointRecord::Decode(bytes + at);
        if (!point.IsDataValid()) {
            stopped = true;
            return;
        }
        // Points at (0, 0) count although they are not handed out: the count gives the file offset
        // of the next record, so leaving one out would let Append overwrite the last record.
        ++count;
        if (points && !IsNoFixPosition(point.latitude, point.longitude))
            points->push_back(point);
    }
}

// Reads the records up to the first implausible one. Bytes after that can never be resumed;
// when any of them is not zero, the file is cut there, so that writing over the stop record
// cannot bring an older record back into the log.
bool GpsLogBackup::ReadRecords(GpsPoints* points, size_t& count)
{
    // The buffer holds whole records (1024 * 40 = 40960 bytes), so no record is split between two
    // reads.
    std::vector<unsigned char> buffer(READ_RECORDS * GpsPointRecord::SIZE);
    bool stopped = false;
    bool dirtyTail = false;
    off_t offset = 0;
    for (;;) {
        const long long filled = ::ReadAll(m_fd, buffer.data(), buffer.size(), offset);
        if (filled < 0)
            return false;
        const size_t size = static_cast<size_t>(filled);
        if (!stopped)
            Scan(buffer.data(), size, points, count, stopped);
        const size_t stop = RecordEnd(count), start = static_cast<size_t>(offset);
        // The tail starts right behind the counted records: with 3 of them in the first block it
        // starts at byte 120. In blocks after the stop it is the whole block, and before any stop
        // it is empty.
        const size_t tailFrom = !stopped ? size : stop > start ? stop - start : 0;
        for (size_t i = tailFrom; i < size && !dirtyTail; ++i)
            dirtyTail = buffer[i] != 0;
        if (size < buffer.size() || dirtyTail)
            break;
        offset += static_cast<off_t>(size);
    }
    if (dirtyTail) {
        if (::ftruncate(m_fd, static_cast<off_t>(RecordEnd(count))) == 0)
            m_length = static_cast<long long>(RecordEnd(count));
    }
    return true;
}

bool GpsLogBackup::Append(const GpsPoint& point)
{
    if (m_fd < 0 || !point.IsDataValid())
        return false;
    // The position comes from the count, not from the file size, which runs ahead. An empty file
    // grows to 20000 bytes at the first record and to 40000 once 401 records (16040 bytes) leave
    // only 3960.
    const long long end = static_cast<long long>(m_count) * GpsPointRecord::SIZE;
    if (m_length - end < GROW_MARGIN)
        Grow();  // a failed growth still leaves room for the record, or the write fails too
    unsigned char record[GpsPointRecord::SIZE];
    GpsPointRecord::Encode(point, record);
    if (!WriteAll(m_fd, record, sizeof record, end)) {
        m_writeFailed = true;
        // A partly written record may have changed the file size. m_count stays, so the next
        // record goes to the same offset.
        Restat();
        return false;
    }
    ++m_count;
    // This applies when Grow failed and the write itself lengthened the file.
    if (end + static_cast<long long>(sizeof record) > m_length)
        m_length = end + static_cast<long long>(sizeof record);
    if (++m_sinceFlush >= FLUSH_EVERY) {
        m_sinceFlush = 0;
        ::fdatasync(m_fd);
    }
    return true;
}

bool GpsLogBackup::Grow()
{
    if (::ftruncate(m_fd, static_cast<off_t>(m_length + GROW_STEP)) != 0) {
        Restat();
        return false;
    }
    m_length += GROW_STEP;
    return true;
}

bool GpsLogBackup::Flush()
{
    if (m_fd < 0)
        return false;
    m_sinceFlush = 0;
    return ::fdatasync(m_fd) == 0 && !m_writeFailed;
}

bool GpsLogBackup::Cut()
{
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
        return false;
    m_count = 0;
    m_length = 0;
    m_sinceFlush = 0;
    m_writeFailed = false;
    return true;
}

bool GpsLogBackup::ReadAll(GpsPoints& points)
{
    if (m_fd < 0)
        return false;
    size_t count = 0;
    // Reading into a local list leaves the caller's points and m_count as they were when the read
    // fails.
    GpsPoints read;
    if (!ReadRecords(&read, count))
        return false;
    points.swap(read);
    m_count = count;
    m_writeFailed = false;
    return true;
}

void GpsLogBackup::Restat()
{
    struct stat status;
    if (::fstat(m_fd, &status) == 0)
        m_length = status.st_size;
}
