// AnimatedGameplayColorOnGraphic: a blend colour moved round the circle and pulled each frame.
#include "render/colors/AnimatedGameplayColorOnGraphic.h"

#include <cmath>

#include "core/math/ColorUtils.h"
#include "core/math/MathUtils.h"
#include "engine/content/Json.h"
#include "engine/ui/Graphic.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/HueWrap.h"

namespace vurn {

// Starts from the blend's own colour each frame, so the offsets never pile up. Without a graphic
// or a blend nothing is written and the graphic keeps its last colour.
void AnimatedGameplayColorOnGraphic::LateUpdate() {
    engine::Graphic* target = graphic.Get();
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(noteColorType);
    if (!target || !blend) return;
    const engine::Vector4 hsla = ColorUtils::ToHSLA(blend->GetColor(colorType));
    // The whole part of the hue is brightness and is kept.
    const float fraction = std::fmod(hsla.x, 1.0f);
    // With a hue of 2.9 and an offset of 0.2, a plain sum of 3.1 would change the brightness part
    // from 2 to 3. Here only 0.9 + 0.2 is wrapped, and the 2 is added back.
    const float hue = (hsla.x - fraction) + RepeatHue(fraction + hueOffset);
    engine::Color c = ColorUtils::HSLAToRGBA(engine::Vector4(hue, MathUtils::Clamp01(hsla.y + saturationOffset),
                                                             MathUtils::Clamp01(hsla.z + lightnessOffset), hsla.w));
    c.a = MathUtils::Clamp01(c.a + alphaOffset);
    target->SetColor(c);
}

void AnimatedGameplayColorOnGraphic::DescribeFields(engine::FieldList<AnimatedGameplayColorOnGraphic>& f) {
    f.Add("noteColorType", &AnimatedGameplayColorOnGraphic::noteColorType);
    // The slot is stored as text. Awake parses it into colorType, which is not listed here, so a
    // text changed after Awake has no effect on LateUpdate.
    f.Add("colorTypeString", &AnimatedGameplayColorOnGraphic::colorTypeString);
    f.Add("graphic", &AnimatedGameplayColorOnGraphic::graphic);
    f.Add("hueOffset", &AnimatedGameplayColorOnGraphic::hueOffset);
    f.Add("saturationOffset", &AnimatedGameplayColorOnGraphic::saturationOffset);
    f.Add("lightnessOffset", &AnimatedGameplayColorOnGraphic::lightnessOffset);
    f.Add("alphaOffset", &AnimatedGameplayColorOnGraphic::alphaOffset);
}

} // namespace vurn
