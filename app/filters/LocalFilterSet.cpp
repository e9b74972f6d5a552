#include "app/filters/LocalFilterSet.h"

#include <algorithm>
#include <cmath>

#include "app/document/model/TrackMainI.h"
#include "core/HugePages.h"

LocalFilterSet::LocalFilterSet(const TrackMainI& track)
{
    std::vector<int> valid;
    track.GetNav().GetValidList(valid);
    // Room for the records gap filling adds, so that they go in without moving the set.
    ReserveHuge(records, valid.size() + valid.size() / 8);
    TrackPoint point;
    for (int index : valid) {
        if (!track.GetPoint(index, point))
            continue;
        PointRecord record;
        record.position = GeoVector(point.position.x, point.position.y);
        record.time = point.time;
        record.index = index;
        record.noiseDm = static_cast<unsigned short>(ReceiverNoise::Metres(point) * 10);
        records.push_back(record);
    }
}

namespace {

// How far a change reaches: a record's local score reads the predictions up to five records
// away, each of which reads up to five records further.
constexpr int NEIGHBOURHOOD = 11;

bool SameRecord(const PointRecord& a, const PointRecord& b)
{
    return a.time == b.time && a.position.x == b.position.x && a.position.y == b.position.y;
}

// A leg far faster than the legs on either side is a jump, not a gap in steady motion: records
// filled in along it would carry the records at its ends along, and a thrown run of fixes
// would look like a way.
bool IsJump(const PointRecord& a, const PointRecord& b, const PointRecord& c, const PointRecord& d)
{
    constexpr double JUMP_FACTOR = 3;
    using LocalGeometry::LegSpeed;
    return LegSpeed(b, c) > JUMP_FACTOR * std::min(LegSpeed(a, b), LegSpeed(c, d));
}

bool SameRecords(const std::vector<PointRecord>& old, const std::vector<PointRecord>& made)
{
    if (old.size() != made.size())
        return false;
    for (size_t k = 0; k < old.size(); ++k) {
        if (!SameRecord(old[k], made[k]))
            return false;
    }
    return true;
}

}  // namespace

void LocalFilterSet::NoteRemoved(const PointRecord& record, int reasonValue, int position)
{
    removed.emplace_back(record.index, reasonValue);
    if (record.index >= 0)
        m_removedTrackPoints = true;
    NoteChange(position);
}

void LocalFilterSet::ChangesDone()
{
    if (m_changes.empty())
        return;
    const int count = Size();
    for (int position : m_changes) {
        const int last = std::min(count - 1, position + NEIGHBOURHOOD - 1);
        for (int j = std::max(0, position - NEIGHBOURHOOD); j <= last; ++j)
            records[j].stale = PointRecord::STALE_ALL;
    }
    m_changes.clear();
    passes.rescoredValid = false;
}

int LocalFilterSet::GapParts(double seconds, double km, double interval)
{
    if (!(interval > 0 && seconds > interval && km >= 0.01 && seconds <= 60))
        return 0;
    if (interval > 10)
        return 2;
    return std::min(static_cast<int>(seconds / interval + 1), km > 0.1 ? 6 : 3);
}

std::vector<PointRecord> LocalFilterSet::GapRecords(const PointRecord& a, const PointRecord& b,
                                                    const PointRecord& c, const PointRecord& d,
                                                    double interval) const
{
    std::vector<PointRecord> added;
    const double seconds = LocalGeometry::Seconds(b, c);
    // GapParts gives 0 for such a gap whatever its length: most gaps end here, unmeasured.
    if (!(seconds > interval && seconds <= 60))
        return added;
    const int parts = GapParts(seconds, LocalGeometry::FlatDistance(b, c), interval);
    if (parts < 2 || IsJump(a, b, c, d))
        return added;
    const PredictionModel model(a, b, c, d, mode);
    for (int k = 1; k < parts; ++k) {
        PointRecord record;
        record.time = b.time + TimeSpan::FromSeconds(k * seconds / parts);
        record.position = model.PositionAt(record.time);
        // A model built over equal times predicts nothing usable.
        if (std::isfinite(record.position.x) && std::isfinite(record.position.y))
            added.push_back(record);
    }
    return added;
}

