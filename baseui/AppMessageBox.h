#pragma once

#include <functional>
#include <memory>
#include <string>

class QMessageBox;
class QWidget;

// The program's message box on the GUI thread: a QMessageBox titled "Brenvolt" whose buttons,
// icon and default button come from a Win32 message-box style, answering with the Win32 id of
// the button pressed. Other threads ask through SafeMessageBox (commonui).
namespace AppMessageBox {

// Style bits: one button set, one icon, one default button.
enum Style : unsigned
{
    Ok = 0x0,
    OkCancel = 0x1,
    AbortRetryIgnore = 0x2,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    DefaultButton2 = 0x100,
    DefaultButton3 = 0x200,
};

// Answers: the button pressed.
enum Result : int
{
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

// Shows the box modally over the main window (MfcHelper) and returns the button's id. Escape
// and the window's close button give Cancel when the box has it, else No, else OK (an
// abort/retry/ignore box gives Abort). GUI thread only; 0 without a QApplication.
int Show(const std::wstring& text, unsigned style);

// The box that Show runs: buttons named "button-<id>" in the order of the style, the default
// and escape buttons set, the box named "message-box".
std::unique_ptr<QMessageBox> Build(const std::wstring& text, unsigned style, QWidget* parent);
// The id of the button that closed the box.
int ResultOf(const QMessageBox& box);

// Tests script the answers: while a hook is set, Show asks it instead of showing a box. An
// empty hook shows boxes again. GUI thread only.
typedef std::function<int(const std::wstring& text, unsigned style)> Hook;
void SetHook(Hook hook);

}  // namespace AppMessageBox
