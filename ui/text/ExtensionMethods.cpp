// ExtensionMethods: the text colour fade.
#include "ui/text/ExtensionMethods.h"

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace vurn {

// Fades a graphic's colour with a helper component that lives on the graphic's own object.
// LerpColor reuses a helper it finds there, so repeated calls restart one fade instead of stacking
// several. Animate stores the fade, Update counts it down and writes the mixed colour, and
// Complete puts the starting colour back and removes the helper.
ExtensionMethods::LerpTextColor* ExtensionMethods::LerpColor(engine::Graphic& text, engine::Color colour, float time,
                                                             const engine::AnimationCurve& curve) {
    engine::GameObject* object = text.gameObject();
    auto* lerp = object->GetComponent<LerpTextColor>();
    if (!lerp) lerp = object->AddComponent<LerpTextColor>();
    if (lerp) lerp->Animate(text, colour, time, curve);
    return lerp;
}

void ExtensionMethods::LerpTextColor::Animate(engine::Graphic& target, engine::Color colour, float duration,
                                              const engine::AnimationCurve& curve) {
    // A fade started during another keeps the first start colour.
    if (!text.Get()) {
        // During a running fade the target's colour is already a mix. Reading it again would make
        // that mix the colour Complete restores.
        text = &target;
        startingColor = target.color();
    }
    animateCurve = curve;
    timer = time = duration;
    tintColor = colour;
}

void ExtensionMethods::LerpTextColor::Update() {
    timer -= Time::deltaTime();
    // The curve is read from 1 down to 0: with time 2 and 0.5 seconds left it is evaluated at
    // 0.25. A duration of zero or less fails this test on the next Update and goes straight to
    // Complete, without dividing by time.
    if (timer > 0.0f && time > 0.0f) {
        if (engine::Graphic* shown = text.Get())
            shown->SetColor(engine::Color::Lerp(startingColor, tintColor, animateCurve.Evaluate(timer / time)));
        return;
    }
    Complete();
}

void ExtensionMethods::LerpTextColor::Complete() {
    // The exact starting colour is written, so the text ends right even if the curve does not
    // reach 0. A text that is gone is skipped, and the helper is still removed.
    if (engine::Graphic* shown = text.Get()) shown->SetColor(startingColor);
    engine::Destroy(this);
}

void ExtensionMethods::LerpTextColor::DescribeFields(engine::FieldList<LerpTextColor>& f) {
    f.Add("text", &LerpTextColor::text);
    f.Add("timer", &LerpTextColor::timer);
    f.Add("time", &LerpTextColor::time);
    f.Add("tintColor", &LerpTextColor::tintColor);
    f.Add("startingColor", &LerpTextColor::startingColor);
    f.Add("animateCurve", &LerpTextColor::animateCurve);
}

} // namespace vurn
