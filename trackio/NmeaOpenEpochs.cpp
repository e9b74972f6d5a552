#include "trackio/NmeaOpenEpochs.h"

#include <cmath>

namespace {

// Two times of day closer than this belong to one epoch.
const double SAME_TIME = 1e-7;
const double SECONDS_PER_DAY = 86400.0;

// How far b lies after a, between half a day before and half a day after: 23:59:59 lies a
// second before 00:00:00.
double SecondsAfter(double a, double b)
{
    double difference = std::fmod(b - a, SECONDS_PER_DAY);
    if (difference > SECONDS_PER_DAY / 2)
        difference -= SECONDS_PER_DAY;
    else if (difference <= -SECONDS_PER_DAY / 2)
        difference += SECONDS_PER_DAY;
    return difference;
}

bool SameEpoch(const NmeaData& epoch, const NmeaData& sentence)
{
    if (std::fabs(epoch.time - sentence.time) >= SAME_TIME)
        return false;
    return !(epoch.Has(NmeaData::DATE) && sentence.Has(NmeaData::DATE) &&
             epoch.date != sentence.date);
}

}  // namespace

NmeaOpenEpochs::NmeaOpenEpochs(CloseSlot onClose) : m_onClose(std::move(onClose)), m_slots(MAX_OPEN)
{
    m_open.reserve(MAX_OPEN);
    for (int slot = static_cast<int>(MAX_OPEN) - 1; slot >= 0; --slot)
        m_free.push_back(slot);
}

void NmeaOpenEpochs::Take(const NmeaData& sentence)
{
    if (sentence.Has(NmeaData::DAMAGED)) {
        ++m_damaged;
        m_current = LEFT_OUT;
        return;
    }
    const bool timed = sentence.Has(NmeaData::TIME);
    if (!timed && m_current == LEFT_OUT)
        return;
    // An epoch begun by sentences without a time takes the first time that comes.
    const bool untimedCurrent = m_current >= 0 && !m_slots[m_current].Has(NmeaData::TIME);
    if (!timed || untimedCurrent) {
        if (m_current < 0)
            m_current = OpenAt(0.0);
        m_slots[m_current].Merge(sentence);
        return;
    }
    int slot = FindOpen(sentence);
    if (slot < 0 && IsLate(sentence)) {
        m_current = LEFT_OUT;
        return;
    }
    if (slot < 0) {
        CloseBefore(sentence.time);
        slot = OpenAt(sentence.time);
    }
    m_slots[slot].Merge(sentence);
    m_current = slot;
}

void NmeaOpenEpochs::Finish()
{
    while (!m_open.empty())
        CloseEarliest();
}

// A sentence of the time of an epoch closed early, or of one before it, that comes after it.
// Once the log has moved on past the window, no time is late any more: a later day may bring
// the same times of day again.
bool NmeaOpenEpochs::IsLate(const NmeaData& sentence)
{
    if (!m_closedEarly)
        return false;
    const double after = SecondsAfter(m_closedEarlyTime, sentence.time);
    if (after > WINDOW_SECONDS)
        m_closedEarly = false;
    return after < SAME_TIME && after >= -WINDOW_SECONDS;
}

int NmeaOpenEpochs::FindOpen(const NmeaData& sentence) const
{
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (SameEpoch(m_slots[*it], sentence))
            return *it;
    }
    return -1;
}

// Makes room for an epoch at that time of day.
void NmeaOpenEpochs::CloseBefore(double timeOfDay)
{
    while (!m_open.empty()) {
        const double earliest = m_slots[m_open.front()].time;
        const bool beyondWindow = std::fabs(SecondsAfter(earliest, timeOfDay)) > WINDOW_SECONDS;
        if (!beyondWindow && m_open.size() < MAX_OPEN)
            return;
        if (!beyondWindow) {
            m_closedEarly = true;
            m_closedEarlyTime = earliest;
        }
        CloseEarliest();
    }
}

// Takes a free slot and places it among the open ones by its time.
int NmeaOpenEpochs::OpenAt(double timeOfDay)
{
    const int slot = m_free.back();
    m_free.pop_back();
    auto place = m_open.end();
    while (place != m_open.begin() && SecondsAfter(timeOfDay, m_slots[*(place - 1)].time) > 0)
        --place;
    m_open.insert(place, slot);
    return slot;
}

void NmeaOpenEpochs::CloseEarliest()
{
    const int slot = m_open.front();
    m_open.erase(m_open.begin());
    m_onClose(m_slots[slot]);
    m_slots[slot].Clear();
    m_free.push_back(slot);
    if (m_current == slot)
        m_current = -1;
}
