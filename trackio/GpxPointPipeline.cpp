#include "trackio/GpxPointPipeline.h"

#include <sched.h>

#include <algorithm>
#include <atomic>

#include "trackbase/PointExtras.h"
#include "trackbase/TrackData.h"
#include "trackio/GpxPointReader.h"
#include "trackio/GpxPointRun.h"
#include "trackio/GpxPointText.h"

namespace {

// Large enough to keep the locking rare, small enough to keep the texts in flight small.
const size_t BATCH_POINTS = 1024;
std::atomic<size_t> g_workerLimit{8};
const size_t TYPICAL_POINT_TEXT = 256;
// From this many points on, a segment is taken to run on as it ran so far.
const size_t LARGE_SEGMENT = 4 * BATCH_POINTS;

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
    return cpus > 1 ? std::min(cpus - 1, g_workerLimit.load()) : 0;
}

}  // namespace

size_t GpxPointPipeline::SetWorkerLimit(size_t workers)
{
    return g_workerLimit.exchange(workers);
}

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
    std::vector<uint32_t> begins;  // where each point's text begins in texts
    std::vector<uint32_t> ends;    // and where it ends
    std::vector<TrackPoint> points;
    // What points keep beyond their values, by index in points; stored in the pool in order.
    std::vector<std::pair<size_t, KeptElements>> kept;
    long long fileOffset = 0;  // where its last point ends
    bool failed = false;
    bool done = false;  // processed; guarded by the pipeline's mutex

    // A chunk: texts is a stretch of one segment, split into its points on the worker.
    bool chunk = false;
    long long start = 0;  // in the parser's count of bytes
    size_t maxDepth = 0;
    size_t maxNodes = 0;
    size_t regular = 0;      // length of its regular run of points, once processed
    bool irregular = false;  // regular < texts.size()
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
                                   long long fileSize, size_t maxPoints, PointExtrasPool* pool)
    : m_reader(reader),
      m_encoding(encoding),
      m_whiteSpaceKept(!TiXmlBase::IsWhiteSpaceCondensed()),
      m_fileSize(fileSize),
      m_maxPoints(maxPoints),
      m_pool(pool)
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
    ++m_segmentCount;
}

void GpxPointPipeline::AddPoint(const char* text, size_t length, long long fileOffset)
{
    if (!m_open) {
        m_open = std::make_unique<Batch>();
        m_open->begins.reserve(BATCH_POINTS);
        m_open->ends.reserve(BATCH_POINTS);
        m_open->texts.reserve(BATCH_POINTS * TYPICAL_POINT_TEXT);
    }
    const size_t segment = m_segmentCount - 1;
    if (m_open->runs.empty() || m_open->runs.back().segment != segment)
        m_open->runs.push_back({segment});
    ++m_open->runs.back().texts;
    m_open->begins.push_back(static_cast<uint32_t>(m_open->texts.size()));
    m_open->texts.append(text, length);
    m_open->ends.push_back(static_cast<uint32_t>(m_open->texts.size()));
    m_open->fileOffset = fileOffset;
    if (m_open->ends.size() == BATCH_POINTS)
        Submit();
}

void GpxPointPipeline::AddChunk(const char* text, size_t length, long long start,
                                long long fileOffset, size_t maxDepth, size_t maxNodes)
{
    Submit();  // the points handed over one by one come first
    m_open = std::make_unique<Batch>();
    m_open->chunk = true;
    m_open->start = start;
    m_open->maxDepth = maxDepth;
    m_open->maxNodes = maxNodes;
    m_open->fileOffset = fileOffset;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_spareTexts.empty()) {
            m_open->texts.swap(m_spareTexts.back());
            m_spareTexts.pop_back();
        }
    }
    m_open->texts.assign(text, length);
    m_open->runs.push_back({m_segmentCount - 1});
    ++m_unsettledChunks;
    Submit();
}

