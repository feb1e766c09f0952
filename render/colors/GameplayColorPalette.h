#pragma once
// One hand-made palette of gameplay colours at a place on the colour circle,
// or a neutral tone; it sits on a palette template.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "render/colors/ColorModification.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/colors/ParticleColorReplacements.h"

namespace vurn {

// A palette of gameplay colours: a base colour and one modifier per
// gameplay colour slot, turned into the palette's colours when prepared. Hue
// palettes sit at `pretendToBeHue` on the colour circle; neutral palettes are
// grey, black or white. Read-only once prepared.
class GameplayColorPalette : public engine::MonoBehaviour {
public:
    GameplayColorPaletteType paletteType = GameplayColorPaletteType::Hue;
    // Degrees 0 to 359: where the palette sits on the circle.
    int pretendToBeHue = 0;
    // Degrees: the hue of the base colour (hue palettes only).
    int actualHue = 0;
    // Added to a neutral palette's tone.
    float lightnessOffset = 0.0f;
    std::optional<ParticleColorReplacements> particleColorReplacements;
    // By GameplayColorType; an empty entry keeps the base colour.
    std::vector<std::optional<ColorModification>> colorModifiers;
    // By GameplayColorTextureType: names of texture resources (see
    // GameplayColorResources.h), made into `textures` when first prepared.
    std::vector<std::string> textureNames;

    // Computed by ApplyModifications.
    engine::Color pretendingColor;
    engine::Color baseColor;
    std::vector<engine::Color> modifiedColors;
    std::vector<engine::Handle<engine::Texture>> textures;

    // Prepares the palette once preparation has been asked for: nothing
    // happens until the first call with true, and every later call (a reload
    // of its values among them) prepares it again.
    void ApplyModifications(bool canStartApplying);
    bool canStartApplying() const { return _canStartApplying; }

    void OnAfterDeserialize() { ApplyModifications(false); }
    static void DescribeFields(engine::FieldList<GameplayColorPalette>& f);

private:
    void LoadTextures();

    bool _canStartApplying = false;
};

// The three neutral palettes a blender pulls its colours towards.
struct NeutralSet {
    engine::Handle<GameplayColorPalette> blackPalette;
    engine::Handle<GameplayColorPalette> whitePalette;
    engine::Handle<GameplayColorPalette> greyPalette;
};

namespace detail {
inline const engine::RegisterType<GameplayColorPalette, engine::MonoBehaviour> gameplayColorPaletteRegistration{
    "vurn::GameplayColorPalette"};
} // namespace detail

} // namespace vurn
