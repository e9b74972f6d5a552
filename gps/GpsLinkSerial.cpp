/*
 * Adapts a serial port to the link interface. Calls pass down to the private SerialPort base,
 * qualified by its name because both bases share method names; the port's notifications come back
 * through two overrides and leave as signals.
 */
#include "gps/GpsLinkSerial.h"

GpsLinkSerial::GpsLinkSerial(int port, const SerialPortSettings& settings)
    : m_settings(settings), m_port(port)
{}

GpsLinkSerial::~GpsLinkSerial()
{
    if (SerialPort::IsOpen())
        Purge();
    // The worker fires this object's signals: it must end before they go.
    SetStopTimeout(-1);
    SerialPort::Close();
}

bool GpsLinkSerial::Open()
{
    // The settings are applied only to a port that opened.
    return SerialPort::Open(m_port) && Configure(m_settings);
}

int GpsLinkSerial::Read(char* buffer, int count)
{
    return SerialPort::Read(buffer, count);
}

void GpsLinkSerial::Write(const char* bytes, int count)
{
    SerialPort::Write(bytes, count);
}

bool GpsLinkSerial::Close()
{
    return SerialPort::IsOpen() && SerialPort::Close();
}

bool GpsLinkSerial::IsOpen() const
{
    return SerialPort::IsOpen();
}

int GpsLinkSerial::ErrorOfSerial(int serialError)
{
    switch (serialError) {
        // The 0 tells OnError to fire nothing.
        case SerialPort::NO_ERROR:
        case SerialPort::NOT_OPEN:
            return 0;
        case SerialPort::BAD_BAUD_RATE:
        case SerialPort::BAD_DATA_BITS:
        case SerialPort::BAD_STOP_BITS:
        case SerialPort::BAD_PARITY:
        case SerialPort::BAD_PORT_NUMBER:
        case SerialPort::OPEN_FAILED:
            return GpsLink::BAD_SETTINGS;
        case SerialPort::READ_FAILED:
            return GpsLink::READ_FAILED;
        case SerialPort::WRITE_FAILED:
            return GpsLink::WRITE_FAILED;
        case SerialPort::NO_DATA:
            return GpsLink::NO_DATA;
        case SerialPort::WAIT_FAILED:
            return GpsLink::WAIT_FAILED;
        // A serial error without a case of its own still reaches the slots, as OTHER.
        default:
            return GpsLink::OTHER;
    }
}

void GpsLinkSerial::OnDataReceived()
{
    // Only announces the bytes; a slot fetches them with Read.
    GetDataSignal()(this);
}

void GpsLinkSerial::OnError()
{
    const int code = ErrorOfSerial(GetLastError());
    if (code != 0)
        GetErrorSignal()(this, code);
}
