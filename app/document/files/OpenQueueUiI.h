#pragma once

#include <string>
#include <utility>
#include <vector>

// What the open queue needs of the window around it: the state of the main window, the title
// blink and the dialog about a file that cannot open (or opens only up to where it is cut off). The
// program's version shows Qt widgets; tests script it.
class OpenQueueUiI
{
public:
    // Answers of the open-error dialog.
    enum Answer
    {
        NOTHING = 100,
        SKIP = 101,
        SKIP_ALL = 102,
        RETRY = 103,
        CANCEL = 104,
        OPEN = 105  // the points before the cut of a file cut off
    };

    struct ErrorDialog
    {
        bool isError = false;  // the error icon, else the warning icon
        std::wstring title;
        std::wstring instruction;
        std::wstring content;
        std::vector<std::pair<int, std::wstring>> buttons;  // answer and text, in order
    };

    virtual ~OpenQueueUiI() = default;
    virtual bool IsMainWindowMinimised() const = 0;
    virtual void BlinkAppTitle() = 0;
    // The answer pressed; NOTHING when the dialog closes otherwise.
    virtual int ShowOpenError(const ErrorDialog& dialog) = 0;
};
