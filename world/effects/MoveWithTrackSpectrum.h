#pragma once
// Moves an object along an axis by the loudest spectrum band of a frequency range.

#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace vurn {

class MoveWithTrackSpectrum : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<MoveWithTrackSpectrum>& f);

    FloatRange spectrumFreqRange;  // Hz
    engine::Vector3 moveAxis = engine::Vector3(0, 1, 0);
    float multiplier = 1.0f;
    IntRange spectrumPortion;
    engine::Vector3 initialPosition;

protected:
    void Start() override;
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<MoveWithTrackSpectrum, engine::MonoBehaviour> moveWithTrackSpectrumType{"vurn::MoveWithTrackSpectrum"};
} // namespace detail

} // namespace vurn
