#pragma once

// The line settings of a serial port.
struct SerialPortSettings
{
    enum StopBits
    {
        ONE = 0,
        ONE_AND_A_HALF = 1,  // only with 5 data bits
        TWO = 2
    };
    enum Parity
    {
        NO_PARITY = 0,
        ODD = 1,
        EVEN = 2,
        MARK = 3,
        SPACE = 4
    };

    int baudRate = 4800;
    int dataBits = 8;  // 5 to 8
    int stopBits = ONE;
    int reserved = 0;  // 0 to 5: checked, never applied
    int parity = NO_PARITY;
    int waitTimeout = 10000;  // milliseconds without data before error 11; 0 or less: none

    bool operator==(const SerialPortSettings& other) const
    {
        return baudRate == other.baudRate && dataBits == other.dataBits &&
               stopBits == other.stopBits && reserved == other.reserved && parity == other.parity &&
               waitTimeout == other.waitTimeout;
    }
};
