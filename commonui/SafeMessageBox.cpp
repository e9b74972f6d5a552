#include "commonui/SafeMessageBox.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include <QCoreApplication>
#include <QMetaObject>

#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "core/AppExit.h"

namespace {

// One request, shared by the asking thread and the queued call: whichever outlives the other
// still finds it whole.
struct Request
{
    std::wstring text;
    unsigned style = 0;
    int result = 0;
    bool answered = false;
    std::condition_variable answeredSignal;
};

struct Requests
{
    std::mutex mutex;
    std::set<std::shared_ptr<Request>> pending;
    bool closed = false;
    int refusals = 0;
};

Requests& TheRequests()
{
    static Requests requests;
    return requests;
}

// Answers a request; the caller holds the lock. The request is taken by value: the reference
// a caller has may be the pending set's own copy, which the erase destroys.
void Answer(Requests& requests, std::shared_ptr<Request> request, int result)
{
    request->result = result;
    request->answered = true;
    requests.pending.erase(request);
    request->answeredSignal.notify_all();
}

void ReleaseLocked(Requests& requests)
{
    while (!requests.pending.empty())
        Answer(requests, *requests.pending.begin(), 0);
}

void Close()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> lock(requests.mutex);
    requests.closed = true;
    ReleaseLocked(requests);
}

// The queued call, on the GUI thread.
void ShowQueued(const std::shared_ptr<Request>& request)
{
    Requests& requests = TheRequests();
    {
        std::lock_guard<std::mutex> lock(requests.mutex);
        if (request->answered)
            return;  // released before its turn: the box never shows
    }
    const int result =
        MfcHelper::GetMainWindow() ? AppMessageBox::Show(request->text, request->style) : 0;
    std::lock_guard<std::mutex> lock(requests.mutex);
    if (!request->answered)
        Answer(requests, request, result);
}

void CloseAtStage(AppExit::Stage stage)
{
    if (stage >= AppExit::Closing)
        Close();
}

// Made when the QApplication is: from then on the application's end releases every request.
void ConnectToApplication()
{
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &Close);
    AppExit::GetSignal().connect(&CloseAtStage);
}
Q_COREAPP_STARTUP_FUNCTION(ConnectToApplication)

}  // namespace

int SafeMessageBox::Show(const std::wstring& text, unsigned style)
{
    if (MfcHelper::IsGuiThread())
        return MfcHelper::GetMainWindow() ? AppMessageBox::Show(text, style) : 0;

    auto request = std::make_shared<Request>();
    request->text = text;
    request->style = style;
    Requests& requests = TheRequests();
    std::unique_lock<std::mutex> lock(requests.mutex);
    if (requests.closed || requests.refusals > 0 || AppExit::GetStage() != AppExit::Running ||
        !QCoreApplication::instance() || !MfcHelper::GetMainWindow())
        return 0;
    requests.pending.insert(request);
    // Posted under the lock: workers post one at a time, so that the event queue of the
    // (uninstrumented) Qt library is never filled by two threads at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [request] { ShowQueued(request); }, Qt::QueuedConnection);
    request->answeredSignal.wait(lock, [&] { return request->answered; });
    return request->result;
}

void SafeMessageBox::ReleasePending()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> lock(requests.mutex);
    ReleaseLocked(requests);
}

int SafeMessageBox::PendingCount()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> lock(requests.mutex);
    return static_cast<int>(requests.pending.size());
}

SafeMessageBox::Refusal::Refusal()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> lock(requests.mutex);
    ++requests.refusals;
    ReleaseLocked(requests);
}

SafeMessageBox::Refusal::~Refusal()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> lock(requests.mutex);
    --requests.refusals;
}
