#pragma once

#include <string>

class QAction;

// The state that a command-UI handler gives one command: enabled, checked, shown as a radio
// item, its text, whether it is shown at all. When the command has an action (a menu item or
// toolbar button), each call is applied to it at once; the state is also kept, so that a caller
// without an action (a keyboard shortcut about to run the command) can ask whether it is enabled.
class CmdUI
{
public:
    explicit CmdUI(unsigned id, QAction* action = nullptr);

    unsigned GetId() const { return m_id; }
    QAction* GetAction() const { return m_action; }

    void Enable(bool on = true);
    // 0 clear, 1 checked, 2 indeterminate (shown as checked).
    void SetCheck(int check = 1);
    // A checked radio item: one of a group of exclusive choices.
    void SetRadio(bool on = true);
    // The menu text, with "&" and an optional tab before the shortcut shown.
    void SetText(const std::wstring& text);
    // Hidden, the command is left out of its menu or toolbar (for what cannot work here).
    void Show(bool on = true);

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    // The last text set; empty when none was.
    const std::wstring& GetText() const { return m_text; }
    bool IsShown() const { return m_shown; }

private:
    unsigned m_id;
    QAction* m_action;
    bool m_enabled = true;
    bool m_shown = true;
    int m_check = 0;
    std::wstring m_text;
};
