/*
 * Keeps one process-wide pointer to the main window and answers questions about that window, about
 * widgets and about the running program. The minimised check, the status message and the task bar
 * alert read the pointer through GetMainWindow and do nothing, or give false, while it is null.
 * The instance functions turn the program's path, the runtime folder and the effective user into a
 * socket name, and FindSameExeMainWnd connects to that name to learn whether another copy answers.
 */
#include "baseui/MfcHelper.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>

#include "baseui/InstanceSocket.h"
#include "core/Dir.h"
#include "core/String.h"
#include "core/TnvHash.h"

namespace {

std::atomic<QWidget*> g_mainWindow{nullptr};

// Absolute, so that copies started from other folders agree on it.
QString RuntimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder.isEmpty() ? QDir::tempPath() : folder).absolutePath();
}

}  // namespace

void MfcHelper::SetMainWindow(QWidget* window)
{
    g_mainWindow.store(window);
    if (!window)
        return;
    QObject::connect(window, &QObject::destroyed, [window] {
        QWidget* expected = window;
        // Clears the pointer only while it still names the window being destroyed. If another
        // window was set in the meantime, the exchange fails and the newer one stays. The captured
        // pointer is only compared here, not dereferenced.
        g_mainWindow.compare_exchange_strong(expected, nullptr);
    });
}

QWidget* MfcHelper::GetMainWindow()
{
    return g_mainWindow.load();
}

bool MfcHelper::IsMainWindowMinimised()
{
    const QWidget* window = GetMainWindow();
    return window && window->isMinimized();
}

bool MfcHelper::IsGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void MfcHelper::ShowStatusMessage(const std::wstring& text)
{
    // A main window that is not a QMainWindow has no status bar to use, so the text is dropped.
    if (auto* window = qobject_cast<QMainWindow*>(GetMainWindow()))
        window->statusBar()->showMessage(QString::fromStdWString(text));
}

std::wstring MfcHelper::GetWndClassName(const QWidget* widget)
{
    if (!widget)
        return std::wstring();
    // PaneDlgBase::ProcessEscapeKey compares the result with "Edit" and "ComboBox", so changing
    // these names changes how Escape works there. The editor inside an editable combo box is a
    // QLineEdit and gives "Edit", while the box itself gives "ComboBox".
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget))
        return L"Edit";
    if (qobject_cast<const QComboBox*>(widget))
        return L"ComboBox";
    if (qobject_cast<const QAbstractButton*>(widget))
        return L"Button";
    if (qobject_cast<const QLabel*>(widget))
        return L"Static";
    return String::Utf8ToWide(widget->metaObject()->className());
}

std::wstring MfcHelper::GetModulePath(const void* address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return std::wstring();
    // The canonical path has symbolic links resolved, but it is empty when the file no longer
    // exists on disk. The name that the loader reported is then returned as it is.
    const QString path = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    return path.isEmpty() ? String::Utf8ToWide(info.dli_fname) : path.toStdWString();
}

std::wstring MfcHelper::GetInstanceServerName(const std::wstring& className)
{
    return GetInstanceServerName(className, Dir::GetAppFilePath());
}

std::wstring MfcHelper::GetInstanceServerName(const std::wstring& className,
                                              const std::wstring& programPath)
{
    // The path keeps its case: Linux file names differ by case. The user and the runtime
    // folder keep copies of other users and other sessions apart in the shared namespace.
    const std::string key = String::WideToUtf8(programPath) + "\n" + RuntimeFolder().toStdString() +
                            "\n" + std::to_string(::geteuid());
    // Class "Frame" gives "Frame-" and the first 16 characters of the hash, 22 characters in all.
    return className + L"-" + String::Utf8ToWide(TnvHash::Md5(key).substr(0, 16));
}

std::wstring MfcHelper::GetRuntimeFolder()
{
    return RuntimeFolder().toStdWString();
}

std::wstring MfcHelper::FindSameExeMainWnd(const std::wstring& className)
{
    const std::wstring name = GetInstanceServerName(className);
    QLocalSocket socket;
    InstanceSocket::Prepare(socket);
    socket.connectToServer(QString::fromStdWString(name));
    // A connection that fails the IsOwnUser check counts as no running copy, just like a timeout.
    if (!socket.waitForConnected(1000) || !InstanceSocket::IsOwnUser(socket))
        return std::wstring();
    socket.disconnectFromServer();
    return name;
}

void MfcHelper::BlinkAppTitle()
{
    if (QWidget* window = GetMainWindow())
        QApplication::alert(window, 0);
}
