#pragma once
// A tempo estimate from taps: the mean interval between them and its BPM.

#include <vector>

namespace vurn {

// Taps accumulate, in the order given, until Clear; the mean is computed once
// per change, when first read.
class BPMTapper {
public:
    void Tap(double time);
    void Clear();
    // Recomputes the mean interval when a tap or Clear came since the last read.
    void AnalyzeData();

    // The gap between the last two taps; 0 with fewer than two.
    double LastBeatLength() const;
    // 60 over the last gap; 0 unless that gap is positive.
    double LastTapBPM() const;
    double AverageBeatLength();
    // 60 over the mean gap; 0 unless the mean is positive (decreasing taps give 0).
    double AverageBPM();

    const std::vector<double>& taps() const { return m_taps; }
    // How often the mean was computed, for callers that read it every frame.
    int recalculations() const { return m_recalculations; }

private:
    std::vector<double> m_taps;
    bool m_requiresRecalculation = false;
    double m_averageBeatLength = 0.0;
    int m_recalculations = 0;
};

} // namespace vurn
