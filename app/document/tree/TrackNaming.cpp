/*
 * Makes up and stores names for the files, folders and segments of the program's document.
 * UpdateNames is the broad entry: it numbers the segments of the files concerned, then gives the
 * nodes around the given ids a name from AutoName where they have none. Reads go through the
 * holder's reader and writes through SetNodeName, whose flag records whether a name was made up.
 * JoinedSegmentName relies on that flag to choose between two names, so callers have to pass it
 * truthfully.
 */
#include "app/document/tree/TrackNaming.h"

#include <algorithm>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/NamingResources.h"
#include "app/document/tree/TimePeriodCollector.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "commonui/TimeZones.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "core/Locale.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "trackbase/TrackTreeAlg.h"

namespace TrackNaming {

namespace {

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

TrackTreeAlg Alg()
{
    return TrackTreeAlg(Holder().GetReader().get());
}

}  // namespace

void SetNodeName(int id, const std::wstring& name, bool flag)
{
    Holder().GetEditor()->SetNodeInfo(id, name, flag);
}

std::wstring AutoName(int id, TrackTreeElemI::Type type)
{
    if (type == TrackTreeElemI::FILE) {
        const auto attr = Holder().GetFileAttr(id);
        return attr ? FileName(attr->path).GetFileName() : std::wstring();
    }
    const TimePeriod period =
        TimePeriodCollector(TimePeriodCollector::VALID_ONLY).GetTimePeriod(id);
    // Without both times there is no date to show, so folders and segments alike get the text for
    // an empty node.
    if (period.GetStart().IsNull() || period.GetEnd().IsNull())
        return Translator::LoadStr(NamingStringId::EMPTY_NODE);
    if (type == TrackTreeElemI::FOLDER)
        return Locale::GetDateString(TimeZones::GetInstance().FromUtc(period.GetStart()), false);
    return Translator::LoadStr(NamingStringId::SEGMENT_NAME);
}

bool AutoNameIfEmpty(int id)
{
    const TrackTreeElemI* elem = Holder().GetReader()->GetElem(id);
    if (!elem)
        return false;
    // True means that the node has a name, whether it is old or new; a name already there is left
    // alone.
    if (!Holder().GetReader()->GetNode(id).name.empty())
        return true;
    const std::wstring name = AutoName(id, elem->GetType());
    if (name.empty())
        return false;
    SetNodeName(id, name, true);
    return true;
}

void NumberSegments(int fileId)
{
    std::vector<int> segments;
    Alg().GetSubsegmentIds(fileId, segments);
    const std::wstring sign = Translator::LoadStr(NamingStringId::NUMBER_SIGN);
    const TrackTreeReaderI& reader = *Holder().GetReader();
    for (size_t i = 0; i < segments.size(); ++i) {
        // The number is the place among all segments, named ones included: names "", "Ride", ""
        // become 1, "Ride", 3, each number after the sign.
        if (reader.GetNode(segments[i]).name.empty())
            SetNodeName(segments[i], sign + std::to_wstring(i + 1), true);
    }
}

void UpdateNames(const std::vector<int>& ids, int reach, bool notify)
{
    const TrackTreeAlg alg = Alg();
    // Numbering comes first, because AutoNameIfEmpty would otherwise give unnamed segments the
    // general segment name and leave nothing to number.
    for (int file : alg.GetParentFileIds(ids)) {
        if (file > 0)
            NumberSegments(file);
    }
    std::vector<int> nodes;
    // ANCESTORS (-1) passes only the second test, DESCENDANTS (1) only this one, and BOTH (0)
    // passes the two.
    if (reach >= BOTH)
        alg.GetDescendantsIds(ids, nodes);
    if (reach <= BOTH) {
        std::vector<int> ancestors;
        alg.GetParentage(ids, ancestors);
        nodes.insert(nodes.end(), ancestors.begin(), ancestors.end());
    }
    bool named = false;
    // The call stands left of || so that it runs for each id, even after an earlier one returned
    // true.
    for (int id : nodes)
        named = AutoNameIfEmpty(id) || named;
    if (notify && named)
        GEventManagerImpl::Instance().Notify(GEvent::ATTRS_CHANGED);
}

void NameFromFile(int fileId)
{
    const auto attr = Holder().GetFileAttr(fileId);
    if (attr)
        SetNodeName(fileId, FileName(attr->path).GetFileName(), false);
}

void CopyNodeName(int source, int target)
{
    const TrackInfo::Node node = Holder().GetReader()->GetNode(source);
    SetNodeName(target, node.name, node.flag);
}

TrackInfo::Node JoinedSegmentName(int a, int b)
{
    const TrackTreeReaderI& reader = *Holder().GetReader();
    const TrackInfo::Node first = reader.GetNode(a);
    const TrackInfo::Node second = reader.GetNode(b);
    TrackInfo::Node joined;
    // With "#2" made up and "Ride" from the user the result is "Ride" with flag false; two made-up
    // names "#1" and "#2" give "#1 + #2" and stay made up.
    if (first.flag != second.flag)
        joined.name = first.flag ? second.name : first.name;
    else if (first.name == second.name)
        joined.name = first.name;
    else
        joined.name = first.name + L" + " + second.name;
    joined.flag = first.flag && second.flag;
    return joined;
}

// Reads both nodes, so it has to run while b is still in the tree.
void JoinSegmentNames(int a, int b)
{
    const TrackInfo::Node joined = JoinedSegmentName(a, b);
    SetNodeName(a, joined.name, joined.flag);
}

std::wstring MergedFileName(const std::vector<int>& ids)
{
    TimePeriodCollector collector(TimePeriodCollector::VALID_ONLY);
    collector.AddAll(ids);
    const TimePeriod period = collector.GetPeriod();
    if (!period.IsValid())
        return Translator::LoadStr(NamingStringId::EMPTY_FILE);
    const Time start = period.GetStart();
    const std::wstring ymd = L"GPS_" + String::Utf8ToWide(TimeConv::GetYMD(start, '-'));
    // Rounds to the nearest day: 11 hours give 0 and so the form with the time of day, 12 hours
    // give 1, 36 hours give 2.
    const int days = static_cast<int>(period.GetDuration().GetInDays() + 0.5);
    if (days > 0)
        return ymd + L"+" + Locale::GetIntString(days) +
               Translator::LoadStr(days == 1 ? NamingStringId::DAY : NamingStringId::DAYS);
    return ymd + L"_" + String::Utf8ToWide(TimeConv::GetHMS(start, TimeConv::MillisecondsNever, 0));
}

}  // namespace TrackNaming
