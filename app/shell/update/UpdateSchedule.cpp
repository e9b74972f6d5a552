#include "app/shell/update/UpdateSchedule.h"

#include <cmath>

#include "app/shell/shared/AppConstants.h"
#include "core/RegistryKey.h"
#include "core/String.h"

namespace UpdateSchedule {

Time ReadLastCheck(const Time& now)
{
    const RegistryKey key(AppConstants::kUpdaterSection, RegistryKey::CurrentUserApp, false);
    const std::wstring text = key.ReadString(AppConstants::kLastCheckValue, L"");
    double days = 0;
    if (!String::ParseDouble(String::WideToUtf8(text), days) || !std::isfinite(days))
        return Time();
    // Eight decimals of a day are not a whole second; the moments noted are (the wall clock
    // gives whole seconds), so rounding gives back exactly the moment noted.
    const Time noted = Time::TimeSeconds(std::round(days * Time::SECONDS_PER_DAY));
    return noted > now ? Time() : noted;
}

bool NoteCheck(const Time& now)
{
    RegistryKey key(AppConstants::kUpdaterSection, RegistryKey::CurrentUserApp, true);
    return key.WriteReal(AppConstants::kLastCheckValue, now.GetAbsDays());
}

void Clear()
{
    RegistryKey key(AppConstants::kUpdaterSection, RegistryKey::CurrentUserApp, false);
    if (key)
        key.ClearSection();
}

bool IsCheckDue(const Time& now)
{
    return !(ReadLastCheck(now) + AppConstants::kUpdateCheckInterval > now);
}

}  // namespace UpdateSchedule
