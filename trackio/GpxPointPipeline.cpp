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
    bool failed = false;
};

GpxPointPipeline::GpxPointPipeline(const GpxPointReader& reader, TiXmlEncoding encoding)
    : m_reader(reader), m_encoding(encoding), m_whiteSpaceKept(!TiXmlBase::IsWhiteSpaceCondensed())
{
    for (size_t i = WorkerCount(); i > 0; --i)
        m_threads.emplace_back(&GpxPointPipeline::Work, this);
}

GpxPointPipeline::~GpxPointPipeline()
{
    Stop();
}

void GpxPointPipeline::BeginSegment()
{
    ++m_segments;
}

void GpxPointPipeline::AddPoint(const char* text, size_t length)
{
    if (!m_open) {
        m_open = std::make_unique<Batch>();
        m_open->ends.reserve(BATCH_POINTS);
        m_open->texts.reserve(BATCH_POINTS * TYPICAL_POINT_TEXT);
    }
    const size_t segment = m_segments - 1;
    if (m_open->runs.empty() || m_open->runs.back().segment != segment)
        m_open->runs.push_back({segment});
    ++m_open->runs.back().texts;
    m_open->texts.append(text, length);
    m_open->ends.push_back(static_cast<uint32_t>(m_open->texts.size()));
    if (m_open->ends.size() == BATCH_POINTS)
        Submit();
}

void GpxPointPipeline::Submit()
{
    if (!m_open)
        return;
    if (m_threads.empty()) {
        Process(*m_open);
        m_batches.push_back(std::move(m_open));
        ++m_finished;
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // Keep the texts waiting for a worker bounded.
    m_done.wait(lock, [this] { return m_batches.size() - m_finished < 4 * m_threads.size(); });
    m_batches.push_back(std::move(m_open));
    m_work.notify_one();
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
            if (m_nextToProcess >= m_batches.size())
                return;  // stopping, nothing left
            batch = m_batches[m_nextToProcess++].get();
        }
        Process(*batch);
        std::lock_guard<std::mutex> lock(m_mutex);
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
    std::vector<size_t> counts(m_segments, 0);
    for (const auto& batch : m_batches) {
        if (batch->failed)
            return false;
        for (const Batch::Run& run : batch->runs)
            counts[run.segment] += run.points;
    }
    // A segment without points gets no TrackData: the reader of the queue makes an empty one.
    std::vector<boost::shared_ptr<TrackData>> data(m_segments);
    for (size_t segment = 0; segment < m_segments; ++segment) {
        if (counts[segment] == 0)
            continue;
        data[segment].reset(new TrackData);
        data[segment]->points.reserve(counts[segment]);
        PreferHugePages(data[segment]->points);
    }
    for (const auto& batch : m_batches) {
        auto from = batch->points.begin();
        for (const Batch::Run& run : batch->runs) {
            if (run.points == 0)
                continue;
            TrackData& target = *data[run.segment];
            target.points.insert(target.points.end(), from, from + run.points);
            target.paramsValidity |= run.validity;
            from += run.points;
        }
        std::vector<TrackPoint>().swap(batch->points);
    }
    segments.insert(segments.end(), data.begin(), data.end());
    return true;
}
