#pragma once

#include <string>

// What restructuring needs of the window: a question, a message and the settings dialog. The
// program shows Qt dialogs; tests script it.
class RestructureUiI
{
public:
    virtual ~RestructureUiI() = default;
    // A message box of AppMessageBox's styles; the button pressed.
    virtual int ShowMessage(const std::wstring& text, unsigned style) = 0;
    // The settings dialog; true when the user pressed OK (the settings are then stored).
    virtual bool AskRebuildSettings() = 0;
};
