#pragma once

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
class TrackData;
class TrackPoint;

// Turns the texts of "trkpt" elements into track points on worker threads (one fewer than the
// CPUs the process may use, none with one CPU), while the stream parser goes on reading the
// file. Points are gathered in batches of a fixed number of points, whatever segments they
// belong to. Finished batches are appended to their segments' TrackData in order while the file
// is still read, and freed at once, so that the points are held once, not once in batches and
// again in their segments; a large segment's vector grows at once to the size the rest of the
// file promises at its rate so far, and gives back what it did not use when it ends. The segments
// come out in the order they were begun.
//
// Life: BeginSegment, AddPoint ..., BeginSegment, ... then Finish once. A point text that does
// not parse as an element to exactly its end marks the whole pipeline failed. The workers are
// joined by Finish or the destructor. TinyXML's parser shares only read-only state between
// threads as long as no one changes its white-space switch (see GpxTrackLoader).
class GpxPointPipeline
{
public:
    // fileSize: the bytes the file has, for the estimate of a segment's size.
    GpxPointPipeline(const GpxPointReader& reader, TiXmlEncoding encoding, long long fileSize);
    ~GpxPointPipeline();
    GpxPointPipeline(const GpxPointPipeline&) = delete;
    GpxPointPipeline& operator=(const GpxPointPipeline&) = delete;

    void BeginSegment();
    // fileOffset: where the point ends in the file, near enough.
    void AddPoint(const char* text, size_t length, long long fileOffset);
    // Waits for every batch and appends one entry per segment: its TrackData, or null for a
    // segment without points; false when a point failed.
    bool Finish(std::deque<boost::shared_ptr<TrackData>>& segments);

private:
    struct Batch;

    void Submit();
    void AppendFinished();
    void Append(Batch& batch);
    void Process(Batch& batch) const;
    bool ReadPoint(const std::string& texts, size_t begin, size_t end, GpxPointText& pointText,
                   TrackPoint& point, bool& accepted) const;
    void Work();
    void Stop();

    const GpxPointReader& m_reader;
    const TiXmlEncoding m_encoding;
    // The text reader gives TinyXML's texts as they are when white space is kept, as the
    // program sets it; a parser set to condense it gets every point through TinyXML.
    const bool m_whiteSpaceKept;
    const long long m_fileSize;
    std::unique_ptr<Batch> m_open;
    std::vector<std::unique_ptr<Batch>> m_batches;  // in submission order, null once appended
    size_t m_appended = 0;                          // batches appended to their segments
    std::vector<boost::shared_ptr<TrackData>> m_segments;  // null while without points
    boost::shared_ptr<TrackData> m_lastFilled;             // the segment points go into now
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_work;  // a batch is waiting, or stop
    std::condition_variable m_done;  // a batch is finished
    size_t m_nextToProcess = 0;
    size_t m_finished = 0;
    bool m_stop = false;
    bool m_abandoned = false;  // destroyed without Finish
    std::vector<std::thread> m_threads;
};
