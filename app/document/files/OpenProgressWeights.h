#pragma once

#include <vector>

// The overall percent of a queue of files, each weighted by its size: the files before the one
// loading count whole, the one loading by its own percent.
class OpenProgressWeights
{
public:
    void Clear();
    // A file at the end of the queue.
    void Add(double weight);
    // The file loading is done; the next one starts at 0 %.
    void Advance();
    void SetCurrentPercent(double percent) { m_currentPercent = percent; }
    // 100 when every file is done or nothing weighs anything.
    double GetPercent() const;

private:
    std::vector<double> m_weights;
    double m_total = 0;
    double m_currentPercent = 0;
    int m_index = 0;
    double m_completed = 0;
};
