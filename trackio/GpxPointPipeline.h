#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <tinyxml.h>
#include <boost/shared_ptr.hpp>

class GpxPointReader;
class GpxPointText;
class KeptElements;
class PointExtrasPool;
class TrackData;
class TrackPoint;

// Turns the texts of "trkpt" elements into track points on worker threads (one fewer than the
// CPUs the process may use, none with one CPU), while the stream parser goes on reading the
// file. Points are gathered in batches, whatever segments they belong to. Finished batches are
// appended to their segments' TrackData in order, by the worker that finishes the next one in
// order, off the parser's thread, and freed at once, so that the points are held once, not once
// in batches and again in their segments. A segment's vector takes the room its count promises
// (SetSegmentSizes) at once; without a count, a large one grows at once to the size the rest of
// the file promises at its rate so far; either gives back what it did not use when it ends.
// The segments come out in the order they were begun.
//
// The parser hands over points one by one (AddPoint) or, in a long segment, as chunks of the
// segment's text that it cut after a "</trkpt>" without looking inside (AddChunk). A worker
// splits a chunk into its points (GpxPointRun::Split); when the chunk holds more than plain
// points, or its last "</trkpt>" was no point's end, only the points before that are kept, and
// the parser, told by SettleChunks where the regular run ended, reads on from there by itself.
// Chunks submitted after such a chunk are dropped unread. The parser cuts chunks back to back
// and does nothing else before SettleChunks, so that it can go back to any unsettled chunk.
//
// Life: BeginSegment, AddPoint or AddChunk ..., SettleChunks, BeginSegment, ... then Finish
// once. A point text that does not parse as an element to exactly its end marks the whole
// pipeline failed. The workers are joined by Finish or the destructor. TinyXML's parser shares
// only read-only state between threads as long as no one changes its white-space switch (see
// GpxTrackLoader).
class GpxPointPipeline
{
public:
    // fileSize: the bytes the file has, for the estimate of a segment's size. Beyond maxPoints
    // accepted points in all, no more are kept and the pipeline has failed. What the points
    // keep beyond their values goes into the pool, when given, as they are appended.
    GpxPointPipeline(const GpxPointReader& reader, TiXmlEncoding encoding, long long fileSize,
                     size_t maxPoints, PointExtrasPool* pool = nullptr);
    ~GpxPointPipeline();
    GpxPointPipeline(const GpxPointPipeline&) = delete;
    GpxPointPipeline& operator=(const GpxPointPipeline&) = delete;

    // The points each segment holds at most, in the order the segments begin (counted before
    // the parse): a segment takes that much room at once, capped at the limit, and grows only
    // when it holds more. Set before the first point.
    void SetSegmentSizes(std::vector<size_t> sizes) { m_segmentSizes = std::move(sizes); }
    void BeginSegment();
    // fileOffset: where the point ends in the file, near enough.
    void AddPoint(const char* text, size_t length, long long fileOffset);
    // start: where the chunk begins in the parser's own count of bytes, which SettleChunks
    // answers in; maxDepth, maxNodes: the limits of a point there.
    void AddChunk(const char* text, size_t length, long long start, long long fileOffset,
                  size_t maxDepth, size_t maxNodes);
    // A chunk came back with more than plain points: SettleChunks would go back (cheap).
    bool HasIrregularChunk() const { return m_irregular.load(std::memory_order_relaxed); }
    // Waits for the chunks not yet settled. When one holds more than plain points, keeps its
    // regular run, drops the chunks after it and answers where the run ends, with the bytes
    // of those chunks from there on in replay; else -1.
    long long SettleChunks(std::string& replay);
    // Chunks found to be plain points throughout, so far.
    size_t RegularChunks() const { return m_regularChunks; }
    // The point texts appended, accepted or not; after Finish.
    size_t PointsRead() const { return m_pointsRead; }
    // Points whose kept elements found no room in the pool; after Finish.
    size_t KeptLeftOut() const { return m_keptLeftOut; }
    // More points came than the pipeline keeps; any thread may ask.
    bool IsBeyondPointLimit() const { return m_beyondLimit.load(std::memory_order_relaxed); }
    // Waits for every batch and appends one entry per segment: its TrackData, or null for a
    // segment without points; false when a point failed.
    bool Finish(std::deque<boost::shared_ptr<TrackData>>& segments);

    // The most workers a pipeline made after the call starts (8 unless set; 0 reads the points
    // on the parser's thread); returns the limit before. For a process that loads many small
    // files one after another, such as a fuzzer, where starting threads for every file would
    // cost more than the points.
    static size_t SetWorkerLimit(size_t workers);

private:
    struct Batch;

    void Submit();
    void AppendInOrder(std::unique_lock<std::mutex>& lock);
    void Release(std::unique_ptr<Batch>& batch);
    void DropAfter(size_t index, std::string& replay);
    void Append(Batch& batch);
    void Process(Batch& batch) const;
    static void SplitChunk(Batch& batch);
    bool ReadPoint(const std::string& texts, size_t begin, size_t end, GpxPointText& pointText,
                   TrackPoint& point, KeptElements& kept, bool& accepted) const;
    void Work();
    void Stop();

    const GpxPointReader& m_reader;
    const TiXmlEncoding m_encoding;
    // The text reader gives TinyXML's texts as they are when white space is kept, as the
    // program sets it; a parser set to condense it gets every point through TinyXML.
    const bool m_whiteSpaceKept;
    const long long m_fileSize;
    const size_t m_maxPoints;
    PointExtrasPool* const m_pool;
    std::vector<size_t> m_segmentSizes;
    // The parser's thread alone:
    std::unique_ptr<Batch> m_open;
    size_t m_segmentCount = 0;
    size_t m_unsettledChunks = 0;  // chunks submitted since the last SettleChunks

    // The thread that appends (one at a time, m_appending), or any after Stop:
    std::vector<boost::shared_ptr<TrackData>> m_filled;  // by segment; null while without points
    boost::shared_ptr<TrackData> m_lastFilled;           // the segment points go into now
    bool m_failed = false;
    size_t m_regularChunks = 0;
    size_t m_pointsKept = 0;
    size_t m_pointsRead = 0;
    size_t m_keptLeftOut = 0;

    std::atomic<bool> m_irregular{false};
    std::atomic<bool> m_beyondLimit{false};

    // Under the mutex:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Batch>> m_batches;  // in submission order, null once appended
    size_t m_appended = 0;                          // batches appended to their segments
    bool m_appending = false;
    std::vector<std::string> m_spareTexts;  // of chunks appended, for the next chunks
    std::condition_variable m_work;         // a batch is waiting, or stop
    std::condition_variable m_done;         // a batch is finished
    size_t m_nextToProcess = 0;
    size_t m_finished = 0;
    size_t m_firstIrregular = SIZE_MAX;  // batches after it are dropped unread
    bool m_stop = false;
    bool m_abandoned = false;  // destroyed without Finish
    std::vector<std::thread> m_threads;
};
