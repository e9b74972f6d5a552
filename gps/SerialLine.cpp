/*
 * Translates serial port settings to and from the kernel's termios2, with LineState as the form in
 * between. Read and Write move a LineState from and to the device; Encode and Decode convert
 * between it and SerialPortSettings without touching the device. Encode changes just the bits it
 * is concerned with, so it belongs between a Read and a Write of the same state.
 */
#include "gps/SerialLine.h"

// Only the kernel's headers: <termios.h> defines a different struct termios and clashes.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace SerialLine {

namespace {

struct RateCode
{
    int rate;
    unsigned code;
};

const RateCode RATE_CODES[] = {{1200, B1200},   {1800, B1800},   {2400, B2400},
                               {4800, B4800},   {9600, B9600},   {19200, B19200},
                               {38400, B38400}, {57600, B57600}, {115200, B115200}};

unsigned CodeOfRate(int rate)
{
    for (const RateCode& entry : RATE_CODES) {
        if (entry.rate == rate)
            return entry.code;
    }
    // BOTHER tells the kernel to take the rate as a plain number from the speed fields, which
    // Encode fills in.
    return BOTHER;
}

int RateOfCode(unsigned code, unsigned exact)
{
    if (code == BOTHER)
        return static_cast<int>(exact);
    for (const RateCode& entry : RATE_CODES) {
        if (entry.code == code)
            return entry.rate;
    }
    // A rate code outside the table, such as B300, is reported as 0.
    return 0;
}

unsigned SizeBits(int dataBits)
{
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

int DataBitsOf(unsigned cflag)
{
    switch (cflag & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

unsigned ParityBits(int parity)
{
    switch (parity) {
        case SerialPortSettings::ODD:
            return PARENB | PARODD;
        case SerialPortSettings::EVEN:
            return PARENB;
        case SerialPortSettings::MARK:
            // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
            return PARENB | CMSPAR | PARODD;
        case SerialPortSettings::SPACE:
            return PARENB | CMSPAR;
        default:
            return 0;
    }
}

int ParityOf(unsigned cflag)
{
    // Tested first, because PARODD and CMSPAR have no meaning while parity is off.
    if (!(cflag & PARENB))
        return SerialPortSettings::NO_PARITY;
    if (cflag & CMSPAR)
        return (cflag & PARODD) ? SerialPortSettings::MARK : SerialPortSettings::SPACE;
    return (cflag & PARODD) ? SerialPortSettings::ODD : SerialPortSettings::EVEN;
}

void ToKernel(const LineState& state, termios2& t)
{
    std::memset(&t, 0, sizeof t);
    t.c_iflag = state.iflag;
    t.c_oflag = state.oflag;
    t.c_cflag = state.cflag;
    t.c_lflag = state.lflag;
    t.c_line = state.line;
    std::copy(std::begin(state.cc), std::end(state.cc), t.c_cc);
    t.c_ispeed = state.ispeed;
    t.c_ospeed = state.ospeed;
}

void FromKernel(const termios2& t, LineState& state)
{
    state.iflag = t.c_iflag;
    state.oflag = t.c_oflag;
    state.cflag = t.c_cflag;
    state.lflag = t.c_lflag;
    state.line = t.c_line;
    std::copy(t.c_cc, t.c_cc + sizeof state.cc, state.cc);
    state.ispeed = t.c_ispeed;
    state.ospeed = t.c_ospeed;
}

// Both copies above take their length from LineState::cc; on a platform with another NCCS the
// build stops here instead of the copy running past an array.
static_assert(sizeof(LineState::cc) == NCCS, "the control characters of termios2");

}  // namespace

bool LineState::operator==(const LineState& other) const
{
    // Compares the raw state, so two states that Decode to the same settings can still differ, for
    // example in a control character.
    return iflag == other.iflag && oflag == other.oflag && cflag == other.cflag &&
           lflag == other.lflag && line == other.line &&
           std::equal(std::begin(cc), std::end(cc), std::begin(other.cc)) &&
           ispeed == other.ispeed && ospeed == other.ospeed;
}

bool IsListedBaudRate(int rate)
{
    return std::find(std::begin(BAUD_RATES), std::end(BAUD_RATES), rate) != std::end(BAUD_RATES);
}

bool Read(int fd, LineState& state)
{
    termios2 t;
    // On failure the caller's state is left as it was.
    if (::ioctl(fd, TCGETS2, &t) != 0)
        return false;
    FromKernel(t, state);
    return true;
}

bool Write(int fd, const LineState& state)
{
    termios2 t;
    ToKernel(state, t);
    // TCSETS2 takes effect at once, without waiting for pending output or discarding input.
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

bool Flush(int fd)
{
    // Drops both input not yet read and output not yet sent.
    return ::ioctl(fd, TCFLSH, TCIOFLUSH) == 0;
}

void Encode(const SerialPortSettings& settings, LineState& state)
{
    // Bytes must pass unchanged: ICRNL would turn CR into LF, ISTRIP would clear the top bit and
    // IXON would swallow the XON and XOFF characters.
    state.iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    state.oflag &= ~OPOST;
    state.lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // With ICANON off, both at 0 make a read return at once with whatever has arrived, possibly
    // nothing.
    state.cc[VMIN] = 0;
    state.cc[VTIME] = 0;

    const unsigned code = CodeOfRate(settings.baudRate);
    // The old bits must go first, or OR-ing in the new ones would mix two rates or sizes. CRTSCTS
    // is not set again, so hardware flow control ends up off.
    state.cflag &= ~(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // The shifted code sets the input rate to match the output rate. CLOCAL ignores the carrier
    // line and CREAD enables reception.
    state.cflag |= code | (code << IBSHIFT) | CLOCAL | CREAD;
    // A rate of 250000 is not in the table: the code becomes BOTHER, and Decode gets 250000 back
    // from ospeed.
    state.ispeed = state.ospeed = static_cast<uint32_t>(settings.baudRate);
    state.cflag |= SizeBits(settings.dataBits) | ParityBits(settings.parity);
    if (settings.stopBits != SerialPortSettings::ONE)
        state.cflag |= CSTOPB;
}

SerialPortSettings Decode(const LineState& state)
{
    SerialPortSettings settings;
    settings.baudRate = RateOfCode(state.cflag & CBAUD, state.ospeed);
    settings.dataBits = DataBitsOf(state.cflag);
    // One bit stands for both longer stop lengths, and the data bits tell them apart:
    // ONE_AND_A_HALF encoded with 8 data bits comes back as TWO.
    if (state.cflag & CSTOPB)
        settings.stopBits =
            settings.dataBits == 5 ? SerialPortSettings::ONE_AND_A_HALF : SerialPortSettings::TWO;
    settings.parity = ParityOf(state.cflag);
    return settings;
}

}  // namespace SerialLine
