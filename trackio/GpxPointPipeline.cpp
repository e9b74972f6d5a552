#include "trackio/GpxPointPipeline.h"

#include <sched.h>
#include <sys/mman.h>

#include <algorithm>

#include "trackbase/TrackData.h"
#include "trackio/GpxPointReader.h"
#include "trackio/GpxPointText.h"

namespace {

// Large enough to keep the locking rare, small enough to keep the texts in flight small.
const size_t BATCH_POINTS = 1024;
const size_t MAX_WORKERS = 8;
const size_t TYPICAL_POINT_TEXT = 256;
// From this many points on, a segment is taken to run on as it ran so far.
const size_t LARGE_SEGMENT = 4 * BATCH_POINTS;

// Large point vectors are filled in one go right after their allocation; huge pages spare
// the thousands of page faults that filling them would cost otherwise.
void PreferHugePages(std::vector<TrackPoint>& points)
{
    const size_t hugePage = 2 << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(points.data());
    const uintptr_t end = begin + points.capacity() * sizeof(TrackPoint);
    const uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    if (end > first + hugePage)
        ::madvise(reinterpret_cast<void*>(first), (end - first) & ~(hugePage - 1), MADV_HUGEPAGE);
}

// The CPUs this process may run on (taskset, containers), not those the machine has: more
// workers than that only take turns on them.
size_t WorkerCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    size_t cpus = 0;
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        cpus = static_cast<size_t>(CPU_COUNT(&allowed));
    else
        cpus = std::thread::hardware_concurrency();
    return cpus > 1 ? std::min(cpus - 1, MAX_WORKERS) : 0;
}

}  // namespace

struct GpxPointPipeline::Batch
{
    // Consecutive points of one segment; a batch holds the points of as many segments as
    // come, so that a file of many small segments costs no hand-over per segment.
    struct Run
    {
        size_t segment = 0;
        size_t texts = 0;   // point texts of the run
        size_t points = 0;  // accepted points of the run, once processed
        int validity = 0;
    };

    std::vector<Run> runs;
    std::string texts;
    std::vector<uint32_t> ends;  // end of each point's text in texts
    std::vector<TrackPoint> points;
    long long fileOffset = 0;  // where its last point ends
    bool failed = false;
    bool done = false;  // processed; guarded by the pipeline's mutex
};

namespace {

// Room for needed points in a vector of that capacity. A large segment gets room for as many
// as the rest of the file holds at the rate so far, and a little more, at once: every step of
// doubling would leave its freed vector behind in the heap. At least a quarter more, so that a
// segment is copied a few times only.
size_t GrownCapacity(size_t needed, size_t capacity, long long fileOffset, long long fileSize)
{
    if (needed < LARGE_SEGMENT || fileOffset <= 0 || fileSize <= fileOffset)
        return std::max(needed, 2 * capacity);
    const double rest = static_cast<double>(fileSize) / static_cast<double>(fileOffset);
    const size_t expected =
        static_cast<size_t>(static_cast<double>(needed) * rest * 1.01) + BATCH_POINTS;
    return std::max({needed, expected, capacity + capacity / 4});
}

// A segment that ended before the rest of the file gives back the room it was promised.
void Fit(TrackData& data)
{
    const size_t size = data.points.size();
    if (data.points.capacity() > size + size / 8 + BATCH_POINTS)
        data.points.shrink_to_fit();
}

}  // namespace

GpxPointPipeline::GpxPointPipeline(const GpxPointReader& reader, TiXmlEncoding encoding,
                                   long long fileSize)
    : m_reader(reader),
      m_encoding(encoding),
      m_whiteSpaceKept(!TiXmlBase::IsWhiteSpaceCondensed()),
      m_fileSize(fileSize)
{
    for (size_t i = WorkerCount(); i > 0; --i)
        m_threads.emplace_back(&GpxPointPipeline::Work, this);
}

// Without Finish (a cancelled, refused or failed parse) nobody wants the points: the workers
// leave the batches still waiting, so that a cancel acts at once.
GpxPointPipeline::~GpxPointPipeline()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
    }
    Stop();
}

void GpxPointPipeline::BeginSegment()
{
    m_segments.emplace_back();
}

void GpxPointPipeline::AddPoint(const char* text, size_t length, long long fileOffset)
{
    if (!m_open) {
        m_open = std::make_unique<Batch>();
        m_open->ends.reserve(BATCH_POINTS);
        m_open->texts.reserve(BATCH_POINTS * TYPICAL_POINT_TEXT);
    }
    const size_t segment = m_segments.size() - 1;
    if (m_open->runs.empty() || m_open->runs.back().segment != segment)
        m_open->runs.push_back({segment});
    ++m_open->runs.back().texts;
    m_open->texts.append(text, length);
    m_open->ends.push_back(static_cast<uint32_t>(m_open->texts.size()));
    m_open->fileOffset = fileOffset;
    if (m_open->ends.size() == BATCH_POINTS)
        Submit();
}

