#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/mapview/palettes/PaletteI.h"
#include "app/mapview/palettes/ValueGetter.h"
#include "trackbase/TrackData.h"

namespace {

// Calculated values given by hand, one record per point.
class FixedCalcData : public CalcDataGeneralI
{
public:
    explicit FixedCalcData(std::vector<CalcTrackParams> params) : m_params(std::move(params)) {}
    TrackBox GetValidBox() const override { return {}; }
    TrackBox GetFilteredBox() const override { return {}; }
    float GetMaxSpeed() const override { return 0; }
    float GetMinAcceleration() const override { return 0; }
    float GetMaxAcceleration() const override { return 0; }
    double GetLength() const override { return 0; }
    CalcTrackParams GetParams(int index) const override
    {
        return index >= 0 && index < int(m_params.size()) ? m_params[size_t(index)]
                                                          : CalcTrackParams();
    }
    // A run is read from here, a list through GetParams: the tests that compare the two hold
    // the block to the records.
    const CalcTrackParams* GetParamsBlock(int first, int last) const override
    {
        if (first < 0 || last < first || last >= int(m_params.size()))
            return nullptr;
        return &m_params[size_t(first)];
    }

private:
    std::vector<CalcTrackParams> m_params;
};

// Three points an hour apart at elevations 100, 200, 400 m; heart rate 100, 120, 200.
class ValueGetterTest : public testing::Test
{
protected:
    ValueGetterTest()
    {
        const double elevations[] = {100, 200, 400};
        const unsigned char rates[] = {100, 120, 200};
        const double gpsSpeeds[] = {10, 30, 99};
        for (int i = 0; i < 3; ++i) {
            TrackPoint point(TVector3<double>(8 + 0.01 * i, 47, elevations[i]),
                             Time::TimeSeconds(3.8e9 + 3600.0 * i));
            point.SetHeartRate(rates[i]);
            point.SetCadence(rates[i]);
            point.SetTemperature(float(rates[i]) / 10);
            point.SetGpsSpeed(gpsSpeeds[i]);
            point.SetGpsAzimuth(45.0 * i);
            m_data.points.push_back(point);
        }
        CalcTrackParams second;
        second.legLength = 5000;
        second.legLengthSpace = 500;
        second.speed = 5;
        second.heading = 80;
        CalcTrackParams third = second;
        third.legLength = 15000;
        third.speed = 15;
        m_calc = std::make_unique<FixedCalcData>(std::vector<CalcTrackParams>{{}, second, third});
    }

    double Value(int parameter, int aggregate, const std::vector<int>& indices) const
    {
        return ValueGetter(m_data, *m_calc, parameter, aggregate).ValueOf(indices);
    }

    double RangeValue(int parameter, int aggregate, int first, int last) const
    {
        return ValueGetter(m_data, *m_calc, parameter, aggregate).ValueOfRange(first, last);
    }

    TrackData m_data;
    std::unique_ptr<FixedCalcData> m_calc;
};

}  // namespace

TEST_F(ValueGetterTest, ValuesPerParameter)
{
    const std::vector<int> all{0, 1, 2};
    const struct
    {
        int parameter;
        int aggregate;
        double value;
    } rows[] = {
        {PaletteParameter::SPEED, PaletteAggregate::AVG, 10.0},  // 20 km in 2 h
        {PaletteParameter::SPEED, PaletteAggregate::MIN, 5.0},
        {PaletteParameter::SPEED, PaletteAggregate::MAX, 15.0},
        {PaletteParameter::GPS_SPEED, PaletteAggregate::AVG, 20.0},  // the last point's 99 not
        {PaletteParameter::GPS_SPEED, PaletteAggregate::MAX, 30.0},
        {PaletteParameter::ELEVATION, PaletteAggregate::AVG, 225.0},  // (150 + 300) / 2
        {PaletteParameter::STEEPNESS, PaletteAggregate::AVG, 30.0},   // 300 m over 1000 m
        {PaletteParameter::HEART_RATE, PaletteAggregate::AVG, 110.0},
        {PaletteParameter::CADENCE, PaletteAggregate::AVG, 110.0},
        {PaletteParameter::TEMPERATURE, PaletteAggregate::AVG, 11.0},
        {PaletteParameter::GPS_HEADING, PaletteAggregate::AVG, 90.0},
        {PaletteParameter::NONE, PaletteAggregate::AVG, 0.0},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(Value(row.parameter, row.aggregate, all), row.value, 1e-4) << row.parameter;
        // A run given by its ends reads the same points in the same order.
        EXPECT_EQ(RangeValue(row.parameter, row.aggregate, 0, 2),
                  Value(row.parameter, row.aggregate, all))
            << row.parameter;
    }
    EXPECT_EQ(Value(PaletteParameter::HEADING, 1, {0, 1}), 80.0);
    EXPECT_NEAR(Value(PaletteParameter::HEADING, 1, all), 90.0, 0.5);  // due east
}

