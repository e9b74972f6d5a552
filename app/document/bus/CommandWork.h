#pragma once

#include <string>

#include "app/document/bus/BackgroundWork.h"

// The long work of one command module on the background work. A job over few points runs at
// once, compute then finish, as a plain command would; a large one runs on the worker and
// finishes at the tick after, or not at all when Esc cancels it. Either way a compute that
// throws or finds itself cancelled finishes nothing, so the document stays as it was.
//
// The module's job still running when the module goes is cancelled and waited for: its finish
// would reach into the module. The work outlives this. GUI thread only.
class CommandWork
{
public:
    // Jobs over at least this many points run on the worker.
    static constexpr long long LARGE_POINTS = 50000;

    // A job of the command with that name: the status bar says "<name>... (Esc cancels)" while
    // it runs, and "<name> cancelled: nothing changed." once it ended cancelled or failed.
    static BackgroundWork::Job NamedJob(const std::wstring& name);

    explicit CommandWork(BackgroundWork& work) : m_work(work) {}
    ~CommandWork();
    CommandWork(const CommandWork&) = delete;
    CommandWork& operator=(const CommandWork&) = delete;

    // False, running nothing, while any job of the work is busy (the document must stand
    // still for it).
    bool Run(BackgroundWork::Job job, long long points);
    // The same on the worker whatever its size.
    bool Start(BackgroundWork::Job job);
    bool IsBusy() const { return m_work.IsBusy(); }
    BackgroundWork& GetWork() const { return m_work; }

private:
    BackgroundWork& m_work;
    // The work's number of this module's last job; 0 for none.
    unsigned m_job = 0;
};
