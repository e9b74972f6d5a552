#pragma once

#include "core/Time.h"

// When the program may look for an update by itself: not within 7 days of the moment noted
// in "LastCheck" of the settings section "Updater" (days as a real number). The user's
// "Remind later" notes it, and so does an automatic check that failed, so that a machine
// without a connection tries again a week later instead of at every start.
namespace UpdateSchedule {

// The noted moment; the null time when none is noted, or when the value is no number, not
// finite, or lies after now (a clock set back must not hold checks off for longer).
Time ReadLastCheck(const Time& now);
// Notes now; false when the settings could not be written.
bool NoteCheck(const Time& now);
// Forgets the whole section, so that the next start checks again.
void Clear();
// True unless the noted moment plus 7 days lies after now.
bool IsCheckDue(const Time& now);

}  // namespace UpdateSchedule
