#pragma once

// The initialisation data of a dialog's controls (the entries of its list boxes and combo
// boxes) that came with a dialog template. Dialogs here make and fill their controls in code,
// so no dialog has such data and Get is always null; the class stays for the callers that ask.
class DlgInitHandler
{
public:
    explicit DlgInitHandler(unsigned dialogId) : m_dialogId(dialogId) {}

    const void* Get() const { return nullptr; }
    unsigned GetDialogId() const { return m_dialogId; }

private:
    unsigned m_dialogId;
};
