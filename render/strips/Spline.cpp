// Spline: the track strip along the track path.
#include "render/strips/Spline.h"

#include "play/GameplayVariables.h"

namespace vurn {

float Spline::Tilt() {
    const GameplayVariables* variables = GameplayVariables::Instance();
    return variables ? variables->wheelCamAngle : 35.0f;
}

} // namespace vurn
