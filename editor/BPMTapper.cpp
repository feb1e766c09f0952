// BPMTapper: the mean tap interval and the tempo it gives.
#include "editor/BPMTapper.h"

namespace vurn {

// Records tap times and turns the gaps between them into a tempo. Tap and Clear only mark the
// cached mean as stale. The average readers call AnalyzeData first to refresh it, while the
// last-gap readers work straight from the stored taps.
void BPMTapper::Tap(double time) {
    m_taps.push_back(time);
    m_requiresRecalculation = true;
}

void BPMTapper::Clear() {
    m_taps.clear();
    m_requiresRecalculation = true;
}

void BPMTapper::AnalyzeData() {
    if (!m_requiresRecalculation) return;
    m_requiresRecalculation = false;
    ++m_recalculations;
    // Zeroed before the size check, so a cleared list reads 0 rather than the earlier mean.
    m_averageBeatLength = 0.0;
    if (m_taps.size() < 2) return;
    double sum = 0.0;
    for (std::size_t i = 1; i < m_taps.size(); ++i) sum += m_taps[i] - m_taps[i - 1];
    // Taps at 0, 0.5 and 1.1 give 1.1 / 2 = 0.55.
    m_averageBeatLength = sum / static_cast<double>(m_taps.size() - 1);
}

double BPMTapper::LastBeatLength() const {
    const std::size_t n = m_taps.size();
    return n < 2 ? 0.0 : m_taps[n - 1] - m_taps[n - 2];
}

double BPMTapper::LastTapBPM() const {
    const double length = LastBeatLength();
    return length > 0.0 ? 60.0 / length : 0.0;
}

double BPMTapper::AverageBeatLength() {
    AnalyzeData();
    return m_averageBeatLength;
}

double BPMTapper::AverageBPM() {
    AnalyzeData();
    return m_averageBeatLength > 0.0 ? 60.0 / m_averageBeatLength : 0.0;
}

} // namespace vurn
