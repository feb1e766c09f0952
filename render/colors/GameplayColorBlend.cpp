// GameplayColorBlend: filling a blend from its palettes and reading it.
#include "render/colors/GameplayColorBlend.h"

#include <algorithm>

#include "core/math/ColorUtils.h"
#include "core/math/MathUtils.h"
#include "engine/render/Material.h"
#include "render/colors/GameplayColorBlender.h"

namespace vurn {

using engine::Color;
using engine::Gradient;

// Mixes two palettes, pulls the result towards grey, white and black neutrals, and hands it out as
// colours, textures and particle gradients. FillFromTargets does the work and stores it, calling
// FillParticleGradients last; the getters and SetMaterialWithTexture only read what was stored.
// Colours and gradients are mixed here, but textures are kept as a from/to pair with a blend
// amount. The blend lives inside its blender, so a pointer to it must not outlive that blender.
GameplayColorBlend* GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType type) {
    GameplayColorBlender* blender = GameplayColorBlender::ColorBlenderForNoteColorType(type);
    return blender ? &blender->colorBlend : nullptr;
}

// The cast turns a negative value into a huge index, so the one comparison covers both ends;
// anything outside the list gives a default colour.
Color GameplayColorBlend::GetColor(GameplayColorType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < gameplayColors.size() ? gameplayColors[index] : Color();
}

namespace {

// Null stands both for an index past the list and for an empty handle, so callers have a single
// case to test.
engine::Texture* TextureAt(const std::vector<engine::Handle<engine::Texture>>& textures, std::size_t index) {
    return index < textures.size() ? textures[index].Get() : nullptr;
}

engine::Texture* NeutralTexture(const engine::Handle<GameplayColorPalette>& palette, std::size_t index) {
    const GameplayColorPalette* p = palette.Get();
    return p ? TextureAt(p->textures, index) : nullptr;
}

} // namespace

// The names are looked up once, on the first call. The braces fill PropertyIds by position, so
// their order has to follow its members: white comes before black here.
const GameplayColorBlend::PropertyIds& GameplayColorBlend::Properties() {
    static const PropertyIds ids{engine::PropertyToID("_BlendTexA"), engine::PropertyToID("_BlendTexB"),
                                 engine::PropertyToID("_WhiteTex"),  engine::PropertyToID("_BlackTex"),
                                 engine::PropertyToID("_GreyTex"),   engine::PropertyToID("_BlendAmount"),
                                 engine::PropertyToID("_Saturation"), engine::PropertyToID("_Lightness")};
    return ids;
}

// Every property is written on each call, missing textures as null, so nothing from an earlier
// fill or another slot stays on the material.
void GameplayColorBlend::SetMaterialWithTexture(GameplayColorTextureType textureType, engine::Material* material) const {
    if (!material) return;
    const auto slot = static_cast<std::size_t>(textureType);
    const PropertyIds& ids = Properties();
    material->SetTexture(ids.blendTexA, TextureAt(gameplayFromTextures, slot));
    material->SetTexture(ids.blendTexB, TextureAt(gameplayToTextures, slot));
    material->SetTexture(ids.blackTex, NeutralTexture(neutralSet.blackPalette, slot));
    material->SetTexture(ids.whiteTex, NeutralTexture(neutralSet.whitePalette, slot));
    material->SetTexture(ids.greyTex, NeutralTexture(neutralSet.greyPalette, slot));
    material->SetFloat(ids.blendAmount, textureBlendAmount);
    material->SetFloat(ids.saturation, saturation);
    material->SetFloat(ids.lightness, lightness);
}

// The amount is returned even when `from` or `to` is null, so a caller has to test both pointers
// itself.
float GameplayColorBlend::GetTextureBlend(GameplayColorTextureType textureType, engine::Texture*& from,
                                          engine::Texture*& to) const {
    const auto slot = static_cast<std::size_t>(textureType);
    from = TextureAt(gameplayFromTextures, slot);
    to = TextureAt(gameplayToTextures, slot);
    return textureBlendAmount;
}

