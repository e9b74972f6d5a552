/*
 * Shows running work in the status bar, one step for each frame tick. ShowRunning picks what to
 * show, the open queue before background work before the added sources, and Show passes its
 * percent and text through the smoother to the label and the bar. When nothing is shown as
 * running, OnTick lets the smoother finish and then puts up a waiting note. The smoother's phase
 * ties these together: notes wait until it is idle.
 */
#include "app/shell/frame/ProgressStatusBar.h"

#include <QLabel>
#include <QProgressBar>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/bus/StatusNote.h"
#include "app/document/bus/StatusProgressI.h"
#include "app/document/files/TrackOpenQueueImpl.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/ResourceTable.h"
#include "baseui/UiScale.h"

// The counts of notes and cancelled jobs start at their present values, so whatever came before
// the bar was made is not shown. The background work may be null.
ProgressStatusBar::ProgressStatusBar(TrackOpenQueueImpl& queue,
                                     boost::shared_ptr<MonotonicClock> clock, QWidget* parent,
                                     BackgroundWork* work)
    : QStatusBar(parent),
      m_queue(queue),
      m_work(work),
      m_smoother(std::move(clock)),
      m_text(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_notes(StatusNote::GetCount())
{
    setObjectName(QStringLiteral("status-bar"));
    m_text->setObjectName(QStringLiteral("status-text"));
    m_progress->setObjectName(QStringLiteral("status-progress"));
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(UiScale::Pixels(150, this));
    // A showMessage text covers this label but not the progress bar, which is added as a permanent
    // widget.
    addWidget(m_text, 1);
    addPermanentWidget(m_progress);
    if (m_work)
        m_cancels = m_work->GetCancelledCount();
    // The connection is the last member, so it is destroyed first and no tick can reach members
    // already gone.
    m_tick = ConnectFrameTick([this] { OnTick(); });
}

ProgressStatusBar::~ProgressStatusBar() = default;

void ProgressStatusBar::OnTick()
{
    if (ShowRunning())
        return;
    // Cancelled work drops its run at once: a bar filling up would say that it was done.
    if (m_work && m_work->GetCancelledCount() != m_cancels) {
        m_cancels = m_work->GetCancelledCount();
        // This leaves the smoother idle, so Finish below does nothing and a waiting note can show
        // in this same tick.
        m_smoother.Drop();
        SetPosition();
        SetText(m_smoother.GetText());
    }
    if (m_smoother.Finish()) {
        SetPosition();
        SetText(m_smoother.GetText());
    }
    // A note posted while work held the pane shows once the bar has cleared.
    if (m_smoother.GetPhase() == ProgressSmoother::IDLE && StatusNote::GetCount() != m_notes) {
        // Notes are counted, not queued: when three were posted during the work, the last one
        // shows and all three count as shown.
        m_notes = StatusNote::GetCount();
        SetText(StatusNote::GetText());
    }
}

bool ProgressStatusBar::ShowRunning()
{
    if (m_queue.GetState() != TrackOpenQueueImpl::IDLE || m_queue.GetQueueSize() > 0) {
        Show(m_queue.GetPercent(),
             ResourceTable::LoadString(ShellId::OPENING) + m_queue.GetCurrentFileName() + L"...");
        return true;
    }
    // Shorter work falls through to the sources, so a running save can still show meanwhile.
    if (m_work && m_work->IsBusy() && m_work->GetSeconds() > WORK_SHOWN_AFTER) {
        Show(m_work->GetPercent(), m_work->GetText());
        return true;
    }
    for (const StatusProgressI* source : m_sources) {
        if (source->IsRunning()) {
            Show(source->GetPercent(), source->GetStatusText());
            return true;
        }
    }
    return false;
}

void ProgressStatusBar::Show(double percent, const std::wstring& text)
{
    // A note of the work before (showMessage) gives way to the work now.
    if (!currentMessage().isEmpty())
        clearMessage();
    // Update goes before the text comparison because new work during the finish resets the
    // smoother and empties its text; a text set earlier would be lost.
    if (m_smoother.Update(percent))
        SetPosition();
    if (text != m_smoother.GetText()) {
        m_smoother.SetText(text);
        SetText(text);
    }
}

void ProgressStatusBar::SetPosition()
{
    // The bar counts tenths of a percent and cuts off the rest: 33.37 becomes 333.
    m_progress->setValue(static_cast<int>(m_smoother.GetShown() * 10));
}

void ProgressStatusBar::SetText(const std::wstring& text)
{
    m_text->setText(QString::fromStdWString(text));
}

QString ProgressStatusBar::GetText() const
{
    return m_text->text();
}

int ProgressStatusBar::GetPosition() const
{
    return m_progress->value();
}

// Background work counts from its start here, even during the first half second when it is not
// shown.
bool ProgressStatusBar::IsIdle() const
{
    for (const StatusProgressI* source : m_sources) {
        if (source->IsRunning())
            return false;
    }
    return m_queue.GetState() == TrackOpenQueueImpl::IDLE && m_queue.GetQueueSize() == 0 &&
           !(m_work && m_work->IsBusy()) && m_smoother.GetPhase() == ProgressSmoother::IDLE;
}
