/*
 * Turns uneven progress reports into a steadily moving percent. Update starts a run, keeps the
 * last real input apart from the shown value and decides between jumping, creeping and waiting;
 * Finish, called repeatedly, takes the run through its end and back to idle.
 */
#include "app/shell/frame/ProgressSmoother.h"

#include "core/MonotonicClock.h"

namespace {

const double kCreepWaitMs = 500;
const double kQuickFinishMs = 100;
const double kProcessingMs = 600;

}  // namespace

ProgressSmoother::ProgressSmoother(boost::shared_ptr<MonotonicClock> clock)
    : m_clock(std::move(clock))
{}

double ProgressSmoother::NowMs() const
{
    return m_clock->Now() * 1000;
}

void ProgressSmoother::Reset()
{
    m_lastInput = 0;
    m_shown = 0;
    m_text.clear();
    m_phase = IDLE;
}

bool ProgressSmoother::Update(double x)
{
    if (m_phase == FINISHING)
        Reset();
    const double now = NowMs();
    if (m_phase == IDLE) {
        m_phase = RUNNING;
        m_startMs = now;
        m_lastChangeMs = now;
    }
    const double s = m_shown;
    const double p = m_lastInput;
    // From 50 the next step is 50.5; from 90 it is 90 + 10 / 60, about 90.17.
    const double creep = s > 80 ? s + (100 - s) / 60 : s + 0.5;
    const bool waited = now - m_lastChangeMs > kCreepWaitMs;
    double v = s;
    if (x > s || x < p)
        v = x;
    else if (x == p) {
        if (!waited)
            return false;
        v = creep;
    } else if (x != s) {
        if (!waited)
            return false;
        // The input rose but is still behind the crept value, so the bar moves a third of a step:
        // shown 50 and input 45 after 40 give about 50.17.
        v = (2 * s + creep) / 3;
    } else
        v = x;
    if (v == s || v < 0)
        return false;
    m_lastInput = x;
    m_shown = v;
    m_lastChangeMs = now;
    return true;
}

bool ProgressSmoother::Finish()
{
    const double now = NowMs();
    if (m_phase == IDLE)
        return false;
    if (m_phase == RUNNING) {
        // A run that ends short of 100 and within 100 ms of its last change skips the text and
        // holds its value until the clearing below.
        const bool quick = m_lastInput == 100 || now - m_lastChangeMs > kQuickFinishMs;
        m_phase = FINISHING;
        if (quick) {
            m_shown = 100;
            m_lastChangeMs = now;
            m_text = L"Processing...";
            return true;
        }
    }
    if (now - m_lastChangeMs <= kProcessingMs)
        return false;
    Reset();
    return true;
}
