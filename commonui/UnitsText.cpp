/*
 * Loads common strings and writes rounded numbers for the unit formatters.
 */
#include "commonui/UnitsText.h"

#include <climits>
#include <cmath>

#include "commonui/XmlResources.h"
#include "core/Locale.h"

namespace UnitsText {

std::wstring Load(unsigned id)
{
    return XmlResources::GetInstance().LoadStr(id);
}

std::wstring WholeNumber(double value)
{
    // Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
    const double whole = std::floor(value + 0.5);
    // Casting a value outside int is undefined; NaN fails both comparisons and skips the cast too.
    if (whole >= INT_MIN && whole <= INT_MAX)
        return Locale::GetIntString(static_cast<int>(whole));
    return Locale::GetDoubleString(whole, 0);
}

}  // namespace UnitsText
