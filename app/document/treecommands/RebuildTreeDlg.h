#pragma once

#include "app/document/treecommands/RebuildTreeSettings.h"
#include "baseui/TnvDlgBase.h"

class QCheckBox;
class QLabel;
class QSlider;

// The settings of the Restructure command: the segment threshold in minutes (1..10), the
// folder threshold in steps of 10 minutes (10..600) and whether to keep the breaks a file
// already has. OK stores them; Cancel stores nothing.
class RebuildTreeDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 139,
        ID_KEEP_BREAKS = 1650,
        ID_SEGMENT_TEXT = 1651,
        ID_FOLDER_TEXT = 1652,
        ID_SEGMENT_BAR = 1655,
        ID_FOLDER_BAR = 1666
    };

    explicit RebuildTreeDlg(QWidget* parent);

    RebuildTreeSettings& GetSettings() { return m_settings; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"RebuildTree"; }
    void done(int result) override;

private:
    void UpdateTexts();

    RebuildTreeSettings m_settings;
    bool m_keepBreaks;
    QSlider* m_segmentBar = nullptr;
    QSlider* m_folderBar = nullptr;
    QLabel* m_segmentText = nullptr;
    QLabel* m_folderText = nullptr;
    QCheckBox* m_keepBox = nullptr;
};
