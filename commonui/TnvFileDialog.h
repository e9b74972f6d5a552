#pragma once

#include <string>
#include <utility>
#include <vector>

class QFileDialog;
class QObject;
class QWidget;
class RegistryKey;

// The base of the program's file dialogs: a list of filters, a title, and per kind of file
// (a settings section) the folder and the filter used last, so that each kind starts where
// it ended. It runs Qt's own (non-native) file dialog, named "dlg-file", so that its hooks
// work everywhere and tests can drive it; one such dialog serves the program's file dialogs in
// turn, kept hidden between them, so that one opens without being built and listed anew.
//
// Settings live under "MRU\<section>" of the application key: the one-based filter index as
// a number under the filter value name, and "LastDir" (ending in "/"). With an empty section
// nothing is read or written; they are written only after OK.
//
// Use: construct on the stack, AddFilter, SetRegKey (loads the settings), optionally
// SetInitialDir and SetDlgTitle, StartDialog of a subclass, then GetSelectedFilterIndex.
// GUI thread only.
class TnvFileDialog
{
public:
    // open: 1 for an open dialog, 0 for a save dialog. Of the flags only kAllowMultiSelect
    // matters (open dialogs).
    TnvFileDialog(int open, unsigned long flags, QWidget* parent);
    virtual ~TnvFileDialog();
    TnvFileDialog(const TnvFileDialog&) = delete;
    TnvFileDialog& operator=(const TnvFileDialog&) = delete;

    static const unsigned long kAllowMultiSelect = 0x200;
    // The dialog's property that holds the full paths chosen at the last OK (a QStringList),
    // set before the dialog closes.
    static constexpr const char* kChosenPathsProperty = "chosenPaths";

    // Appends a filter (display name, patterns "*.gpx;*.xml"); its zero-based index.
    int AddFilter(const std::wstring& name, const std::wstring& patterns);
    // The folder used when no remembered folder exists (the documents folder at first).
    void SetInitialDir(const std::wstring& folder);
    // The settings section and, when not empty, the value name of the filter; loads them.
    void SetRegKey(const std::wstring& section, const std::wstring& filterValueName);
    void SetDlgTitle(const std::wstring& title);
    // The remembered folder when it still exists, else the initial folder.
    std::wstring GetTargetDir() const;
    // The zero-based filter chosen at the last OK; -1 when none is known.
    int GetSelectedFilterIndex() const { return m_filterIndex - 1; }

protected:
    // Qt's filter list for the dialog.
    std::vector<std::wstring> GetFilterStrings() const;
    // Runs the dialog modally; on OK remembers the folder of the first chosen file and the
    // filter, saves the settings and returns true. The chosen paths are in m_chosen: those
    // OnFileOk gives, else the dialog's selected files, as they stand when OK is pressed.
    bool RunDialog();
    void LoadSettings();
    void SaveSettings();
    // Called with the key after the base values were read or written.
    virtual void OnSaveSettings(RegistryKey&) {}
    virtual void OnLoadSettings(RegistryKey&) {}

    // Called once the dialog is set up, before it shows. The dialog serves every file dialog
    // in turn: what a use connects to it takes RunContext() as its context, so that it goes
    // when the use ends.
    virtual void OnInitDone(QFileDialog&) {}
    QObject* RunContext() const { return m_run; }
    // Called when the user confirms the choice; false keeps the dialog open.
    virtual bool OnFileOk(QFileDialog&) { return true; }

    // The filter extension (without dot) of the one-based filter index; empty when the index
    // names no filter.
    std::wstring FilterExtensionAt(int oneBasedIndex) const;

    bool m_open;
    unsigned long m_flags;
    QWidget* m_parent;
    std::wstring m_section;
    std::wstring m_filterValueName;
    int m_filterIndex = 0;  // one-based; 0 when none is remembered
    std::wstring m_lastDir;
    std::vector<std::pair<std::wstring, std::wstring>> m_filters;
    std::wstring m_initialDir;
    std::wstring m_title;
    std::vector<std::wstring> m_chosen;

private:
    // Lives while the dialog runs for this object.
    QObject* m_run = nullptr;
    // The OK of the dialog: OnFileOk, then the chosen paths; false keeps the dialog open.
    bool Confirm(QFileDialog& dialog);
};