long long GpxPointPipeline::SettleChunks(std::string& replay)
{
    if (m_unsettledChunks == 0)
        return -1;
    m_unsettledChunks = 0;
    Batch* irregular = nullptr;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_finished == m_batches.size() && !m_appending; });
        AppendInOrder(lock);
        if (m_appended == m_batches.size())
            return -1;
        irregular = m_batches[m_appended].get();
    }
    // The workers are idle until more is submitted.
    Append(*irregular);
    const long long resume = irregular->start + static_cast<long long>(irregular->regular);
    DropAfter(m_appended, replay);
    return resume;
}

// Every batch is finished, so no worker holds one; the one at index is appended.
void GpxPointPipeline::DropAfter(size_t index, std::string& replay)
{
    replay.assign(m_batches[index]->texts, m_batches[index]->regular, std::string::npos);
    for (size_t i = index + 1; i < m_batches.size(); ++i)
        replay += m_batches[i]->texts;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_batches.resize(index + 1);
    Release(m_batches[index]);
    m_appended = m_nextToProcess = m_finished = m_batches.size();
    m_firstIrregular = SIZE_MAX;
    m_irregular = false;
}

// A chunk's buffer serves a later chunk: fresh memory for every chunk would cost a page fault
// every few kilobytes.
void GpxPointPipeline::Release(std::unique_ptr<Batch>& batch)
{
    if (batch->chunk && m_spareTexts.size() <= m_threads.size()) {
        m_spareTexts.emplace_back();
        m_spareTexts.back().swap(batch->texts);
    }
    batch.reset();
}

void GpxPointPipeline::Submit()
{
    if (!m_open)
        return;
    if (m_threads.empty()) {
        Process(*m_open);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_irregular = m_irregular || m_open->irregular;
        m_open->done = true;
        m_batches.push_back(std::move(m_open));
        ++m_finished;
        AppendInOrder(lock);
    } else {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Keep the texts and points not yet appended bounded; an irregular chunk holds up the
        // appending until the parser settles the chunks.
        m_done.wait(lock, [this] {
            return m_irregular || m_batches.size() - m_appended < 2 * m_threads.size();
        });
        m_batches.push_back(std::move(m_open));
        m_work.notify_one();
    }
}

// Appends the batches that are finished, in submission order, up to the first that is not or
// that is an irregular chunk, unless another thread does so already. The lock is held
// whenever it is not appending.
void GpxPointPipeline::AppendInOrder(std::unique_lock<std::mutex>& lock)
{
    if (m_appending)
        return;
    while (m_appended < m_batches.size() && m_batches[m_appended]->done &&
           !m_batches[m_appended]->irregular) {
        m_appending = true;
        Batch* batch = m_batches[m_appended].get();
        lock.unlock();
        Append(*batch);
        lock.lock();
        Release(m_batches[m_appended++]);
        m_appending = false;
        m_done.notify_all();
    }
}

// A segment without points gets no TrackData: the reader of the queue makes an empty one.
void GpxPointPipeline::Append(Batch& batch)
{
    m_failed = m_failed || batch.failed;
    if (!m_failed && m_pointsKept + batch.points.size() > m_maxPoints) {
        m_failed = true;
        m_beyondLimit = true;
    }
    if (m_failed)
        return;
    m_pointsKept += batch.points.size();
    if (batch.chunk && !batch.irregular)
        ++m_regularChunks;
    // Ids in the order of the file, one appender at a time.
    for (auto& [index, kept] : batch.kept) {
        batch.points[index].SetExtrasId(m_pool->Add(std::move(kept)));
        m_keptLeftOut += batch.points[index].GetExtrasId() == 0 ? 1 : 0;
    }
    batch.kept.clear();
    auto from = batch.points.cbegin();
    for (const Batch::Run& run : batch.runs) {
        m_pointsRead += run.texts;
        if (run.points == 0)
            continue;
        if (m_filled.size() <= run.segment)
            m_filled.resize(run.segment + 1);
        boost::shared_ptr<TrackData>& data = m_filled[run.segment];
        if (!data) {
            if (m_lastFilled)
                Fit(*m_lastFilled);
            data.reset(new TrackData);
            m_lastFilled = data;
            if (run.segment < m_segmentSizes.size())
                data->ReservePoints(std::min(m_segmentSizes[run.segment], m_maxPoints));
        }
        std::vector<TrackPoint>& points = data->points;
        const size_t needed = points.size() + run.points;
        // No segment is promised more room than the points a load may hold.
        if (needed > points.capacity())
            data->ReservePoints(
                std::min(GrownCapacity(needed, points.capacity(), batch.fileOffset, m_fileSize),
                         std::max(needed, m_maxPoints)));
        points.insert(points.end(), from, from + run.points);
        data->paramsValidity |= run.validity;
        from += run.points;
    }
}

