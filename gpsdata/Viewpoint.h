#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// A named camera position over the map: where the eye is, how it looks and how the scene is
// drawn. Angles are held in radians; the viewpoint file stores them in degrees.
class Viewpoint
{
public:
    // An empty name and the next id of the process; the other fields are 0 until set.
    Viewpoint();

    // The last id given; the next viewpoint takes one more. Safe from any thread.
    static std::atomic<int> last_id;

    std::wstring name;
    int32_t renderMode = 0;  // a number the caller defines
    double heading = 0;
    double tilt = 0;
    double bank = 0;
    double altitude = 0;  // as the file gives it
    double latitude = 0;
    double longitude = 0;
    int32_t id;  // unique within the process; copies keep it
};
