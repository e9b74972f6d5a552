#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"

// Whole states of track objects and documents as words, so that tests compare them to the bit:
// every point's position, time and status, the navigator's lists and every calculated value.
namespace TrackStates {

inline void AddBits(std::vector<std::uint64_t>& words, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    words.push_back(bits);
}

inline void AddBits(std::vector<std::uint64_t>& words, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    words.push_back(bits);
}

inline void AddBox(std::vector<std::uint64_t>& words, const TrackBox& box)
{
    for (double value : {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z})
        AddBits(words, value);
}

// The state of one track object: for a file or folder the points and values its members give.
inline std::vector<std::uint64_t> Of(const TrackI& track)
{
    std::vector<std::uint64_t> words;
    const int count = track.GetPointCount();
    words.push_back(static_cast<std::uint64_t>(count));
    for (int i = 0; i < count; ++i) {
        TrackPointEx point;
        track.GetPointEx(i, point);
        for (double value : {point.position.x, point.position.y, point.position.z,
                             point.time.IsNull() ? 0.0 : point.time.GetAbsSeconds()})
            AddBits(words, value);
        words.push_back(static_cast<std::uint64_t>(point.GetFilterReason()) << 32 |
                        point.GetPenalty() << 8 | (point.IsValid() ? 1 : 0) |
                        (point.IsInMode(TrackPointStatus::MODE_INSERTED) ? 2 : 0) |
                        (point.IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED) ? 4 : 0));
        const CalcTrackParams params = track.GetCalcData().GetParams(i);
        for (double value : {params.legLength, params.legLengthSpace, params.distanceFromStart})
            AddBits(words, value);
        for (float value : {params.speed, params.acceleration, params.accelerationSize,
                            params.accelerationTang, params.accelerationNorm, params.heading})
            AddBits(words, value);
    }
    std::vector<int> list;
    track.GetNav().GetValidList(list);
    words.insert(words.end(), list.begin(), list.end());
    words.push_back(~0ull);
    track.GetNav().GetFilteredList(list);
    words.insert(words.end(), list.begin(), list.end());
    const CalcDataGeneralI& calc = track.GetCalcData();
    AddBox(words, calc.GetValidBox());
    AddBox(words, calc.GetFilteredBox());
    for (float value : {calc.GetMaxSpeed(), calc.GetMinAcceleration(), calc.GetMaxAcceleration()})
        AddBits(words, value);
    AddBits(words, calc.GetLength());
    return words;
}

// The kind and name of every node below and at the id, in tree order, with the state of each
// segment (a file's or folder's follow from its segments).
inline std::vector<std::uint64_t> OfNode(const TrackTreeHolder& holder, int id)
{
    std::vector<std::uint64_t> words;
    std::vector<TrackTreeElemShort> nodes;
    TrackTreeAlg alg(holder.GetReader().get());
    alg.GetAllDescendants(id, nodes);
    std::vector<int> ids{id};
    for (const TrackTreeElemShort& node : nodes)
        ids.push_back(node.id);
    for (int node : ids) {
        words.push_back(static_cast<std::uint64_t>(holder.GetReader()->GetElem(node)->GetType()));
        for (wchar_t c : holder.GetReader()->GetNode(node).name)
            words.push_back(static_cast<std::uint64_t>(c));
        const auto track = holder.GetTrack(node);
        if (track && holder.GetReader()->IsSegment(node)) {
            const std::vector<std::uint64_t> state = Of(*track);
            words.insert(words.end(), state.begin(), state.end());
        }
    }
    return words;
}

}  // namespace TrackStates
