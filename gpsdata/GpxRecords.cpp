/*
 * Tells whether a person record has a name, complete e-mail or link.
 */
#include "gpsdata/GpxRecords.h"

namespace Gpx {

bool Person::IsEmpty() const
{
    const bool emailComplete = !email.id.empty() && !email.domain.empty();
    return name.empty() && !emailComplete && link.href.empty();
}

}  // namespace Gpx
