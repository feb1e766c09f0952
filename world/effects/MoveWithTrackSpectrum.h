#pragma once
// Moves an object along an axis by the loudest spectrum band of a frequency range.

#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace vurn {

class MoveWithTrackSpectrum : public engine::MonoBehaviour {
public:
    FloatRange spectrumFreqRange;  // Hz
    engine::Vector3 moveAxis = engine::Vector3(0, 1, 0);
    float multiplier = 1.0f;
    IntRange spectrumPortion;
    engine::Vector3 initialPosition;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace vurn
