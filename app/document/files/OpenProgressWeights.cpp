/*
 * Keeps a running sum of the weights of finished files and adds the loading file's share to it.
 */
#include "app/document/files/OpenProgressWeights.h"

#include <algorithm>

void OpenProgressWeights::Clear()
{
    m_weights.clear();
    m_total = 0;
    m_currentPercent = 0;
    m_index = 0;
    m_completed = 0;
}

void OpenProgressWeights::Add(double weight)
{
    m_weights.push_back(weight);
    m_total += weight;
}

void OpenProgressWeights::Advance()
{
    const int count = static_cast<int>(m_weights.size());
    if (m_index < count)
        m_completed += m_weights[m_index];
    ++m_index;
    m_currentPercent = 0;
    if (m_index == count)
        m_completed = m_total;
}

double OpenProgressWeights::GetPercent() const
{
    if (m_index >= static_cast<int>(m_weights.size()) || m_total == 0)
        return 100;
    // With weights 500 and 1500, the first file done and the second at 50 %: (1500 * 50 + 500 *
    // 100) / 2000 = 62.5.
    return std::min(100.0, (m_weights[m_index] * m_currentPercent + m_completed * 100) / m_total);
}
