#pragma once
// Colours images, texts, graphics and camera backgrounds from the current
// list of a colour palette, every frame.
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "framework/game/ColorPalette.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class RichTextUI;
}

namespace vurn {

// Colour `colorIndex` of the palette's current list (the index clamped), times
// `colorTint`. A palette without lists, or an empty list, gives the all-zero
// colour: no list is never a crash.
class ColorPaletteUpdater : public engine::MonoBehaviour {
public:
    engine::Handle<ColorPalette> palette;
    engine::Color colorTint = engine::Color::white;
    bool alwaysFullAlpha = false;
    int colorIndex = 0;
    std::vector<engine::Handle<engine::Image>> imagesToColor;
    std::vector<engine::Handle<engine::RichTextUI>> textsToColor;
    std::vector<engine::Handle<engine::Camera>> camerasToSetBackgroundColorOn;
    std::vector<engine::Handle<engine::Graphic>> graphicsToColor;

    // What the targets are given now.
    engine::Color CurrentColor() const;

    static void DescribeFields(engine::FieldList<ColorPaletteUpdater>& f);

protected:
    // After every per-frame update.
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<ColorPaletteUpdater, engine::MonoBehaviour> colorPaletteUpdaterType{
    "vurn::ColorPaletteUpdater"};
} // namespace detail

} // namespace vurn
