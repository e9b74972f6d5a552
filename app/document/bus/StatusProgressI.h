#pragma once

#include <string>

// Long work that the status bar shows while it runs: a text for the message pane and a percent
// for the bar. GUI thread only.
class StatusProgressI
{
public:
    virtual ~StatusProgressI() = default;
    virtual bool IsRunning() const = 0;
    // 0 to 100.
    virtual double GetPercent() const = 0;
    virtual std::wstring GetStatusText() const = 0;
};