// Base colours and textures are filled with or without the neutrals; the slot colours and particle
// gradients need all three.
void GameplayColorBlend::FillFromTargets(const GameplayColorPalette& paletteA, const GameplayColorPalette& paletteB,
                                         float mixAmount, float saturationValue, float lightnessValue,
                                         const NeutralSet& neutrals) {
    const GameplayColorPalette* grey = neutrals.greyPalette.Get();
    const GameplayColorPalette* white = neutrals.whitePalette.Get();
    const GameplayColorPalette* black = neutrals.blackPalette.Get();
    // Lightness 0.5 leaves colours as they are; 1 is white, 0 black.
    const float up = MathUtils::Clamp01((lightnessValue - 0.5f) * 2.0f);
    // Lightness 0.75 gives up 0.5 and down 0; 0.25 gives up 0 and down 0.5. At most one of them is
    // above zero, so the pulls to white and black never compete.
    const float down = MathUtils::Clamp01(1.0f - 2.0f * lightnessValue);

    // Saturation comes first: 0 gives the grey colour and 1 the pure mix. Lightness is applied on
    // top, so at lightness 1 the result is the white colour whatever the saturation.
    auto pull = [&](Color hueBlend, Color greyColor, Color whiteColor, Color blackColor) {
        const Color saturated = Color::Lerp(greyColor, hueBlend, saturationValue);
        return Color::Lerp(Color::Lerp(saturated, whiteColor, up), blackColor, down);
    };
    // A missing neutral counts as the default colour, which shows only when its pull has weight;
    // at saturation 1 and lightness 0.5 none of the three has any.
    const Color greyBase = grey ? grey->baseColor : Color();
    const Color whiteBase = white ? white->baseColor : Color();
    const Color blackBase = black ? black->baseColor : Color();
    baseColor = Color::Lerp(paletteA.baseColor, paletteB.baseColor, mixAmount);
    saturatedColor = Color::Lerp(greyBase, baseColor, saturationValue);
    saturatedAndLightnessColor = Color::Lerp(Color::Lerp(saturatedColor, whiteBase, up), blackBase, down);
    // Stored before the gradients are filled, because FillParticleGradients reads this member and
    // gets only the lightness, as `up` and `down`, through its parameters.
    saturation = saturationValue;
    lightness = lightnessValue;

    // Resizing keeps the entries already there, which the loops below rely on: a slot they skip
    // holds its earlier value, or a default one if it is new.
    gameplayColors.resize(kGameplayColorTypeCount);
    gameplayFromTextures.resize(kGameplayColorTextureTypeCount);
    gameplayToTextures.resize(kGameplayColorTextureTypeCount);
    neutralSet = neutrals;
    textureBlendAmount = mixAmount;

    for (std::size_t i = 0; i < gameplayFromTextures.size(); ++i) {
        engine::Texture* from = TextureAt(paletteA.textures, i);
        engine::Texture* to = TextureAt(paletteB.textures, i);
        // Both ends are needed, so a pair never joins a texture of these palettes with one left
        // from an earlier fill.
        if (from && to) {
            gameplayFromTextures[i] = from;
            gameplayToTextures[i] = to;
        }
    }

    // Slot colours and particle gradients stay as the previous fill left them, while the base
    // colours and textures above are already new.
    if (!grey || !white || !black) return;
    for (std::size_t i = 0; i < gameplayColors.size(); ++i) {
        // The slot is read from five lists whose lengths may differ, so the index has to lie
        // inside each of them.
        const bool covered = paletteA.modifiedColors.size() > i && paletteB.modifiedColors.size() > i &&
                             grey->modifiedColors.size() > i && white->modifiedColors.size() > i &&
                             black->modifiedColors.size() > i;
        if (!covered) continue;
        gameplayColors[i] = pull(Color::Lerp(paletteA.modifiedColors[i], paletteB.modifiedColors[i], mixAmount),
                                 grey->modifiedColors[i], white->modifiedColors[i], black->modifiedColors[i]);
    }
    FillParticleGradients(paletteA, paletteB, *grey, *white, *black, mixAmount, up, down);
}

void GameplayColorBlend::FillParticleGradients(const GameplayColorPalette& a, const GameplayColorPalette& b,
                                               const GameplayColorPalette& grey, const GameplayColorPalette& white,
                                               const GameplayColorPalette& black, float mixAmount, float up,
                                               float down) {
    // All five palettes must carry replacements, since every gradient is mixed from five sources;
    // otherwise the earlier gradients stay.
    if (!a.particleColorReplacements || !b.particleColorReplacements || !grey.particleColorReplacements ||
        !white.particleColorReplacements || !black.particleColorReplacements)
        return;
    const ParticleColorReplacements& ra = *a.particleColorReplacements;
    const ParticleColorReplacements& rb = *b.particleColorReplacements;
    // The same steps in the same order as the colour pull in FillFromTargets, so particles follow
    // the slot colours. Grey is the first argument, making saturation 0 fully grey.
    auto blend = [&](const Gradient& ga, const Gradient& gb, const Gradient& gGrey, const Gradient& gWhite,
                     const Gradient& gBlack) {
        Gradient g = ColorUtils::GradientBlend(ga, gb, mixAmount);
        g = ColorUtils::GradientBlend(gGrey, g, saturation);
        g = ColorUtils::GradientBlend(g, gWhite, up);
        return ColorUtils::GradientBlend(g, gBlack, down);
    };
    particleColorReplacements.defaultGradient =
        blend(ra.defaultGradient, rb.defaultGradient, grey.particleColorReplacements->defaultGradient,
              white.particleColorReplacements->defaultGradient, black.particleColorReplacements->defaultGradient);

    // Entries past A's take B's override as it stands, so no nameless entry
    // (which would match every system) is ever listed.
    auto& entries = particleColorReplacements.overrides;
    const std::size_t count = std::max(ra.overrides.size(), rb.overrides.size());
    // With 1 entry held, 2 overrides in A and 3 in B, count is 3 and kept is 1, so B's second and
    // third are appended; the loop below then gives the second A's name. With 5 held, the list
    // shrinks to 3.
    const std::size_t kept = std::min(entries.size(), count);
    entries.resize(kept);
    for (std::size_t i = kept; i < count; ++i)
        entries.push_back(i < rb.overrides.size() ? rb.overrides[i] : ra.overrides[i]);
    // `entries` holds at least as many items as A has overrides, because count is the larger of
    // the two sizes, so entries[i] is in range.
    for (std::size_t i = 0; i < ra.overrides.size(); ++i) {
        const ParticleColorReplacements::Override& oa = ra.overrides[i];
        entries[i].nameMatch = oa.nameMatch;
        // Partners are found by name and not by position, so the palettes may list their overrides
        // in different orders.
        const auto* ob = rb.FindOverride(oa.nameMatch);
        const auto* oGrey = grey.particleColorReplacements->FindOverride(oa.nameMatch);
        const auto* oWhite = white.particleColorReplacements->FindOverride(oa.nameMatch);
        const auto* oBlack = black.particleColorReplacements->FindOverride(oa.nameMatch);
        if (!ob || !oGrey || !oWhite || !oBlack) continue;
        entries[i].overrideGradient = blend(oa.overrideGradient, ob->overrideGradient, oGrey->overrideGradient,
                                            oWhite->overrideGradient, oBlack->overrideGradient);
    }
}

} // namespace vurn