TEST_F(ValueGetterTest, DegenerateRunsStayFinite)
{
    const int parameters[] = {2, 3, 5, 6, 7, 8, 9, 10, 11};
    for (int parameter : parameters) {
        EXPECT_EQ(Value(parameter, 1, {}), 0.0) << parameter;
        EXPECT_EQ(Value(parameter, 1, {0, 7}), 0.0) << parameter;
        EXPECT_EQ(RangeValue(parameter, 1, 0, 7), 0.0) << parameter;
        EXPECT_EQ(RangeValue(parameter, 1, -1, 1), 0.0) << parameter;
        EXPECT_EQ(RangeValue(parameter, 1, 2, 1), 0.0) << parameter;
        EXPECT_EQ(RangeValue(parameter, 1, 1, 1), Value(parameter, 1, {1})) << parameter;
        EXPECT_TRUE(std::isfinite(Value(parameter, 1, {1}))) << parameter;
        EXPECT_TRUE(std::isfinite(Value(parameter, 1, {1, 1}))) << parameter;
    }
    EXPECT_EQ(Value(PaletteParameter::HEART_RATE, 1, {2}), 0.0);  // no point but the last
    // Two points at one time: the span counts as 1e-6 hours.
    EXPECT_NEAR(Value(PaletteParameter::SPEED, 1, {1, 1}), 5.0 / 1e-6, 1e-3);
    // A run of one point has no distance: the divisor is 0.001 m, and the rise 0.
    EXPECT_EQ(Value(PaletteParameter::STEEPNESS, 1, {1}), 0.0);
}

// Elevation and steepness read only the points that have an elevation: a point without one is
// not at 0 m. A run where none has one has no value (NaN, coloured as a missing value is).
TEST_F(ValueGetterTest, PointsWithoutElevationAreLeftOut)
{
    const int elevation = PaletteParameter::ELEVATION;
    const int steepness = PaletteParameter::STEEPNESS;
    const int avg = PaletteAggregate::AVG;
    m_data.points[1].ClearElevation();
    EXPECT_NEAR(Value(elevation, avg, {0, 1, 2}), (100 + 400) / 2.0, 1e-9);
    EXPECT_NEAR(Value(elevation, avg, {0, 1}), 100, 1e-9);
    EXPECT_NEAR(Value(steepness, avg, {0, 1, 2}), 30, 1e-9);  // 300 m over 1000 m
    m_data.points[0].ClearElevation();
    EXPECT_NEAR(Value(elevation, avg, {0, 1, 2}), 400, 1e-9);
    EXPECT_TRUE(std::isnan(Value(elevation, avg, {0, 1})));
    EXPECT_TRUE(std::isnan(Value(steepness, avg, {0, 1})));
    m_data.points[2].ClearElevation();
    for (int parameter : {elevation, steepness}) {
        EXPECT_TRUE(std::isnan(Value(parameter, avg, {0, 1, 2}))) << parameter;
        EXPECT_TRUE(std::isnan(RangeValue(parameter, avg, 0, 2))) << parameter;
    }
}
