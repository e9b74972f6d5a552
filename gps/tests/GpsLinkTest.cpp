/*
 * Checks the path from a text such as "COM3,9600" to a working serial link. The factory parses the
 * text into a closed link with settings, Open applies these to the device, and data and errors
 * then come back through signals. A pseudo terminal stands in for the hardware, and a port table
 * maps COM numbers to device paths. Since signals arrive in their own time, the tests wait for
 * events before they check results.
 */
#include <memory>

#include <gtest/gtest.h>

#include "gps/GpsLinkFactory.h"
#include "gps/GpsLinkSerial.h"
#include "gps/SerialLine.h"
#include "gps/tests/PseudoTerminal.h"
#include "gps/tests/SerialEvents.h"

namespace {

struct FactoryRow
{
    const wchar_t* text;
    // When false, the columns after it are not compared.
    bool made;
    int port;
    int baud;
    int dataBits;
    int parity;
    int stopBits;
};

}  // namespace

TEST(GpsLinkFactory, TextsToLinks)
{
    const int N = SerialPortSettings::NO_PARITY, E = SerialPortSettings::EVEN,
              O = SerialPortSettings::ODD;
    // The last column holds a settings code, not the number in the text: "1" gives 0 and "2" gives
    // 2. Parts that are not understood fall back, as "x" does to no parity and "3" to code 0. A
    // missing baud gives 4800, but an empty or unreadable one gives 0.
    const FactoryRow rows[] = {
        {L"COM3", true, 3, 4800, 8, N, 0},
        {L"3,9600", true, 3, 9600, 8, N, 0},
        {L" COM3 , 9600 ", true, 3, 9600, 8, N, 0},
        {L"COM5,38400,7,E,2", true, 5, 38400, 7, E, 2},
        {L"COM5,38400,7,E", true, 5, 38400, 8, N, 0},  // four parts: only port and baud
        {L"COM5,38400,7", true, 5, 38400, 8, N, 0},
        {L"COM5,19200,7,odd,1", true, 5, 19200, 7, O, 0},
        {L"COM5,19200,6,x,3", true, 5, 19200, 6, N, 0},
        {L"COM5,,7,e,2", true, 5, 0, 7, E, 2},  // empty parts keep their places
        {L"COM7,fast", true, 7, 0, 8, N, 0},    // Open refuses the baud later
        {L"com3", false, 0, 0, 0, 0, 0},
        {L"COMX", false, 0, 0, 0, 0, 0},
        {L"COM", false, 0, 0, 0, 0, 0},
        {L"", false, 0, 0, 0, 0, 0},
        {L",9600", false, 0, 0, 0, 0, 0},
        {L"-3", false, 0, 0, 0, 0, 0},
        {L"3.5", false, 0, 0, 0, 0, 0},
    };
    for (const FactoryRow& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.text << '"');
        std::unique_ptr<GpsLink> link(GpsLinkFactory::Create(row.text));
        ASSERT_EQ(link != nullptr, row.made);
        if (!link)
            continue;
        // The factory returns the base type, which has no access to port number and settings.
        auto* serial = dynamic_cast<GpsLinkSerial*>(link.get());
        ASSERT_NE(serial, nullptr);
        EXPECT_FALSE(serial->IsOpen());
        EXPECT_EQ(serial->GetPortNumber(), row.port);
        const SerialPortSettings& settings = serial->GetSettings();
        EXPECT_EQ(settings.baudRate, row.baud);
        EXPECT_EQ(settings.dataBits, row.dataBits);
        EXPECT_EQ(settings.parity, row.parity);
        EXPECT_EQ(settings.stopBits, row.stopBits);
        EXPECT_EQ(settings.waitTimeout, 10000);
    }
}

TEST(GpsLinkSerial, SerialErrorsMapToLinkErrors)
{
    // The index is the serial error code, so the loop bound and the length of this array must
    // change together.
    const int expected[] = {0, 6, 2, 2, 2, 2, 2, 0, 2, 4, 3, 5, 1};
    for (int serial = 0; serial <= 12; ++serial)
        EXPECT_EQ(GpsLinkSerial::ErrorOfSerial(serial), expected[serial]) << serial;
}

TEST(GpsLinkSerial, OpensWithItsSettingsAndSignals)
{
    PseudoTerminal pty;
    // The position in the table is the COM number less one, so COM3 is the third entry.
    ScopedPortTable table({"", "", pty.SlavePath()});
    // Declared before the link, so it is destroyed after it; the handlers below hold a reference
    // to it.
    SerialEvents events;
    std::unique_ptr<GpsLink> link(GpsLinkFactory::Create(L"COM3,9600,7,E,2"));
    ASSERT_NE(link, nullptr);
    link->GetDataSignal().connect([&](GpsLink* from) {
        EXPECT_EQ(from, link.get());
        events.Data();
    });
    link->GetErrorSignal().connect([&](GpsLink* from, int code) { events.Error(code); });
    EXPECT_FALSE(link->Close());  // not open yet
    ASSERT_TRUE(link->Open());
    EXPECT_TRUE(link->IsOpen());

    // The pty keeps the rate, the stop bits and the odd/stick flags; 7 bits and parity enable
    // it drops (their encoding is checked in SerialLine.EncodingRoundTrips).
    const SerialPortSettings seen = SerialLine::Decode(pty.Line());
    EXPECT_EQ(seen.baudRate, 9600);
    EXPECT_EQ(seen.stopBits, SerialPortSettings::TWO);
    EXPECT_EQ(seen.parity, SerialPortSettings::NO_PARITY);

    pty.Write("$GPRMC\r\n");
    ASSERT_TRUE(events.AwaitData());
    char buffer[16];
    // A read may return only part of the line, so any positive count will do.
    EXPECT_GT(link->Read(buffer, sizeof buffer), 0);
    link->Write("ok", 2);
    EXPECT_EQ(pty.Read(2), "ok");

    pty.CloseMaster();
    ASSERT_TRUE(events.AwaitError(GpsLink::READ_FAILED));
    // A failed read does not close the link. Close still has work to do and returns true, unlike
    // the call before Open.
    EXPECT_TRUE(link->Close());
    EXPECT_FALSE(link->IsOpen());
}

TEST(GpsLinkSerial, RefusedSettingsAreReported)
{
    PseudoTerminal pty;
    ScopedPortTable table({pty.SlavePath()});
    SerialEvents events;
    // The factory accepts 300 baud; the refusal comes from Open.
    std::unique_ptr<GpsLink> link(GpsLinkFactory::Create(L"COM1,300"));
    link->GetErrorSignal().connect([&](GpsLink*, int code) { events.Error(code); });
    EXPECT_FALSE(link->Open());
    // The table has one entry, so COM2 has no device behind it. That is reported with the same
    // code as a bad baud rate.
    std::unique_ptr<GpsLink> missing(GpsLinkFactory::Create(L"COM2"));
    missing->GetErrorSignal().connect([&](GpsLink*, int code) { events.Error(code); });
    EXPECT_FALSE(missing->Open());
    EXPECT_EQ(events.Errors(), (std::vector<int>{GpsLink::BAD_SETTINGS, GpsLink::BAD_SETTINGS}));
}
