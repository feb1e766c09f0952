#pragma once
// Conversions between linear volume and decibels for the mixer.

namespace vurn {

// Volume settings in decibels for the mixer.
class AudioUtils {
public:
    // -80 dB (at 0.0001 and below) to +20 dB (at 10 and above).
    static float LinearToDecibel(float linearVolume);
    // 0.0001 (at -80 dB and below) to 10 (at +20 dB and above).
    static float DecibelToLinear(float decibelVolume);
};

} // namespace vurn
