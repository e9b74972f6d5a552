#pragma once

#include <cstdint>

#include "gps/SerialPortSettings.h"

// The terminal attributes of a serial line, read and written whole through termios2, so that
// rates without a termios constant are set exactly. Kept apart from <termios.h>, whose names
// clash with the kernel's termios2 header.
namespace SerialLine {

// A copy of the kernel's termios2 record.
struct LineState
{
    uint32_t iflag = 0;
    uint32_t oflag = 0;
    uint32_t cflag = 0;
    uint32_t lflag = 0;
    uint8_t line = 0;
    uint8_t cc[19] = {};
    uint32_t ispeed = 0;
    uint32_t ospeed = 0;

    bool operator==(const LineState& other) const;
    bool operator!=(const LineState& other) const { return !(*this == other); }
};

// The rates a port may be set to, lowest first.
constexpr int BAUD_RATES[] = {1200,  1800,  2400,  4800,  7200,   9600,   14400,
                              19200, 28800, 38400, 57600, 115200, 128000, 256000};
bool IsListedBaudRate(int rate);

bool Read(int fd, LineState& state);
bool Write(int fd, const LineState& state);
// Drops what the driver holds in both directions.
bool Flush(int fd);

// Raw 8-bit transfer with reads that return at once, plus the settings (already checked): the
// rate through its constant where termios has one, else as an exact rate; mark and space
// parity through the stick-parity flag; stop-bit code 1 as the long stop bit, which with 5
// data bits is one and a half.
void Encode(const SerialPortSettings& settings, LineState& state);
// The settings the state holds; the wait time-out and the reserved value are left at their
// defaults.
SerialPortSettings Decode(const LineState& state);

}  // namespace SerialLine
