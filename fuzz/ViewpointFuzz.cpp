// The viewpoint file reader, and its writer on what it read: a second read of the saved file
// must give the same viewpoints.
#include <cmath>
#include <cstdlib>

#include "external/math/TMath.h"
#include "fuzz/FuzzFile.h"
#include "gpsdata/ViewpointSet.h"

namespace {

// The same number after a trip through the file's 15 digits and the degree conversion; an
// angle too large to write in degrees is not compared.
bool SameNumber(double first, double second, double toFile)
{
    if (!std::isfinite(first * toFile))
        return true;
    const double scale = std::fmax(std::fabs(first), std::fabs(second));
    return std::fabs(first - second) <= scale * 1e-13 + 1e-300;
}

bool SameViewpoint(const Viewpoint& a, const Viewpoint& b)
{
    const double degrees = TMath<double>::RAD_TO_DEG;
    return a.name == b.name && a.renderMode == b.renderMode &&
           SameNumber(a.heading, b.heading, degrees) && SameNumber(a.tilt, b.tilt, degrees) &&
           SameNumber(a.bank, b.bank, degrees) && SameNumber(a.altitude, b.altitude, 1) &&
           SameNumber(a.latitude, b.latitude, degrees) &&
           SameNumber(a.longitude, b.longitude, degrees);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile input("xml");
    static FuzzFile output("xml");
    input.Write(data, size);
    ViewpointSet read(input.GetPath());
    if (read.GetSize() == 0)
        return 0;
    output.Write(data, 0);  // an empty file: the set starts without viewpoints
    ViewpointSet saved(output.GetPath());
    for (int i = 0; i < read.GetSize(); ++i)
        saved.Add(read.Get(i));
    if (!saved.Save())
        std::abort();
    ViewpointSet again(output.GetPath());
    if (again.GetSize() != read.GetSize())
        std::abort();
    for (int i = 0; i < read.GetSize(); ++i) {
        if (!SameViewpoint(read.Get(i), again.Get(i)))
            std::abort();
    }
    return 0;
}