void GpxPointPipeline::SplitChunk(Batch& batch)
{
    const char* begin = batch.texts.data();
    batch.regular = GpxPointRun::Split(begin, begin + batch.texts.size(), batch.maxDepth,
                                       batch.maxNodes, batch.begins, batch.ends);
    batch.irregular = batch.regular < batch.texts.size();
    batch.runs.front().texts = batch.ends.size();
}

void GpxPointPipeline::Process(Batch& batch) const
{
    if (batch.chunk)
        SplitChunk(batch);
    batch.points.reserve(batch.ends.size());
    GpxPointText pointText;
    size_t text = 0;
    for (Batch::Run& run : batch.runs) {
        for (size_t i = 0; i < run.texts && !batch.failed; ++i, ++text) {
            TrackPoint point;
            KeptElements kept;
            bool accepted = false;
            if (!ReadPoint(batch.texts, batch.begins[text], batch.ends[text], pointText, point,
                           kept, accepted)) {
                batch.failed = true;
                break;
            }
            if (accepted) {
                if (!kept.IsEmpty())
                    batch.kept.emplace_back(batch.points.size(), std::move(kept));
                batch.points.push_back(point);
                ++run.points;
                run.validity |= point.GetParamsValidity();
            }
        }
    }
    if (!batch.chunk)  // a chunk's bytes are read again if it comes back irregular
        std::string().swap(batch.texts);
    std::vector<uint32_t>().swap(batch.begins);
    std::vector<uint32_t>().swap(batch.ends);
}

// Most points are read from their text directly; what that reading leaves to TinyXML is parsed
// as an element. False when the text does not parse to exactly its end.
bool GpxPointPipeline::ReadPoint(const std::string& texts, size_t begin, size_t end,
                                 GpxPointText& pointText, TrackPoint& point, KeptElements& kept,
                                 bool& accepted) const
{
    // The texts are one NUL-terminated string, so a broken point cannot read past it.
    const char* start = texts.c_str() + begin;
    const bool asText = m_whiteSpaceKept && pointText.Parse(start, texts.c_str() + end);
    if (asText && !(m_pool && m_reader.MayKeep(pointText))) {
        accepted = m_reader.ReadPoint(pointText, point);
        return true;
    }
    TiXmlElement element("");
    if (element.Parse(start, nullptr, m_encoding) != texts.c_str() + end)
        return false;
    accepted = m_reader.ReadPoint(&element, point, m_pool ? &kept : nullptr);
    return true;
}

void GpxPointPipeline::Work()
{
    for (;;) {
        Batch* batch = nullptr;
        size_t index = 0;
        bool dropped = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_stop || m_nextToProcess < m_batches.size(); });
            if (m_abandoned || m_nextToProcess >= m_batches.size())
                return;  // stopping, nothing left or nothing wanted
            index = m_nextToProcess++;
            batch = m_batches[index].get();
            dropped = index > m_firstIrregular;
        }
        if (!dropped)
            Process(*batch);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (batch->irregular) {
            m_firstIrregular = std::min(m_firstIrregular, index);
            m_irregular = true;
        }
        batch->done = true;
        ++m_finished;
        m_done.notify_all();
        AppendInOrder(lock);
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
    Stop();  // the workers finish and append every submitted batch before they leave
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        AppendInOrder(lock);
    }
    if (m_failed || m_appended != m_batches.size())
        return false;
    if (m_lastFilled)
        Fit(*m_lastFilled);
    m_filled.resize(m_segmentCount);
    segments.insert(segments.end(), m_filled.begin(), m_filled.end());
    return true;
}
