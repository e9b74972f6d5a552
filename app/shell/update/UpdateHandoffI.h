#pragma once

// What start-up asks of the update service: install an update that is ready, or clean up and
// check for a new one when the last check is old enough.
class UpdateHandoffI
{
public:
    virtual ~UpdateHandoffI() = default;

    // True when a ready update's installation started: the program then ends before its
    // window shows.
    virtual bool InstallReadyUpdate() = 0;
    // Nothing was ready: remove what an earlier download left behind.
    virtual void CleanUp() = 0;
    // Starts a check in the background unless the last one is recent.
    virtual void StartCheckIfDue() = 0;
};
