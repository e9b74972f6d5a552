// The sentence choice of the NMEA export, offscreen.
#include "app/document/export/ExportNmeaDlg.h"

#include "app/document/export/ExportNmeaSettings.h"
#include "baseui/CXColorStatic.h"
#include "testsupport/DialogControls.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"
#include "trackio/NmeaTrackWriter.h"

namespace {

const QColor RED(255, 0, 0);

// The boxes 2151-2155 or 2160-2167 as a string of 0 and 1.
QString Boxes(QWidget* dialog, int first, int last)
{
    QString states;
    for (int id = first; id <= last; ++id)
        states += UiTest::IsChecked(dialog, id) ? "1" : "0";
    return states;
}

struct Shown
{
    QString sentences, params;
    bool okEnabled = false;
    QColor note;
};

Shown Look(QWidget* dialog)
{
    return {Boxes(dialog, 2151, 2155),
            Boxes(dialog, ExportNmeaDlg::ID_FIRST_PARAM, ExportNmeaDlg::ID_FIRST_PARAM + 7),
            UiTest::IsEnabled(dialog, 1),
            UiTest::Control<CXColorStatic>(dialog, ExportNmeaDlg::ID_NOTE)->GetTextColor()};
}

}  // namespace

typedef SettingsTest ExportNmeaDlgTest;

TEST_F(ExportNmeaDlgTest, TheBoxesFollowTheSentencesAndOkStoresThem)
{
    NmeaTrackWriter writer;
    writer.SetMessageSet(0);
    struct Case
    {
        std::vector<int> clicks;  // sentence boxes clicked, from the state before
        const char* sentences;
        const char* params;  // position, date, time, elevation, satellites, PDOP, HDOP, VDOP
        bool ok;
        bool red;
    };
    const std::vector<Case> cases = {
        {{}, "11000", "11111010", true, false},            // the defaults: RMC and GGA
        {{2151, 2152}, "00000", "00000000", false, true},  // nothing chosen
        {{2154}, "00010", "00000111", true, true},         // GSA alone: no position nor time
        {{2153, 2155}, "00111", "11100111", true, false},  // GLL and ZDA give them
    };
    ExportNmeaDlg dialog(writer, nullptr);
    UiTest::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Export to NMEA");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sentences);
            for (int id : c.clicks)
                UiTest::Click(modal, id);
            const Shown shown = Look(modal);
            EXPECT_EQ(shown.sentences, c.sentences);
            EXPECT_EQ(shown.params, c.params);
            EXPECT_EQ(shown.okEnabled, c.ok);
            EXPECT_EQ(shown.note == RED, c.red);
        }
        EXPECT_EQ(writer.GetParamsSet(), 0xE7);  // all but elevation and satellites
        UiTest::Click(modal, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    ExportNmeaSettings stored;
    EXPECT_EQ(stored.GetMessageSet(),
              NmeaTrackWriter::MSG_GSA | NmeaTrackWriter::MSG_GLL | NmeaTrackWriter::MSG_ZDA);

    // Cancel keeps what was stored, though the writer follows the clicks.
    ExportNmeaDlg again(writer, nullptr);
    UiTest::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(Look(modal).sentences, "00111");
        UiTest::Click(modal, 2152);
        EXPECT_EQ(writer.GetParamsSet(), 0xFF);
        UiTest::Click(modal, 2);
    });
    EXPECT_EQ(again.DoModal(), 2);
    EXPECT_EQ(ExportNmeaSettings().GetMessageSet(),
              NmeaTrackWriter::MSG_GSA | NmeaTrackWriter::MSG_GLL | NmeaTrackWriter::MSG_ZDA);
}
