#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gps/SerialLine.h"
#include "gps/SerialPortTable.h"

// A pseudo-terminal whose slave side stands in for a serial port's device; the test talks to
// the port through the master side.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
            ::ptsname_r(m_master, name, sizeof name) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        m_slavePath = name;
        // Held open so that the line keeps its settings and buffered bytes while the port under
        // test is closed and opened again.
        m_keeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PseudoTerminal()
    {
        CloseMaster();
        if (m_keeper >= 0)
            ::close(m_keeper);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }

    void Write(const std::string& bytes) const
    {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Reads until size bytes came, or 10 s passed without any.
    std::string Read(size_t size) const
    {
        std::string got;
        while (got.size() < size) {
            pollfd wait = {m_master, POLLIN, 0};
            if (::poll(&wait, 1, 10000) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

    // The slave's line as the master sees it. The pty driver itself forces 8 data bits and
    // drops the parity-enable flag; the rate, the stop bits and the other parity flags stay.
    SerialLine::LineState Line() const
    {
        SerialLine::LineState state;
        EXPECT_TRUE(SerialLine::Read(m_master, state));
        return state;
    }

    void CloseMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_keeper = -1;
    std::string m_slavePath;
};

// Serial port numbers mapped to the given device paths for the life of the object (port 1 is
// paths[0]); every other port has no device.
class ScopedPortTable
{
public:
    explicit ScopedPortTable(std::vector<std::string> paths)
    {
        SerialPortTable::Override(std::move(paths));
    }
    ~ScopedPortTable() { SerialPortTable::Restore(); }
    ScopedPortTable(const ScopedPortTable&) = delete;
    ScopedPortTable& operator=(const ScopedPortTable&) = delete;
};
