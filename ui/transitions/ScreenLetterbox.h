/*
 * Moves one percentage between 0 and 1 and derives the bar height, text alpha and object scale
 * from it. SetIsOn only stores the wanted state, and each Update then steps towards it. The
 * transforms to scale sit in a list shared by the whole process, which LetterboxAdjuster joins
 * when enabled and leaves when disabled. Awake has to run before the first Update, because it
 * records the text's full alpha.
 */
#pragma once
// Cinematic bars at the screen edges, eased in and out by a curve while a
// tutorial demonstration runs; objects that carry a LetterboxAdjuster grow
// with them.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "framework/states/MenuSeams.h"

namespace engine {
class Graphic;
class Image;
class Transform;
}

namespace vurn {

class ScreenLetterbox : public IScreenLetterbox {
public:
    std::vector<engine::Handle<engine::Image>> images;
    engine::Handle<engine::Graphic> demonstrationText;
    float letterBoxHeight = 40.0f;
    float letterBoxOffset = 40.0f;
    // Unscaled seconds for a full run from 0 to 1; turning back halfway takes half as long.
    float duration = 0.3f;
    engine::AnimationCurve showCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float scaleObjectOnSize = 2.0f;
    float scaleObjectOffSize = 1.0f;

    bool IsOn() const override { return m_isOn; }
    void SetIsOn(bool value) override { m_isOn = value; }
    float showPercentage() const { return currentShowPercentage; }

    static void RegisterObjectToScaleWithLetterbox(engine::Transform* t);
    static void UnregisterObjectToScaleWithLetterbox(engine::Transform* t);
    static int RegisteredObjectCount();

    static void DescribeFields(engine::FieldList<ScreenLetterbox>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    // Linear progress, before showCurve is applied.
    float currentShowPercentage = 0.0f;
    // The text's alpha at full show, which the curve value multiplies.
    float wantedTextAlpha = 1.0f;
    bool m_isOn = false;
};

// Grows with the letterbox while enabled.
class LetterboxAdjuster : public engine::MonoBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace detail {
inline const engine::RegisterType<ScreenLetterbox, engine::MonoBehaviour> screenLetterboxRegistration{
    "vurn::ScreenLetterbox"};
inline const engine::RegisterType<LetterboxAdjuster, engine::MonoBehaviour> letterboxAdjusterRegistration{
    "vurn::LetterboxAdjuster"};
} // namespace detail

} // namespace vurn
