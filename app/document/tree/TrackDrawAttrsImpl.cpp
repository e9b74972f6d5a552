/*
 * Keeps the colours of nodes and turns the track tree into drawing records. A rebuild has two
 * steps in fixed order: a depth-first walk lists the shown segments with their selection, then
 * each list entry becomes a record with colours and widths taken from the state and the options. A
 * colour stored later reaches the records only at the next rebuild.
 */
#include "app/document/tree/TrackDrawAttrsImpl.h"

#include <algorithm>
#include <cmath>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TrackColors.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "baseui/ColorRef.h"
#include "core/TnvColor.h"
#include "trackbase/TrackTreeReaderI.h"

void TrackDrawAttrsImpl::SetTrackColor(int id, std::uint32_t color)
{
    // Stored before the event goes out, so a handler that rebuilds sees the new colour.
    m_colors[id] = color;
    GEventManagerImpl::Instance().Notify(GEvent::ATTRS_CHANGED);
}

std::uint32_t TrackDrawAttrsImpl::GetTrackColor(int id) const
{
    auto found = m_colors.find(id);
    return found == m_colors.end() ? TrackColors::NEUTRAL : found->second;
}

void TrackDrawAttrsImpl::Rebuild(const TracksStateI& state)
{
    ViewSettings& view = AppSettings::Instance().View();
    Options options;
    options.showMap = view.ShowMap().Get();
    options.showArrows = view.ShowArrows().Get();
    options.colorBy = view.ColorBy().Get();
    Rebuild(*TrackTreeHolder::Instance().GetReader(), state, options);
}

void TrackDrawAttrsImpl::Rebuild(const TrackTreeReaderI& tree, const TracksStateI& state,
                                 const Options& options)
{
    ++m_rebuilds;
    BuildRenderList(tree, state);
    BuildRecords(state, options);
}

TrackDrawRecord TrackDrawAttrsImpl::GetDrawRecord(int trackId) const
{
    // A linear search, since the records stand in drawing order, not by id. A hidden track has no
    // record and gets the default one, with trackId -1.
    for (const TrackDrawRecord& record : m_records) {
        if (record.trackId == trackId)
            return record;
    }
    return TrackDrawRecord();
}

namespace {

struct RenderWalk
{
    const TrackTreeReaderI& tree;
    const TracksStateI& state;
    std::vector<RenderListEntry>& list;
    std::vector<int> ancestors;

    // Goes through the children of parent; inherited tells that parent or a node above it is
    // active. The ancestors list holds the path down to parent on entry and again on return.
    void Visit(const TrackTreeElemI& parent, bool inherited)
    {
        std::vector<int> ids;
        parent.GetChildIds(ids);
        for (int id : ids) {
            const TrackTreeElemI* child = tree.GetElem(id);
            if (!child)
                continue;
            const bool active = state.IsActive(id);
            if (child->GetType() == TrackTreeElemI::SEGMENT) {
                // Skipped before an entry is made, so hidden tracks take no sequence number.
                if (state.GetTrackState(id) != TracksStateI::SHOWN)
                    continue;
                RenderListEntry entry;
                entry.trackId = id;
                // The track's own activity goes first: an active track in an active folder gets 1,
                // not 2.
                entry.selection = active ? 1 : (inherited ? 2 : 0);
                entry.ancestors = ancestors;
                entry.sequence = static_cast<int>(list.size());
                list.push_back(std::move(entry));
            } else {
                ancestors.push_back(id);
                Visit(*child, inherited || active);
                ancestors.pop_back();
            }
        }
    }
};

}  // namespace

void TrackDrawAttrsImpl::BuildRenderList(const TrackTreeReaderI& tree, const TracksStateI& state)
{
    m_renderList.clear();
    m_renderList.reserve(static_cast<std::size_t>(tree.GetCount(TrackTreeElemI::SEGMENT)));
    if (const TrackTreeElemI* root = tree.GetRoot()) {
        RenderWalk walk{tree, state, m_renderList, {}};
        walk.Visit(*root, false);
    }
    // The walk numbers entries in order, so a stable partition keeps the sequence order.
    std::stable_partition(m_renderList.begin(), m_renderList.end(),
                          [](const RenderListEntry& entry) { return entry.selection == 0; });
}

void TrackDrawAttrsImpl::BuildRecords(const TracksStateI& state, const Options& options)
{
    m_records.clear();
    m_records.reserve(m_renderList.size());
    const int highlighted = state.GetHighlightedTrack();
    TrackDrawRecord held;
    bool holding = false;
    for (const RenderListEntry& entry : m_renderList) {
        TrackDrawRecord record;
        record.trackId = entry.trackId;
        record.lineColor = GetTrackColor(entry.trackId);
        record.palette = options.colorBy;
        if (entry.selection != 0) {
            record.outlineColor = options.showMap ? SELECTED_OUTLINE_MAP : SELECTED_OUTLINE_PLAIN;
            record.style = options.showArrows ? TrackDrawRecord::ARROWS : TrackDrawRecord::SELECTED;
            record.lineWidth = 4;
            record.outlineWidth = options.showArrows ? 4 : 6;
        } else {
            record.outlineColor = CompanionColor(record.lineColor);
            // Reached by unselected tracks only, so a selected track under the mouse keeps its
            // selected look and its place. The record is held back and added after the loop to
            // come last.
            if (entry.trackId == highlighted) {
                record.style = TrackDrawRecord::HIGHLIGHTED;
                record.lineWidth = 4;
                record.outlineWidth = 7;
                held = record;
                holding = true;
                continue;
            }
            record.lineWidth = 2;
            record.outlineWidth = options.showMap ? 4 : 1;
        }
        m_records.push_back(record);
    }
    if (holding)
        m_records.push_back(held);
}

std::uint32_t CompanionColor(std::uint32_t color)
{
    TnvColor tnv;
    tnv.SetRGB(ColorRefs::Red(color), ColorRefs::Green(color), ColorRefs::Blue(color));
    double luma = tnv.GetLuma();
    double chroma = tnv.GetChroma();
    // Dark colours: weak chroma is raised and strong chroma lowered. Luma 0.2 with chroma 0.4
    // becomes 0.3 and 0.6; luma 0.36 with chroma 0.8 becomes 0.2 and 0.5.
    if (luma < 0.4) {
        if (chroma < 0.5) {
            luma *= 1.5;
            chroma += 0.2;
        } else {
            luma /= 1.8;
            chroma -= 0.3;
        }
    } else if (chroma > 0.7) {
        // Luma is at least 0.4 from here on, so 0.3 is darker than the colour itself in both
        // branches.
        luma = 0.3;
        chroma = 0.4;
    } else {
        luma = 0.3;
    }
    // A hue of 350 becomes 20. The remainder keeps its sign, so a negative one is lifted by a full
    // turn.
    double hue = std::fmod(tnv.GetHue() + 30.0, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    tnv.SetHLC(hue, luma, chroma);
    return ColorRefs::Make(tnv.GetR(), tnv.GetG(), tnv.GetB());
}
