#include "app/filters/FilterResources.h"

#include "baseui/ResourceTable.h"

void RegisterFilterResources()
{
    ResourceTable::RegisterStrings({
        {FilterStringId::NO_GPS, L"No GPS"},
        {FilterStringId::HIGH_ACCELERATION, L"High acceleration"},
        {FilterStringId::HIGH_FORWARD_ACCEL, L"High forward accel."},
        {FilterStringId::HIGH_BRAKE_ACCEL, L"High brake accel."},
        {FilterStringId::HIGH_RADIAL_ACCEL, L"High radial accel."},
        {FilterStringId::SMALL_DISTANCE, L"Small distance"},
        {FilterStringId::HIGH_SPEED, L"High speed"},
        {FilterStringId::LOW_SPEED, L"Low speed"},
        {FilterStringId::SPIKE_LONG, L"Spike (long)"},
        {FilterStringId::SPIKE, L"Spike"},
        {FilterStringId::WRONG_TIME, L"Wrong time"},
        {FilterStringId::REMOVED_BY_USER, L"Removed by user"},
        {FilterStringId::SINGLE_JUMP, L"Single jump"},
        {FilterStringId::TOO_CLOSE, L"Too close"},
        {FilterStringId::NO_TIME, L"No time"},
        {FilterStringId::LOCAL_INCONSISTENCY, L"Local inconsistency"},
        {FilterStringId::VERY_LOCAL_INCONSISTENCY, L"Very local inconsistency"},
        // The filter commands: status text, then tooltip.
        {32902, L"Filter track by specific values\nFilter by value"},
        {32903, L"Filter spikes from the track\nFilter spikes"},
        {32904, L"Filter local inconsistencies between track points\nLocal inconsistency filter"},
        {32905, L"Filter stops from the track\nFilter stops"},
        {32907, L"Shift timestamps by setting new start time\nShift timestamps"},
        {32908, L"Reset timestamps to get a constant speed\nReset timestamps"},
        {32920, L"Delete filtered points\nDelete filtered points"},
        {32921, L"Restore filtered points back\nRestore filtered points"},
    });
}
