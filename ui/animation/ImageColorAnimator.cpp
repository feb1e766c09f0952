// ImageColorAnimator: the change flash.
#include "ui/animation/ImageColorAnimator.h"

#include "core/math/ColorUtils.h"
#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace vurn {

// LateUpdate notes the time when the colour differs from the last one seen, then puts the shown
// colour on the image, so colours set during Update appear in the same frame.
void ImageColorAnimator::Start() { image = GetComponent<engine::Image>(); }

float ImageColorAnimator::timeSinceChanged() const { return Time::time() - changedAtTime; }

engine::Color ImageColorAnimator::ShownColor() const {
    if (!animateOnChange) return color;
    // Half-way to white for 0.05 s, back over the next 0.15 s.
    const float flash = engine::Mathf::InverseLerp(0.2f, 0.05f, timeSinceChanged()) * 0.5f;
    // At 0.125 s the ramp is half-way down, giving a flash of 0.25; from 0.2 s on it is 0 and the
    // plain colour shows.
    return ColorUtils::LerpRGB(color, engine::Color::white, flash);
}

void ImageColorAnimator::LateUpdate() {
    if (color != colorWas) {
        // Must be set before ShownColor runs below, which measures the flash from it.
        changedAtTime = Time::time();
        colorWas = color;
    }
    if (engine::Image* shown = image.Get()) shown->SetColor(ShownColor());
}

void ImageColorAnimator::DescribeFields(engine::FieldList<ImageColorAnimator>& f) {
    f.Add("color", &ImageColorAnimator::color);
    f.Add("colorWas", &ImageColorAnimator::colorWas);
    f.Add("animateOnChange", &ImageColorAnimator::animateOnChange);
    f.Add("image", &ImageColorAnimator::image);
    f.Add("changedAtTime", &ImageColorAnimator::changedAtTime);
}

} // namespace vurn
