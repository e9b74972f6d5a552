#pragma once

#include "gps/GpsLink.h"
#include "gps/SerialPort.h"
#include "gps/SerialPortSettings.h"

// A GPS link over a serial port: the port number and line settings are given at construction
// and applied at Open. The port's notifications become the link's signals (on the port's
// worker thread); serial errors map to link errors by ErrorOfSerial.
class GpsLinkSerial : public GpsLink, private SerialPort
{
public:
    explicit GpsLinkSerial(int port = 1, const SerialPortSettings& settings = SerialPortSettings());
    // Drops what the driver holds, stops the worker and closes the port.
    ~GpsLinkSerial() override;

    // Opens the port, then applies the settings; the result of the last step.
    bool Open() override;
    int Read(char* buffer, int count) override;
    void Write(const char* bytes, int count) override;
    // False when the port was not open.
    bool Close() override;
    bool IsOpen() const override;

    int GetPortNumber() const { return m_port; }
    const SerialPortSettings& GetSettings() const { return m_settings; }

    // The link error of a serial port error; 0 for the serial errors that are not reported
    // (none, and port not open).
    static int ErrorOfSerial(int serialError);

private:
    void OnDataReceived() override;
    void OnError() override;

    SerialPortSettings m_settings;
    int m_port;
};
