#pragma once

#include <string>

#include "baseui/DlgBase.h"

// A dialog that keeps its size and place between runs, under "Layout\Dialogs\<layout key>" of
// the application's settings: DWORD "Version" and binary "Placement" (QWidget::saveGeometry).
// A dialog with an empty layout key (the default) keeps nothing and never touches the store.
//
// The placement is restored only when the derived dialog calls LoadLayout (usually from its
// OnInitDialog) and only when the stored version equals GetDlgVersion, so that a dialog whose
// layout changed incompatibly raises its version: its first showing ignores the old
// placement, and its end stores the new version. The placement is saved at the end of every
// showing (modal or modeless) and when a dialog is destroyed while shown.
class TnvDlgBase : public DlgBase
{
    Q_OBJECT

public:
    TnvDlgBase(unsigned dialogId, QWidget* parent);
    ~TnvDlgBase() override;

    // Makes the window for modeless use (BaseCreate); the caller shows it.
    bool DoCreate();
    // False for an empty key, a missing or other version, or a placement that cannot be
    // restored; the dialog then keeps the size and place it has.
    bool LoadLayout();

protected:
    bool SaveLayout();
    virtual int GetDlgVersion() const;
    virtual std::wstring GetLayoutKey() const;

    void OnShowingBegin() override;
    void OnShowingEnd() override;

private:
    bool Save(const std::wstring& key, int version);

    // Taken when a showing begins: the destructor can no longer ask the derived dialog.
    std::wstring m_shownKey;
    int m_shownVersion = 0;
};
