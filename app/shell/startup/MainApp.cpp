/*
 * Takes the program from start to end: InitInstance builds the parts in order, Run turns the event
 * loop, and ExitInstance takes them down. m_frame is the hub, since the signal handler, the
 * session handler, the tick hooks and the start hook reach the window through it. A false from
 * InitInstance means no event loop, with m_exitCode at 1 after a failure and at 0 after a
 * hand-over or the start of an update's installation.
 */
#include "app/shell/startup/MainApp.h"

#include <cstdio>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include "app/document/files/TracksFileUI.h"
#include "app/shell/frame/CloseSequence.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/shared/AppServices.h"
#include "app/shell/startup/CommandLine.h"
#include "app/shell/startup/ExitSignals.h"
#include "app/shell/startup/FrameTickDriver.h"
#include "app/shell/startup/SettingsDamageNotice.h"
#include "app/shell/startup/ShellResources.h"
#include "app/shell/startup/SingleInstance.h"
#include "app/shell/uicheck/UiCheckHook.h"
#include "core/AppExit.h"
#include "core/MonotonicClock.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "trackio/GpxTrackLoader.h"

MainApp::MainApp() : MainApp(Parts()) {}

MainApp::MainApp(Parts parts) : m_parts(std::move(parts))
{
    // Filled in here so that the frame and the tick driver get the same clock.
    if (!m_parts.clock)
        m_parts.clock = MonotonicClock::System();
    AppExit::OnStart();
}

MainApp::~MainApp()
{
    // What calls into m_frame goes before it. After ExitInstance the frame and the UI check are
    // already null, and their resets do nothing.
    m_signals.reset();
    m_uiCheck.reset();
    m_tick.reset();
    m_frame.reset();
}

// A size of 1024 by 768 gives (10, 10) and true; 0 by 768 gives false with x and y untouched, and
// ShowWindow then maximises.
bool MainApp::PlaceWindow(int width, int height, int& x, int& y)
{
    if (width < 1 || height < 1)
        return false;
    x = 10;
    y = 10;
    return true;
}

bool MainApp::InitInstance()
{
    CatchExitSignals();
    RegistryKey::SetAppSection(AppConstants::kAppSection);
    // Before the open queue's worker can parse a file: GPX names and descriptions keep their
    // spaces and line breaks.
    GpxTrackLoader::PrepareXmlParser();
    RegisterProgramResources();
    AppServices::GetNamer();
    TracksFileUI& files = m_parts.files ? *m_parts.files : AppServices::GetTracksFileUI();
    FilterUI& filters = m_parts.filters ? *m_parts.filters : AppServices::GetFilterUI();
    m_frame = std::make_unique<MainFrame>(files, filters, m_parts.clock);

    // After the frame object, because the start files and the start hook are stored in it, but
    // before Create, so that a second start makes no window.
    if (m_parts.singleInstance && !TakeSingleInstance(files))
        return false;

    if (!m_frame->Create()) {
        m_exitCode = 1;
        return false;
    }
    HandleEndOfSession();
    UpdateHandoffI& updates =
        m_parts.updateHandoff ? *m_parts.updateHandoff : UpdaterUI::Create(m_parts.updater);
    if (updates.InstallReadyUpdate())
        return false;
    updates.CleanUp();
    updates.StartCheckIfDue();
    ShowWindow();
    StartHeartbeat();
    // Once the window shows: what reading the settings found damaged so far.
    QTimer::singleShot(0, m_frame->GetWnd(), [] { SettingsDamageNotice::ShowIfAny(); });
    return true;
}

