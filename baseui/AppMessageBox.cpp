/*
 * Turns a Win32 message-box style into a QMessageBox and the pressed button back into a Win32 id.
 * Show either passes the request to the hook or has Build assemble the box, runs it and reads the
 * answer with ResultOf. The id travels in each button's object name, so ButtonName and ResultOf
 * must agree on the format.
 */
#include "baseui/AppMessageBox.h"

#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "baseui/MfcHelper.h"

namespace AppMessageBox {

namespace {

// Each field of the style has its own hex digit: 0x124 means default button 2 (0x100), a question
// icon (0x20) and Yes/No (0x4).
const unsigned kButtonsMask = 0xF;
const unsigned kIconMask = 0xF0;
const unsigned kDefaultMask = 0xF00;

struct ButtonDef
{
    Result id;
    QMessageBox::StandardButton standard;
};

std::vector<ButtonDef> ButtonsOf(unsigned style)
{
    switch (style & kButtonsMask) {
        case OkCancel:
            return {{IdOk, QMessageBox::Ok}, {IdCancel, QMessageBox::Cancel}};
        case AbortRetryIgnore:
            return {{IdAbort, QMessageBox::Abort},
                    {IdRetry, QMessageBox::Retry},
                    {IdIgnore, QMessageBox::Ignore}};
        case YesNoCancel:
            return {{IdYes, QMessageBox::Yes},
                    {IdNo, QMessageBox::No},
                    {IdCancel, QMessageBox::Cancel}};
        case YesNo:
            return {{IdYes, QMessageBox::Yes}, {IdNo, QMessageBox::No}};
        case RetryCancel:
            return {{IdRetry, QMessageBox::Retry}, {IdCancel, QMessageBox::Cancel}};
        default:
            return {{IdOk, QMessageBox::Ok}};
    }
}

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & kIconMask) {
        case IconError:
            return QMessageBox::Critical;
        case IconQuestion:
            return QMessageBox::Question;
        case IconWarning:
            return QMessageBox::Warning;
        case IconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Position of the default button: 0x100 the second, 0x200 the third; the first otherwise.
size_t DefaultIndex(unsigned style, size_t count)
{
    // Yes/No with 0x100 gives index 1, the No button. An index past the last button falls back to
    // the first, as with 0x100 on a box that has only OK.
    const size_t index = (style & kDefaultMask) >> 8;
    return index < count ? index : 0;
}

// The outer loop sets the priority, so Cancel wins over OK although OK stands first in the box.
// Abort/Retry/Ignore has none of the wanted ids and falls through to its first button, Abort.
Result EscapeResult(const std::vector<ButtonDef>& buttons)
{
    for (Result wanted : {IdCancel, IdNo, IdOk}) {
        for (const ButtonDef& button : buttons) {
            if (button.id == wanted)
                return wanted;
        }
    }
    return buttons.front().id;
}

const QString kButtonPrefix = QStringLiteral("button-");

QString ButtonName(int id)
{
    return kButtonPrefix + QString::number(id);
}

Hook& TheHook()
{
    // A function-local static is constructed on first use, so SetHook works however early it is
    // called.
    static Hook hook;
    return hook;
}

}  // namespace

std::unique_ptr<QMessageBox> Build(const std::wstring& text, unsigned style, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("message-box"));
    box->setWindowTitle(QStringLiteral("Brenvolt"));
    box->setText(QString::fromStdWString(text));
    box->setIcon(IconOf(style));
    const std::vector<ButtonDef> buttons = ButtonsOf(style);
    const Result escape = EscapeResult(buttons);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box->addButton(buttons[i].standard);
        button->setObjectName(ButtonName(buttons[i].id));
        if (i == DefaultIndex(style, buttons.size()))
            box->setDefaultButton(button);
        if (buttons[i].id == escape)
            box->setEscapeButton(button);
    }
    return box;
}

int ResultOf(const QMessageBox& box)
{
    const QAbstractButton* clicked = box.clickedButton();
    // With no clicked button the escape button's id is the answer; with neither, the result is 0,
    // which is no button's id.
    if (!clicked)
        clicked = box.escapeButton();
    if (!clicked)
        return 0;
    // The name "button-6" loses its seven-character prefix and becomes 6, IdYes.
    return clicked->objectName().mid(kButtonPrefix.size()).toInt();
}

int Show(const std::wstring& text, unsigned style)
{
    if (!MfcHelper::IsGuiThread())
        return 0;
    if (TheHook()) {
        // Calling a copy keeps the running function alive if it calls SetHook, which overwrites
        // the stored one.
        const Hook hook = TheHook();  // the hook may replace itself
        return hook(text, style);
    }
    std::unique_ptr<QMessageBox> box = Build(text, style, MfcHelper::GetMainWindow());
    box->exec();
    return ResultOf(*box);
}

void SetHook(Hook hook)
{
    TheHook() = std::move(hook);
}

}  // namespace AppMessageBox
