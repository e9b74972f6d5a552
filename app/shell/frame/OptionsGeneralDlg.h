#pragma once

#include "app/shell/frame/OptionsSnapshot.h"
#include "baseui/TnvDlgBase.h"

class QButtonGroup;
class QComboBox;
class QLabel;

// The modal "Options" dialog: distance units, coordinate format and sign style, and the time
// zone of the times shown. Every change is applied at once, so the panes follow while the
// dialog is open; OK keeps what is set, Cancel (Escape, the close button) puts back what the
// dialog found when it opened.
class OptionsGeneralDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 141,
        ID_DISTANCE = 1750,
        ID_COORD_FORMAT = 1751,
        ID_COORD_SIGN = 1752,
        ID_SAMPLE = 1753,
        ID_UTC = 1754,
        ID_LOCAL = 1755,
        ID_CUSTOM = 1756,
        ID_ZONES = 1757
    };
    static constexpr double SAMPLE_LATITUDE = 38.89037;
    static constexpr double SAMPLE_LONGITUDE = -77.031959;

    explicit OptionsGeneralDlg(QWidget* parent);

    // The values the controls show.
    OptionsSnapshot ReadControls() const;
    const OptionsSnapshot& GetSnapshot() const { return m_snapshot; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    void done(int result) override;

private:
    QWidget* BuildUnits();
    QWidget* BuildTimeZones();
    void FillLists();
    void UpdateSample();
    void ReadAndApply();
    void OnZoneChosen();

    QComboBox* m_distance = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_sign = nullptr;
    QLabel* m_sample = nullptr;
    QButtonGroup* m_mode = nullptr;
    QComboBox* m_zones = nullptr;
    OptionsSnapshot m_snapshot;
    // Set while the dialog fills its controls: their signals apply nothing then.
    bool m_filling = false;
};