void GpxPointPipeline::Submit()
{
    if (!m_open)
        return;
    if (m_threads.empty()) {
        Process(*m_open);
        m_open->done = true;
        m_batches.push_back(std::move(m_open));
        ++m_finished;
    } else {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Keep the texts waiting for a worker bounded.
        m_done.wait(lock, [this] { return m_batches.size() - m_finished < 2 * m_threads.size(); });
        m_batches.push_back(std::move(m_open));
        m_work.notify_one();
    }
    AppendFinished();
}

// Appends the batches that are finished, in submission order, up to the first that is not.
void GpxPointPipeline::AppendFinished()
{
    for (;;) {
        Batch* batch = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_appended == m_batches.size() || !m_batches[m_appended]->done)
                return;
            batch = m_batches[m_appended].get();
        }
        Append(*batch);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batches[m_appended++].reset();
    }
}

// A segment without points gets no TrackData: the reader of the queue makes an empty one.
void GpxPointPipeline::Append(Batch& batch)
{
    m_failed = m_failed || batch.failed;
    if (m_failed)
        return;
    auto from = batch.points.cbegin();
    for (const Batch::Run& run : batch.runs) {
        if (run.points == 0)
            continue;
        boost::shared_ptr<TrackData>& data = m_segments[run.segment];
        if (!data) {
            if (m_lastFilled)
                Fit(*m_lastFilled);
            data.reset(new TrackData);
            m_lastFilled = data;
        }
        std::vector<TrackPoint>& points = data->points;
        const size_t needed = points.size() + run.points;
        if (needed > points.capacity()) {
            points.reserve(GrownCapacity(needed, points.capacity(), batch.fileOffset, m_fileSize));
            PreferHugePages(points);
        }
        points.insert(points.end(), from, from + run.points);
        data->paramsValidity |= run.validity;
        from += run.points;
    }
}

void GpxPointPipeline::Process(Batch& batch) const
{
    batch.points.reserve(batch.ends.size());
    GpxPointText pointText;
    size_t begin = 0;
    size_t text = 0;
    for (Batch::Run& run : batch.runs) {
        for (size_t i = 0; i < run.texts && !batch.failed; ++i, ++text) {
            const uint32_t end = batch.ends[text];
            TrackPoint point;
            bool accepted = false;
            if (!ReadPoint(batch.texts, begin, end, pointText, point, accepted)) {
                batch.failed = true;
                break;
            }
            if (accepted) {
                batch.points.push_back(point);
                ++run.points;
                run.validity |= point.GetParamsValidity();
            }
            begin = end;
        }
    }
    std::string().swap(batch.texts);
    std::vector<uint32_t>().swap(batch.ends);
}

// Most points are read from their text directly; what that reading leaves to TinyXML is parsed
// as an element. False when the text does not parse to exactly its end.
bool GpxPointPipeline::ReadPoint(const std::string& texts, size_t begin, size_t end,
                                 GpxPointText& pointText, TrackPoint& point, bool& accepted) const
{
    // The texts are one NUL-terminated string, so a broken point cannot read past it.
    const char* start = texts.c_str() + begin;
    if (m_whiteSpaceKept && pointText.Parse(start, texts.c_str() + end)) {
        accepted = m_reader.ReadPoint(pointText, point);
        return true;
    }
    TiXmlElement element("");
    if (element.Parse(start, nullptr, m_encoding) != texts.c_str() + end)
        return false;
    accepted = m_reader.ReadPoint(&element, point);
    return true;
}

void GpxPointPipeline::Work()
{
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_stop || m_nextToProcess < m_batches.size(); });
            if (m_abandoned || m_nextToProcess >= m_batches.size())
                return;  // stopping, nothing left or nothing wanted
            batch = m_batches[m_nextToProcess++].get();
        }
        Process(*batch);
        std::lock_guard<std::mutex> lock(m_mutex);
        batch->done = true;
        ++m_finished;
        m_done.notify_all();
    }
}

void GpxPointPipeline::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

bool GpxPointPipeline::Finish(std::deque<boost::shared_ptr<TrackData>>& segments)
{
    Submit();
    Stop();  // the workers finish every submitted batch before they leave
    AppendFinished();
    if (m_failed)
        return false;
    if (m_lastFilled)
        Fit(*m_lastFilled);
    segments.insert(segments.end(), m_segments.begin(), m_segments.end());
    return true;
}
