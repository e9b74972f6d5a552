#pragma once

#include <string>
#include <vector>

// Which device file stands for which port number. Ports are numbered from 1 as the system
// counts them; the default table maps
//     1-16 /dev/ttyS0-15, 17-32 /dev/ttyUSB0-15, 33-48 /dev/ttyACM0-15, 49-64 /dev/rfcomm0-15
// and ports 65-255 to no device. An override replaces the whole table (tests put
// pseudo-terminals there, so that no test touches a real port). Safe from any thread.
namespace SerialPortTable {

constexpr int FIRST_PORT = 1;
constexpr int LAST_PORT = 255;

struct Range
{
    int firstPort;
    int lastPort;
    const char* devicePrefix;  // the first port of the range is device 0
};

constexpr Range DEFAULT_RANGES[] = {
    {1, 16, "/dev/ttyS"},
    {17, 32, "/dev/ttyUSB"},
    {33, 48, "/dev/ttyACM"},
    {49, 64, "/dev/rfcomm"},
};

// The device file of a port; empty when the port has none.
std::string DevicePath(int port);

// paths[0] is port 1's device, paths[1] port 2's, and so on; an empty text or a port past the
// end has no device.
void Override(std::vector<std::string> paths);
// Back to the default table.
void Restore();

}  // namespace SerialPortTable
