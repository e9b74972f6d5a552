#pragma once

#include <string>
#include <vector>

#include <boost/function.hpp>

#include "commonui/PropertyGrid.h"

struct PointPropValues;

// The read-only grid of the point properties pane: every value of the current point under
// "Main", "Calculated", "GPS" and "Sensors". Recomputed on events; changes nothing. The bus
// keeps its handlers for good: they do nothing once the grid is gone. GUI thread only.
class PointPropCtrl : public PropertyGrid
{
public:
    enum Id : int
    {
        CONTROL = 1302,
        NUMBER = 61600,
        DATE_TIME = 61601,
        COORDINATES = 61604,
        DIST_FROM_START = 61605,
        SPEED = 61606,
        GPS_SPEED = 61607,
        ACCELERATION = 61608,
        HEADING = 61609,
        GPS_HEADING = 61610,
        ELEVATION = 61611,
        HDOP = 61612,
        VDOP = 61613,
        SATELLITES = 61614,
        FIX_TYPE = 61615,
        GPS_NODE = 61616,
        MAIN_NODE = 61617,
        CALCULATED_NODE = 61618,
        STATUS = 61619,
        PDOP = 61620,
        TEMPERATURE = 61621,
        CADENCE = 61622,
        HEART_RATE = 61623,
        SENSORS_NODE = 61624
    };

    // reasonText names a filter reason value.
    explicit PointPropCtrl(boost::function<std::wstring(int)> reasonText,
                           QWidget* parent = nullptr);

    // Theme, divider, saved expansion and the items; once.
    void SetUp();
    void Refresh();

private:
    void Subscribe();
    // The texts the status line can show for a filtered point.
    std::vector<std::wstring> StatusSamples() const;
    void Show(const PointPropValues& values);

    boost::function<std::wstring(int)> m_reasonText;
    bool m_setUp = false;
};
