#pragma once

#include <string>

class QWidget;

// Process-level window services: the main window, class names of controls, the module of an
// address, finding the first running copy of this program, and asking for attention.
class MfcHelper
{
public:
    // The application's main window; null until set and after it is destroyed. Set and used on
    // the GUI thread; other threads may only test it for null.
    static void SetMainWindow(QWidget* window);
    static QWidget* GetMainWindow();
    // True while the main window is shown minimised; false without one.
    static bool IsMainWindowMinimised();
    // True on the thread of the QApplication; false on any other or without one.
    static bool IsGuiThread();
    // A note in the main window's status bar, shown until other work shows there; nothing
    // without a main window.
    static void ShowStatusMessage(const std::wstring& text);

    // The Windows control class that the widget stands for: "Edit" (line, text and spin
    // editors), "ComboBox", "Button", "Static" (labels); the Qt class name of any other
    // widget; empty for null.
    static std::wstring GetWndClassName(const QWidget* widget);
    // The full path of the program or library that holds the address; empty for null or an
    // address in no loaded module.
    static std::wstring GetModulePath(const void* address);

    // The name of the local server through which the running copy of this program, with that
    // window class, takes over a second start: the class and a hash of the program's path, the
    // user's runtime folder and the user, short enough for any socket address. The name is in
    // the abstract namespace (InstanceSocket).
    static std::wstring GetInstanceServerName(const std::wstring& className);
    static std::wstring GetInstanceServerName(const std::wstring& className,
                                              const std::wstring& programPath);
    // The user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder), absolute.
    static std::wstring GetRuntimeFolder();
    // The server name of a running copy of this program when one accepts a connection; empty
    // when there is none. Waits at most a second.
    static std::wstring FindSameExeMainWnd(const std::wstring& className);

    // Flashes the main window's entry in the task bar until the user turns to it.
    static void BlinkAppTitle();

    MfcHelper() = delete;
};
