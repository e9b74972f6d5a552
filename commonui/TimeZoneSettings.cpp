/*
 * Keeps unknown numbers out of the method by falling back to local time.
 */
#include "commonui/TimeZoneSettings.h"

TimeZoneSettings::Method TimeZoneSettings::SetMethod(int value)
{
    method = value == SHOW_UTC || value == SHOW_CHOSEN_ZONE ? Method(value) : SHOW_LOCAL_TIME;
    return method;
}
