#pragma once

// A change counter that any thread may bump. Held through a shared pointer, which destroys the
// object by its own type.
class UpdateKeeperI
{
public:
    // Counts one change.
    virtual void CountChange() = 0;

protected:
    ~UpdateKeeperI() = default;
};
