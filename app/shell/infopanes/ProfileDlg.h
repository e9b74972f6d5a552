#pragma once

#include "baseui/PaneDlgBase.h"

// The "Profile" pane: an empty pane.
class ProfileDlg : public PaneDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 131;

    explicit ProfileDlg(QWidget* parent);

    int GetTitleId() const override;
};
