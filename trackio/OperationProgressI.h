#pragma once

// The worker's side of a long operation (a load or a save): it reports how far it got and
// its status, and asks whether the user wants it to stop. Implementations are safe to call
// while another thread reads the same object through OperationProgressReadI.
class OperationProgressI
{
public:
    virtual ~OperationProgressI() = default;
    // Percent done, 0 to 100.
    virtual void SetPercent(double percent) = 0;
    // True once the observer asked the operation to stop; the worker decides when to look.
    virtual bool IsCancelled() const = 0;
    // A TrackLoaderI::LoadStatus or TrackSaverI::SaveStatus value.
    virtual void SetStatus(int status) = 0;
};
