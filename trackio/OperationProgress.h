#pragma once

#include <boost/thread/mutex.hpp>

#include "trackio/OperationProgressI.h"
#include "trackio/OperationProgressReadI.h"

// Percent, status and cancel flag of one long operation, shared by the worker thread that
// runs it and the user interface thread that polls it. Each accessor holds the mutex, so it
// is atomic with respect to the others.
//
// Life: status LS_IDLE (SS_IDLE) when made or after Reset; LS_LOADING (SS_SAVING) while
// OpenTrack (SaveTrack) runs; the result afterwards. Reset is for reuse and may be called only
// while no worker uses the object.
class OperationProgress : public OperationProgressI, public OperationProgressReadI
{
public:
    OperationProgress() = default;

    void SetPercent(double percent) override;
    bool IsCancelled() const override;
    void SetStatus(int status) override;

    double GetPercent() const override;
    int GetStatus() const override;
    void SetCancel() override;

    void Reset();

private:
    mutable boost::mutex m_mutex;
    int m_status = 0;
    double m_percent = 0;
    bool m_cancelled = false;
};

// For callers that want no progress: reports go nowhere and nothing is ever cancelled.
class NoOperationProgress : public OperationProgressI
{
public:
    void SetPercent(double) override {}
    bool IsCancelled() const override { return false; }
    void SetStatus(int) override {}
};
