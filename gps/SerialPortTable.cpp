/*
 * Turns a port number into a device path, from the override list while one is set and from
 * DEFAULT_RANGES otherwise; one mutex guards both the flag and the list.
 */
#include "gps/SerialPortTable.h"

#include <mutex>

namespace SerialPortTable {

namespace {

std::mutex g_mutex;
// Kept apart from the list, because an empty override is valid and leaves no port a device.
bool g_overridden = false;
std::vector<std::string> g_paths;

std::string DefaultPath(int port)
{
    for (const Range& range : DEFAULT_RANGES) {
        // Port 18 falls in 17 to 32 and gives /dev/ttyUSB1.
        if (port >= range.firstPort && port <= range.lastPort)
            return range.devicePrefix + std::to_string(port - range.firstPort);
    }
    return std::string();
}

}  // namespace

std::string DevicePath(int port)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_overridden)
        return DefaultPath(port);
    if (port < FIRST_PORT || static_cast<size_t>(port) > g_paths.size())
        return std::string();
    return g_paths[port - 1];
}

void Override(std::vector<std::string> paths)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_paths = std::move(paths);
    g_overridden = true;
}

void Restore()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_paths.clear();
    g_overridden = false;
}

}  // namespace SerialPortTable