void LocalFilterSet::FillGaps(double interval)
{
    const int count = Size();
    std::vector<GapFill> fills;
    if (count >= 2) {
        auto aside = m_aside.cbegin();
        // Added records that stood before every real record are gone.
        if (aside != m_aside.cend() && aside->before < 0) {
            NoteChange(0);
            ++aside;
        }
        for (int i = 0; i < count; ++i) {
            GapFill fill = FillFor(i, interval, aside);
            if (fill.changed || !fill.records.empty())
                fills.push_back(std::move(fill));
        }
    } else if (!m_aside.empty()) {
        for (PointRecord& record : records)
            record.stale = PointRecord::STALE_ALL;
    }
    m_aside.clear();
    Insert(fills);
    ChangesDone();
}

LocalFilterSet::GapFill LocalFilterSet::FillFor(int i, double interval,
                                                std::vector<AddedRun>::const_iterator& aside)
{
    const int count = Size();
    const PointRecord& b = records[i];
    GapFill fill{i, {}, false};
    if (i >= 1 && i + 2 < count)
        fill.records = GapRecords(records[i - 1], b, records[i + 1], records[i + 2], interval);
    // Runs after real records that have left since were noted as changes when they left.
    while (aside != m_aside.cend() && aside->before < b.index)
        ++aside;
    if (aside == m_aside.cend() || aside->before != b.index) {
        fill.changed = !fill.records.empty();
        return fill;
    }
    const AddedRun& run = *aside++;
    const int after = i + 1 < count ? records[i + 1].index : -1;
    if (!(run.after == after && SameRecords(run.records, fill.records))) {
        fill.changed = true;
        return fill;
    }
    // The same records between the same neighbours keep what their scorings found, unless a
    // change while they were out (records thinned or too fast) marked those neighbours; their
    // score starts at 0 as a new record's would.
    const unsigned char nearChange = (b.stale | records[i + 1].stale) &
                                     (PointRecord::STALE_LOCAL | PointRecord::STALE_VERY_LOCAL);
    fill.records = run.records;
    for (PointRecord& record : fill.records) {
        record.score = 0;
        if (nearChange)
            record.stale = PointRecord::STALE_ALL;
    }
    return fill;
}

void LocalFilterSet::Insert(const std::vector<GapFill>& fills)
{
    size_t added = 0;
    for (const GapFill& fill : fills)
        added += fill.records.size();
    // From the back, so that every record moves once and only those behind the first fill.
    const size_t count = records.size();
    records.resize(count + added);
    auto to = records.end();
    size_t from = count;
    for (auto fill = fills.rbegin(); fill != fills.rend(); ++fill) {
        const size_t after = static_cast<size_t>(fill->i) + 1;
        to = std::move_backward(records.begin() + after, records.begin() + from, to);
        to = std::copy_backward(fill->records.begin(), fill->records.end(), to);
        from = after;
        added -= fill->records.size();
        if (fill->changed) {
            NoteChange(static_cast<int>(after + added));
            NoteChange(static_cast<int>(after + added + fill->records.size()));
        }
    }
}

void LocalFilterSet::RemoveAddedRecords()
{
    if (Size() < 4)
        return;
    size_t kept = 0;
    int lastReal = -1;
    bool inRun = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const PointRecord record = records[i];
        if (record.index < 0) {
            if (!inRun)
                m_aside.push_back(AddedRun{lastReal, -1, {}});
            m_aside.back().records.push_back(record);
            inRun = true;
            continue;
        }
        if (inRun)
            m_aside.back().after = record.index;
        inRun = false;
        lastReal = record.index;
        records[kept++] = record;
    }
    records.resize(kept);
}
