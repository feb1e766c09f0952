// BPMUtils: beat length to a whole-number tempo.
#include "core/math/BPMUtils.h"

#include "core/math/MathUtils.h"

namespace vurn {

float BPMUtils::BeatLengthToBPM(float beatLength) {
    return beatLength > 0.0f ? MathUtils::Round(60.0f / beatLength) : 0.0f;
}

}  // namespace vurn
