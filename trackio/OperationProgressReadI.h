#pragma once

// The observer's side of a long operation, polled by the user interface thread.
class OperationProgressReadI
{
public:
    virtual ~OperationProgressReadI() = default;
    virtual double GetPercent() const = 0;
    // 0 before the operation, 1 while it runs, its result afterwards.
    virtual int GetStatus() const = 0;
    // Asks the worker to stop at its next check of IsCancelled.
    virtual void SetCancel() = 0;
};
