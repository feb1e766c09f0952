// ColorPaletteUpdater: the palette's current colour onto its targets.
#include "render/colors/ColorPaletteUpdater.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

// Works out one tinted palette colour and writes it to four kinds of target. LateUpdate calls
// CurrentColor once a frame and hands that same result to every live target.
engine::Color ColorPaletteUpdater::CurrentColor() const {
    const ColorPalette* source = palette.Get();
    const std::vector<engine::Color>* colors = source ? source->Colors() : nullptr;
    engine::Color c;
    // With 4 colours, index 9 reads entry 3 and -2 reads entry 0. The empty test has to come
    // first, as an upper bound of -1 would make the clamp undefined.
    if (colors && !colors->empty())
        c = (*colors)[static_cast<std::size_t>(std::clamp(colorIndex, 0, static_cast<int>(colors->size()) - 1))];
    c *= colorTint;
    // Set after the tint, so it overrides the tint's alpha too; an empty list then gives opaque
    // black.
    if (alwaysFullAlpha) c.a = 1.0f;
    return c;
}

void ColorPaletteUpdater::LateUpdate() {
    // Without a palette the targets keep their colours, whereas a palette without a usable list
    // still overwrites them.
    if (!palette) return;
    const engine::Color c = CurrentColor();
    for (const auto& image : imagesToColor)
        if (engine::Image* i = image.Get()) i->SetColor(c);
    for (const auto& text : textsToColor)
        if (engine::RichTextUI* t = text.Get()) t->SetColor(c);
    for (const auto& graphic : graphicsToColor)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(c);
    for (const auto& camera : camerasToSetBackgroundColorOn)
        if (engine::Camera* cam = camera.Get()) cam->backgroundColor = c;
}

void ColorPaletteUpdater::DescribeFields(engine::FieldList<ColorPaletteUpdater>& f) {
    f.Add("palette", &ColorPaletteUpdater::palette);
    f.Add("colorTint", &ColorPaletteUpdater::colorTint);
    f.Add("alwaysFullAlpha", &ColorPaletteUpdater::alwaysFullAlpha);
    f.Add("colorIndex", &ColorPaletteUpdater::colorIndex);
    f.Add("imagesToColor", &ColorPaletteUpdater::imagesToColor);
    f.Add("textsToColor", &ColorPaletteUpdater::textsToColor);
    f.Add("camerasToSetBackgroundColorOn", &ColorPaletteUpdater::camerasToSetBackgroundColorOn);
    f.Add("graphicsToColor", &ColorPaletteUpdater::graphicsToColor);
}

} // namespace vurn
