// AudioUtils: linear volume to decibels and back, within the mixer's bounds.
#include <algorithm>
#include <cmath>

#include "core/platform/AudioUtils.h"

namespace vurn {

float AudioUtils::LinearToDecibel(float linearVolume) {
    return 20.0f * std::log10(std::clamp(linearVolume, 0.0001f, 10.0f));
}

float AudioUtils::DecibelToLinear(float decibelVolume) {
    return std::pow(10.0f, std::clamp(decibelVolume, -80.0f, 20.0f) / 20.0f);
}

} // namespace vurn
