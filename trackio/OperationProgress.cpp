/*
 * Passes percent, status and a cancel request between a worker and its observer. The lock covers
 * one value per call, so a percent and a status read in turn may belong to different moments.
 */
#include "trackio/OperationProgress.h"

void OperationProgress::SetPercent(double percent)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_percent = percent;
}

bool OperationProgress::IsCancelled() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_cancelled;
}

void OperationProgress::SetStatus(int status)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_status = status;
}

double OperationProgress::GetPercent() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_percent;
}

int OperationProgress::GetStatus() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_status;
}

void OperationProgress::SetCancel()
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_cancelled = true;
}

// Writes without the lock, so no other thread may be using the object.
void OperationProgress::Reset()
{
    m_percent = 0;
    m_cancelled = false;
    m_status = 0;
}
