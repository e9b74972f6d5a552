#pragma once

// One consumer's view of a change counter: it remembers the count it last saw. A watcher is
// used by one thread at a time. Held through a shared pointer, which destroys the object by its
// own type.
class UpdateWatcherI
{
public:
    // True when the count moved since the last look (the first look always sees a change), and
    // remembers it; several changes between two looks are seen as one. A watcher whose counter
    // is gone sees no change.
    virtual bool HasChanged() = 0;
    // Remembers the current count and returns it; the last seen count when the counter is gone.
    virtual int Reset() = 0;

protected:
    ~UpdateWatcherI() = default;
};
