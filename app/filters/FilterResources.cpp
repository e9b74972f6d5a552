/*
 * Fills the string table with the filters' English texts in a single call: reason names, row
 * labels, condition prefixes, messages and command texts. FilterReasonTable loads the reason names
 * from the table when it is built, and FilterUI builds one in its constructor, so this must run
 * before a FilterUI is made. FilterUI::CommandName looks up the command texts later, when a job is
 * started.
 */
#include "app/filters/FilterResources.h"

#include "app/filters/FilterUI.h"
#include "baseui/ResourceTable.h"

void RegisterFilterResources()
{
    // Command texts are keyed by the command's own id, so a command and its text share one number.
    // The first line feed in them separates the status text from the tooltip, and
    // FilterUI::CommandName takes what follows it as the name of the job: the spikes command runs
    // as "Filter spikes". In the question about resetting times the line feeds are plain line
    // breaks. A trailing blank in a condition prefix is part of the text.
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
        {FilterStringId::MIN_DISTANCE, L"Min. distance"},
        {FilterStringId::MIN_SPEED, L"Min. speed"},
        {FilterStringId::MAX_SPEED, L"Max. speed"},
        {FilterStringId::MAX_RADIAL_ACCEL, L"Max. radial acceleration"},
        {FilterStringId::MAX_BRAKE_ACCEL, L"Max. braking acceleration"},
        {FilterStringId::MAX_FORWARD_ACCEL, L"Max. forward acceleration"},
        {FilterStringId::DISTANCE_BELOW, L"Distance < "},
        {FilterStringId::SPEED_BELOW, L"Speed < "},
        // Without the blank the other prefixes have.
        {FilterStringId::SPEED_ABOVE, L"Speed >"},
        {FilterStringId::RADIAL_ABOVE, L"Radial accel. > "},
        {FilterStringId::BRAKE_ABOVE, L"Braking accel. > "},
        {FilterStringId::FORWARD_ABOVE, L"Forward accel. > "},
        {FilterStringId::NO_POINTS, L"The track does not contain any points."},
        {FilterStringId::SELECT_SINGLE_FILE, L"Please select a single file in the Tracks list."},
        {FilterStringId::RESET_TIMES_QUESTION,
         L"All timestamps of the current track will be regenerated\nto discard speed "
         L"values.\n\nThis action cannot be undone! Proceed?"},
        // The filter commands: status text, then tooltip.
        {FilterUI::CMD_BY_VALUE, L"Filter track by specific values\nFilter by value"},
        {FilterUI::CMD_SPIKES, L"Filter spikes from the track\nFilter spikes"},
        {FilterUI::CMD_LOCAL,
         L"Filter local inconsistencies between track points\nLocal inconsistency filter"},
        {FilterUI::CMD_STOPS, L"Filter stops from the track\nFilter stops"},
        {FilterUI::CMD_SHIFT_TIMES,
         L"Shift timestamps by setting new start time\nShift timestamps"},
        {FilterUI::CMD_RESET_TIMES, L"Reset timestamps to get a constant speed\nReset timestamps"},
        {FilterUI::CMD_DELETE_FILTERED, L"Delete filtered points\nDelete filtered points"},
        {FilterUI::CMD_RESTORE_FILTERED, L"Restore filtered points back\nRestore filtered points"},
    });
}
