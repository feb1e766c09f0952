// Movement by the spectrum.
#include "world/effects/MoveWithTrackSpectrum.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "play/audio/SpectrumProcessor.h"

namespace vurn {

// Moves the object to its starting local position plus an offset driven by the loudest band in a
// frequency range. The start is captured once here and each late update adds a fresh offset to it,
// so offsets do not pile up from frame to frame.
void MoveWithTrackSpectrum::Start() { initialPosition = transform()->localPosition(); }

void MoveWithTrackSpectrum::LateUpdate() {
    float loudest = 0.0f;
    if (SpectrumProcessor* processor = SpectrumProcessor::Instance()) {
        spectrumPortion = IntRange(processor->GetBandForFreq(spectrumFreqRange.min),
                                   processor->GetBandForFreq(spectrumFreqRange.max));
        const std::span<const float> bands = processor->smoothedBands();
        for (int band = spectrumPortion.min; band <= spectrumPortion.max; ++band)
            if (band >= 0 && band < static_cast<int>(bands.size()))  // a missing band counts 0
                loudest = std::max(loudest, bands[static_cast<std::size_t>(band)]);
    }
    // The clamp keeps the offset between zero and moveAxis times multiplier; without a processor
    // loudest stays 0 and the object rests at its start.
    transform()->SetLocalPosition(initialPosition + moveAxis * (engine::Mathf::Clamp01(loudest) * multiplier));
}

void MoveWithTrackSpectrum::DescribeFields(engine::FieldList<MoveWithTrackSpectrum>& f) {
    f.Add("spectrumFreqRange", &MoveWithTrackSpectrum::spectrumFreqRange);
    f.Add("moveAxis", &MoveWithTrackSpectrum::moveAxis);
    f.Add("multiplier", &MoveWithTrackSpectrum::multiplier);
}

} // namespace vurn
