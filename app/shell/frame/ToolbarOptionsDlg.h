#pragma once

#include <QDialog>

#include "app/shell/frame/ToolbarOptions.h"

class QCheckBox;

// The toolbars' customisation: large icons, screen tips, shortcut keys in screen tips. OK
// keeps the choice in Options(); Cancel leaves it as given.
class ToolbarOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    ToolbarOptionsDlg(const ToolbarOptions& options, QWidget* parent);

    const ToolbarOptions& Options() const { return m_options; }

    void accept() override;

private:
    ToolbarOptions m_options;
    QCheckBox* m_largeIcons;
    QCheckBox* m_screenTips;
    QCheckBox* m_shortcuts;
};
