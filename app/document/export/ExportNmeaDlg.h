#pragma once

#include <vector>

#include "app/document/export/ExportNmeaSettings.h"
#include "baseui/TnvDlgBase.h"

class CXColorStatic;
class NmeaTrackWriter;
class QCheckBox;

// "Export to NMEA": which sentences the export writes. Each click on a sentence sets the
// writer's message set at once; the read-only boxes show the point values those sentences
// carry, and the note turns red when they lack what reading the file back needs (position,
// date and time). OK needs at least one sentence and stores the choice; Cancel stores nothing.
class ExportNmeaDlg : public TnvDlgBase
{
public:
    enum
    {
        IDD = 2150,
        ID_FIRST_PARAM = 2160,
        ID_NOTE = 2168
    };

    // The writer is not owned and outlives the dialog.
    ExportNmeaDlg(NmeaTrackWriter& writer, QWidget* parent);

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;
    std::wstring GetLayoutKey() const override { return L"ExportNmea"; }
    int GetDlgVersion() const override { return 2; }
    void done(int result) override;

private:
    QWidget* BuildSentences();
    QWidget* BuildParams();
    // Check boxes to states, then the states to the writer and back to every control.
    void Exchange(bool fromControls);

    ExportNmeaSettings m_settings;
    NmeaTrackWriter& m_writer;
    std::vector<QCheckBox*> m_sentences;
    std::vector<QCheckBox*> m_params;
    CXColorStatic* m_note = nullptr;
};