// False when this start ends here: its files went to the running copy, or none took them.
bool MainApp::TakeSingleInstance(TracksFileUI& files)
{
    const SingleInstance::Result check = SingleInstance::Get().Check(CommandLine::Get().GetFiles());
    if (check == SingleInstance::HANDED_OVER)
        return false;
    if (check == SingleInstance::FAILED) {
        std::fputs(
            "Brenvolt: another copy is starting or stopping and took no files; please try "
            "again.\n",
            stderr);
        m_exitCode = 1;
        return false;
    }
    // A copy that runs alone opens its own files too, so this comes before the ALONE case returns.
    m_frame->SetStartFiles(CommandLine::Get().GetFiles());
    if (check == SingleInstance::ALONE) {
        std::fprintf(stderr,
                     "Brenvolt: a second start cannot reach this copy (%s); it runs alone.\n",
                     String::WideToUtf8(SingleInstance::Get().GetProblem()).c_str());
        return true;
    }
    // Runs after this function has returned. The captured reference is bound to the caller's
    // TracksFileUI, not to the parameter, so it holds as long as that object lives.
    m_frame->SetStartHook([this, &files] {
        SingleInstance::Get().StartDelivering(
            [&files](const std::wstring& path) { files.GetQueue().OpenFile(path); },
            [this] { m_frame->BringForward(); });
    });
    return true;
}

// A signal is taken from the start on; the event loop hears of it once the window is up.
void MainApp::CatchExitSignals()
{
    // The frame is null until InitInstance makes it and again after ExitInstance, hence the test
    // before the window is asked for.
    m_signals = std::make_unique<ExitSignals>([this](int) {
        if (m_frame && m_frame->GetWnd())
            m_frame->GetCloseSequence().CloseUnasked();
    });
}

void MainApp::HandleEndOfSession()
{
#ifndef QT_NO_SESSIONMANAGER
    // With the window as context the connection ends when the window does, so this has to run
    // after Create.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_frame->GetWnd(),
                     [this](QSessionManager& manager) {
                         // Without the session manager's leave no question may be shown.
                         if (!manager.allowsInteraction())
                             return;
                         const bool goOn = m_frame->GetCloseSequence().AskBeforeSessionEnds();
                         manager.release();
                         if (!goOn)
                             manager.cancel();
                     });
#endif
}

QRect MainApp::NormalPlace(const QRect& screen)
{
    // Multiplied first, because 4 / 5 alone is 0 in whole numbers. An available area of 1920 by
    // 1040 at (0, 0) gives 1536 by 832 at (192, 104).
    QRect place(QPoint(), screen.size() * 4 / 5);
    place.moveCenter(screen.center());
    return place;
}

void MainApp::ShowWindow()
{
    QMainWindow* window = m_frame->GetWnd();
    const std::pair<int, int> size = CommandLine::Get().GetSize();
    int x = 0;
    int y = 0;
    if (PlaceWindow(size.first, size.second, x, y)) {
        window->setGeometry(x, y, size.first, size.second);
        window->show();
        return;
    }
    // Set before the window is maximised, so that it becomes the size to restore to.
    if (const QScreen* screen = window->screen())
        window->setGeometry(NormalPlace(screen->availableGeometry()));
    window->showMaximized();
}

void MainApp::StartHeartbeat()
{
    FrameTickDriver::Hooks hooks;
    hooks.isMinimised = [this] { return m_frame->GetWnd() && m_frame->GetWnd()->isMinimized(); };
    hooks.isModalLoop = [] {
        return QApplication::activeModalWidget() || QApplication::activePopupWidget();
    };
    hooks.repaintIfDirty = [this] { return m_frame->RepaintMapIfDirty(); };
    m_tick = std::make_unique<FrameTickDriver>(m_parts.clock, std::move(hooks));
    m_tick->Start();
    const QString folder = UiCheckHook::FolderFromEnvironment();
    if (!folder.isEmpty()) {
        m_uiCheck = std::make_unique<UiCheckHook>(
            folder, *m_frame, m_parts.files ? *m_parts.files : AppServices::GetTracksFileUI());
        m_uiCheck->Start();
    }
}

int MainApp::Run()
{
    // Only the test hook ends the loop with a code of its own (a check that failed).
    const int loop = QApplication::exec();
    const int code = ExitInstance();
    return loop != 0 ? loop : code;
}

int MainApp::ExitInstance()
{
    // The repaint hook uses m_frame without a test, so the ticks must stop before the frame goes.
    if (m_tick)
        m_tick->Stop();
    // The UI check holds a reference to the frame and goes first.
    m_uiCheck.reset();
    m_frame.reset();
    AppExit::OnExit();
    return m_exitCode;
}
