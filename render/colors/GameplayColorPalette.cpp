// GameplayColorPalette: the base colour and the modified colours of a palette.
#include "render/colors/GameplayColorPalette.h"

#include "core/math/ColorUtils.h"
#include "core/math/MathUtils.h"
#include "engine/content/Json.h"
#include "engine/render/Texture2D.h"
#include "render/colors/GameplayColorResources.h"

namespace vurn {

// Computes a palette's base colour from its type, runs each slot's modifier over it and loads the
// textures by name. The first call with true latches the permission, so a deserialize, which
// passes false, recomputes only a palette that was already prepared. Everything computed here is
// derived from the stored fields and is overwritten on each pass, except textures already loaded.
void GameplayColorPalette::ApplyModifications(bool canStartApplying) {
    _canStartApplying = _canStartApplying || canStartApplying;
    if (!_canStartApplying) return;
    // Only baseColor takes the offset: grey with 0.1 has a base lightness of 0.6 and a pretending
    // one of 0.5. The clamp keeps white with a positive offset at 1.
    auto neutral = [this](float tone) {
        pretendingColor = ColorUtils::HSLAToRGBA(engine::Vector4(0.0f, 0.0f, tone, 1.0f));
        baseColor = ColorUtils::HSLAToRGBA(engine::Vector4(0.0f, 0.0f, MathUtils::Clamp01(tone + lightnessOffset), 1.0f));
    };
    switch (paletteType) {
    case GameplayColorPaletteType::Hue:
        pretendingColor = ColorUtils::HSLAToRGBA(engine::Vector4(static_cast<float>(pretendToBeHue) / 360.0f, 1.0f, 0.5f, 1.0f));
        baseColor = ColorUtils::HSLAToRGBA(engine::Vector4(static_cast<float>(actualHue) / 360.0f, 1.0f, 0.5f, 1.0f));
        break;
    case GameplayColorPaletteType::Grey: neutral(0.5f); break;
    case GameplayColorPaletteType::Black: neutral(0.0f); break;
    case GameplayColorPaletteType::White: neutral(1.0f); break;
    }
    modifiedColors.resize(colorModifiers.size());
    for (std::size_t i = 0; i < colorModifiers.size(); ++i)
        modifiedColors[i] = colorModifiers[i] ? colorModifiers[i]->ApplyToColor(baseColor, pretendingColor) : baseColor;
    LoadTextures();
}

void GameplayColorPalette::LoadTextures() {
    // After the first pass the sizes match, so preparing again loads nothing, and a texture that
    // failed stays null. If the name list grows, only empty slots are filled.
    if (textureNames.empty() || textures.size() >= textureNames.size()) return;
    textures.resize(textureNames.size());
    for (std::size_t i = 0; i < textureNames.size(); ++i)
        if (!textures[i]) textures[i] = engine::Handle<engine::Texture>(GameplayColorResources::LoadTexture(textureNames[i]));
}

void GameplayColorPalette::DescribeFields(engine::FieldList<GameplayColorPalette>& f) {
    f.Add("paletteType", &GameplayColorPalette::paletteType);
    f.Add("pretendToBeHue", &GameplayColorPalette::pretendToBeHue);
    f.Add("actualHue", &GameplayColorPalette::actualHue);
    f.Add("lightnessOffset", &GameplayColorPalette::lightnessOffset);
    f.Add("particleColorReplacements", &GameplayColorPalette::particleColorReplacements);
    f.Add("colorModifiers", &GameplayColorPalette::colorModifiers);
    f.Add("textureNames", &GameplayColorPalette::textureNames);
}

} // namespace vurn
