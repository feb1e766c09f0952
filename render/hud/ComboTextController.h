#pragma once
// Keeps the combo number centred and pulses its layer spacing at every
// multiple of a fixed step.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class TextNumber;

class ComboTextController : public engine::MonoBehaviour {
public:
    engine::Handle<TextNumber> textNumber;
    engine::Handle<engine::RectTransform> textRect;
    float fontSize = 0.0f;
    float offsetX = 0.0f;
    int animationInterval = 50;
    // The spacing over time.
    engine::AnimationCurve animationCurve;
    int combo_lastFrame = 0;
    engine::Vector3 tempTextPos{};
    int lastActivedChildCount = 0;
    // The display's resting spacing.
    float distanceOri = 0.0f;
    // -1 while not animating.
    float curveTimeCurrent = -1.0f;
    bool animIsPlayed = false;
    float changeSpeed = 1.0f;
    engine::Vector3 scaleAmount{};
    float scaleTime = 0.2f;

    void StartTextAnimation();
    void UpdateTextScaleAnimation();

    static void DescribeFields(engine::FieldList<ComboTextController>& f);

protected:
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<ComboTextController, engine::MonoBehaviour> comboTextControllerRegistration{
    "vurn::ComboTextController"};
} // namespace detail

} // namespace vurn
