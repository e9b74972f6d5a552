/*
 * OnClose and OnExit pass through Announce on the one shared AppExitState, while GetStage reads
 * its atomic stage without taking the mutex.
 */
#include "core/AppExit.h"

#include <atomic>
#include <mutex>

#include "core/Singleton.h"

namespace {

struct AppExitState
{
    AppExit::Signal signal;
    std::atomic<int> stage{AppExit::Running};
    std::mutex announcing;  // one announcement at a time; never taken by GetStage

    void Announce(AppExit::Stage next)
    {
        std::lock_guard<std::mutex> lock(announcing);
        // Stored before the signal fires, so a slot that calls GetStage already sees the new
        // stage.
        stage.store(next);
        signal(next);
    }
};

AppExitState& State()
{
    return Singleton<AppExitState>::Instance();
}

}  // namespace

void AppExit::OnStart()
{
    State();
}

void AppExit::OnClose()
{
    State().Announce(Closing);
}

void AppExit::OnExit()
{
    State().Announce(Exiting);
}

AppExit::Stage AppExit::GetStage()
{
    return static_cast<Stage>(State().stage.load());
}

AppExit::Signal& AppExit::GetSignal()
{
    return State().signal;
}
