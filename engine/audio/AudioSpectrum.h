#pragma once
// The magnitude spectrum of a source's latest output.
#include <span>
#include "engine/Status.h"
#include "engine/audio/AudioTypes.h"

namespace engine::audio_detail {

struct SpectrumRing;

// The magnitude spectrum of the ring's latest 2 x bins frames of one channel.
Status ComputeSpectrum(const SpectrumRing& ring, int channel, FFTWindow window, std::span<float> bins);

} // namespace engine::audio_detail
