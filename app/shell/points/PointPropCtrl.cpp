/*
 * Shows the current point's values in a grid whose rows are created once and then only get new
 * texts. Bus events lead to Refresh, which takes the current track and index from the tracks
 * state, has PointPropValues::Read format the values and passes them to Show. The constructor
 * subscribes at once, but events have no effect until SetUp has been called.
 */
#include "app/shell/points/PointPropCtrl.h"

#include <QPointer>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/shell/points/PointPropValues.h"
#include "app/shell/shared/PaintThemes.h"
#include "baseui/WidgetIds.h"
#include "commonui/UnitsDisp.h"
#include "core/Locale.h"

PointPropCtrl::PointPropCtrl(boost::function<std::wstring(int)> reasonText, QWidget* parent)
    : PropertyGrid(parent), m_reasonText(std::move(reasonText))
{
    WidgetIds::SetControlId(this, CONTROL);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    Subscribe();
}

void PointPropCtrl::Subscribe()
{
    // The handler holds a QPointer instead of this: it turns null when the grid is destroyed, and
    // the handler tests it before each use.
    const QPointer<PointPropCtrl> self(this);
    const auto refresh = [self] {
        if (self && self->m_setUp)
            self->Refresh();
    };
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    bus.Subscribe(
        {GEvent::TREE_CHANGED, GEvent::POINTS_CHANGED, GEvent::ACTIVE_CHANGED,
         GEvent::CURRENT_POINT, GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::POINT_INSERTED},
        refresh, 0);
    // The values are kept as finished texts with their units, so a change of units means reading
    // and formatting the point again.
    bus.Subscribe({GEvent::UNIT_OPTIONS}, refresh, 1);
}

std::vector<std::wstring> PointPropCtrl::StatusSamples() const
{
    std::vector<std::wstring> samples;
    if (!m_reasonText)
        return samples;
    // Every reason code, plain and with the widest score a scored one shows ("(100%)").
    constexpr int kCodes = 100;
    constexpr int kWidestScore = 100 * 10000;
    for (int code = 1; code < kCodes; ++code) {
        // The score sits above the lowest four decimal digits and the code within them: code 7 is
        // tried as 7 and as 1000007. Codes that yield an empty name add no sample.
        for (int value : {code, kWidestScore + code}) {
            const std::wstring text = m_reasonText(value);
            if (!text.empty())
                samples.push_back(text);
        }
    }
    return samples;
}

void PointPropCtrl::SetUp()
{
    if (m_setUp)
        return;
    // From here on events may refresh the grid; the Refresh at the end fetches whatever changed
    // before.
    m_setUp = true;
    PropertyGridPaintDelegate::Apply(*this);
    SetViewDivider(0.4);
    // Coordinates and a time of long names and wide digits, and the status texts of filtered
    // points, so that the pane's first width shows them whole.
    QStringList samples = {
        QString::fromStdWString(UnitsDisp::GetCoordString(-33.888888, -151.888888, ANGLE_DEGREES)),
        QString::fromStdWString(Locale::GetDateTimeString(Time(2000, 9, 27, 23, 58, 59, 880), 2))};
    for (const std::wstring& status : StatusSamples())
        samples << QString::fromStdWString(status);
    SetSampleValues(samples);
    SetRegSection(L"Layout\\Dialogs\\PointProp");
    // The table's order is the display order, which is not that of the id numbers: PDOP (61620)
    // follows VDOP (61613). An id added here also needs a text in Show, or its row gets no value.
    const struct
    {
        int node;
        std::initializer_list<int> items;
    } groups[] = {
        {MAIN_NODE, {NUMBER, COORDINATES, ELEVATION, DATE_TIME, STATUS}},
        {CALCULATED_NODE, {DIST_FROM_START, SPEED, ACCELERATION, HEADING}},
        {GPS_NODE, {GPS_SPEED, GPS_HEADING, HDOP, VDOP, PDOP, SATELLITES, FIX_TYPE}},
        {SENSORS_NODE, {HEART_RATE, CADENCE, TEMPERATURE}},
    };
    // Holds back repainting while the four nodes and their rows are added.
    setUpdatesEnabled(false);
    for (const auto& group : groups) {
        QStandardItem* node = AddNodeItem(group.node, true);
        for (int id : group.items)
            AddChildItem(node, id, ReadOnly);
    }
    setUpdatesEnabled(true);
    Refresh();
}

// With no current point, Read returns an empty record, and showing it clears the texts left from
// the previous point.
void PointPropCtrl::Refresh()
{
    const std::pair<int, int> current =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    Show(PointPropValues::Read(TrackTreeHolder::Instance(), current.first, current.second,
                               m_reasonText));
}

void PointPropCtrl::Show(const PointPropValues& v)
{
    // One fit of the columns for the whole point: a step through the list changes most values.
    UpdateItems({{NUMBER, Locale::GetIntString(v.number)},
                 {COORDINATES, v.coordinates},
                 {ELEVATION, v.elevation},
                 {DATE_TIME, PointPropValues::DateTimeText(v.time)},
                 {STATUS, v.status},
                 {DIST_FROM_START, v.distFromStart},
                 {SPEED, v.speed},
                 {ACCELERATION, v.acceleration},
                 {HEADING, v.heading},
                 {GPS_SPEED, v.gpsSpeed},
                 {GPS_HEADING, v.gpsHeading},
                 {HDOP, v.hdop},
                 {VDOP, v.vdop},
                 {PDOP, v.pdop},
                 {SATELLITES, v.satellites},
                 {FIX_TYPE, v.fixType},
                 {HEART_RATE, v.heartRate},
                 {CADENCE, v.cadence},
                 {TEMPERATURE, v.temperature}});
    viewport()->update();
}
