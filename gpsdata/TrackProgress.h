#pragma once

#include <string>

#include <boost/function.hpp>

// How the library's readers and writers report their own percent to the loader or saver that
// runs them: a callback with the file path and the percent, which answers false when the
// reader or writer is to stop.
class TrackProgressReporter
{
public:
    typedef boost::function<bool(const std::wstring&, double)> ProgressCallback;

    void SetProgressCallback(const ProgressCallback& progress) { m_progress = progress; }

protected:
    TrackProgressReporter() = default;
    ~TrackProgressReporter() { m_progress.clear(); }

    // True (go on) when no callback is set.
    bool ReportProgress(const std::wstring& path, double percent)
    {
        return m_progress.empty() || m_progress(path, percent);
    }

private:
    ProgressCallback m_progress;
};

// The whole percents of a count out of a total that are worth a report: one below 100 that is
// at least minStep above the last one reported.
class PercentSteps
{
public:
    PercentSteps(long long total, int minStep) : m_total(total), m_minStep(minStep) {}

    // True, with the percent, when the count has reached the next step.
    bool Reached(long long count, int& percent)
    {
        if (m_total <= 0)
            return false;
        const long long whole = count * 100 / m_total;
        if (whole < m_last + m_minStep || whole >= 100)
            return false;
        m_last = static_cast<int>(whole);
        percent = m_last;
        return true;
    }

private:
    long long m_total;
    int m_minStep;
    int m_last = 0;
};
