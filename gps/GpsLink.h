#pragma once

#include <boost/signals2/signal.hpp>

// A byte channel to a GPS receiver. The data signal says that bytes wait to be read, the error
// signal reports a link error code; both fire on the link's own worker thread.
class GpsLink
{
public:
    enum Error
    {
        OTHER = 1,
        BAD_SETTINGS = 2,  // or the port could not be opened
        READ_FAILED = 3,   // or a line error
        WRITE_FAILED = 4,
        NO_DATA = 5,  // nothing within the time-out
        WAIT_FAILED = 6
    };
    typedef boost::signals2::signal<void(GpsLink*)> DataSignal;
    typedef boost::signals2::signal<void(GpsLink*, int)> ErrorSignal;

    GpsLink() = default;
    virtual ~GpsLink() = default;
    GpsLink(const GpsLink&) = delete;
    GpsLink& operator=(const GpsLink&) = delete;

    virtual bool Open() = 0;
    // Moves up to count received bytes into the buffer; the number moved.
    virtual int Read(char* buffer, int count) = 0;
    virtual void Write(const char* bytes, int count) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() const { return false; }

    DataSignal& GetDataSignal() { return m_dataSignal; }
    ErrorSignal& GetErrorSignal() { return m_errorSignal; }

private:
    DataSignal m_dataSignal;
    ErrorSignal m_errorSignal;
};
