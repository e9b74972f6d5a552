#pragma once

#include <atomic>

// The distance travelled over all runs, in metres, kept in the settings store (key "PIM",
// value "TripOdometer" under the application's key). Made with the stored value; saved when
// destroyed and at once when reset. Safe from several threads: appends, reads and resets do
// not lose one another.
class TripOdometer
{
public:
    TripOdometer();
    TripOdometer(const TripOdometer& other);
    TripOdometer& operator=(const TripOdometer& other);
    virtual ~TripOdometer();

    double GetDistance() const { return m_distance.load(); }
    // Adds the metres; a negative value (or NaN) is ignored.
    void Append(double metres);
    // 0, saved at once.
    void Reset();

private:
    bool Save() const;
    void Load();

    std::atomic<double> m_distance{0};
};
