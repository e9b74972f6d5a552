#include "app/shell/frame/ProgressStatusBar.h"

#include <QLabel>
#include <QProgressBar>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/bus/StatusProgressI.h"
#include "app/document/files/TrackOpenQueueImpl.h"
#include "app/shell/startup/ShellResources.h"
#include "baseui/ResourceTable.h"
#include "baseui/UiScale.h"
#include "commonui/Translator.h"
#include "core/MonotonicClock.h"

ProgressStatusBar::ProgressStatusBar(TrackOpenQueueImpl& queue,
                                     boost::shared_ptr<MonotonicClock> clock, QWidget* parent,
                                     BackgroundWork* work)
    : QStatusBar(parent),
      m_queue(queue),
      m_work(work),
      m_clock(clock),
      m_smoother(std::move(clock)),
      m_text(new QLabel(this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("status-bar"));
    m_text->setObjectName(QStringLiteral("status-text"));
    m_progress->setObjectName(QStringLiteral("status-progress"));
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(UiScale::Pixels(150, this));
    addWidget(m_text, 1);
    addPermanentWidget(m_progress);
    if (m_work)
        m_cancels = m_work->GetCancelledCount();
    m_tick = ConnectFrameTick([this] { OnTick(); });
}

ProgressStatusBar::~ProgressStatusBar() = default;

void ProgressStatusBar::OnTick()
{
    if (ShowRunning()) {
        m_cancelledUntil = 0;
        return;
    }
    if (ShowCancelled())
        return;
    if (m_smoother.Finish()) {
        SetPosition();
        SetText(m_smoother.GetText());
    }
}

bool ProgressStatusBar::ShowRunning()
{
    if (m_queue.GetState() != TrackOpenQueueImpl::IDLE || m_queue.GetQueueSize() > 0) {
        Show(m_queue.GetPercent(),
             ResourceTable::LoadString(ShellId::OPENING) + m_queue.GetCurrentFileName() + L"...");
        return true;
    }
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

bool ProgressStatusBar::ShowCancelled()
{
    if (m_work && m_work->GetCancelledCount() != m_cancels) {
        m_cancels = m_work->GetCancelledCount();
        m_smoother.Drop();
        SetPosition();
        SetText(Translator::Format(ShellId::WORK_CANCELLED, m_work->GetCancelledName()));
        m_cancelledUntil = m_clock->Now() + CANCELLED_SHOWN;
        return true;
    }
    if (m_cancelledUntil == 0)
        return false;
    if (m_clock->Now() < m_cancelledUntil)
        return true;
    m_cancelledUntil = 0;
    SetText(std::wstring());
    return true;
}

void ProgressStatusBar::Show(double percent, const std::wstring& text)
{
    if (m_smoother.Update(percent))
        SetPosition();
    if (text != m_smoother.GetText()) {
        m_smoother.SetText(text);
        SetText(text);
    }
}

void ProgressStatusBar::SetPosition()
{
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

bool ProgressStatusBar::IsIdle() const
{
    for (const StatusProgressI* source : m_sources) {
        if (source->IsRunning())
            return false;
    }
    return m_queue.GetState() == TrackOpenQueueImpl::IDLE && m_queue.GetQueueSize() == 0 &&
           !(m_work && m_work->IsBusy()) && m_smoother.GetPhase() == ProgressSmoother::IDLE;
}
