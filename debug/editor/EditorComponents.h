#pragma once
// Scene components of the authoring environment: the audio-clock resync icon,
// a mouse-following test object and a remover of configuration-only objects.
#include <vector>

#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace vurn {

// Shows an icon after each audio-clock resynchronisation, fading along the curve.
class DspSyncVisual : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Image> dspDesyncImage;
    // Opacity lost over the seconds since the resynchronisation.
    engine::AnimationCurve iconFadeoutTimeAndCurve;

    void Update() override;
};

// A test object that follows the mouse, eased per frame.
class TestPerformance : public engine::MonoBehaviour {
public:
    void Update() override;
};

// Removes objects that only some configurations keep, then (by default) itself.
class ConditionalDestroyOnCreate : public engine::MonoBehaviour {
public:
    bool keepForEditor = false;
    bool keepForTour = false;
    bool keepForQz = false;
    bool destroySelf = true;
    std::vector<engine::Handle<engine::GameObject>> targets;

    void Awake() override;
};

} // namespace vurn
