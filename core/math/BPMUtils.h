#pragma once
// Conversions between tempo in beats per minute and beat length in seconds.

namespace vurn {

// Tempo in beats per minute and beat length in seconds; 0 for a tempo or length not above 0.
class BPMUtils {
public:
    static float BPMToBeatLength(float bpm) { return bpm > 0.0f ? 60.0f / bpm : 0.0f; }
    // A whole-number tempo (halves to even).
    static float BeatLengthToBPM(float beatLength);
    // Unrounded.
    static double BeatLengthToBPM(double beatLength) { return beatLength > 0.0 ? 60.0 / beatLength : 0.0; }
};

}  // namespace vurn
