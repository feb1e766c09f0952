#pragma once
// The gameplay colours of one note colour kind: what every consumer reads.
#include <vector>

#include "chart/Note.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "render/colors/GameplayColorPalette.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/colors/ParticleColorReplacements.h"

namespace engine {
class Material;
}

namespace vurn {

// The colours of one note colour kind: two hue palettes blended, pulled
// towards grey by the saturation and towards white or black by the lightness.
// Owned by its blender; consumers re-read it after every colour change.
class GameplayColorBlend {
public:
    ParticleColorReplacements particleColorReplacements;
    // By GameplayColorType.
    std::vector<engine::Color> gameplayColors;
    // By GameplayColorTextureType: the textures of the two palettes blended.
    std::vector<engine::Handle<engine::Texture>> gameplayFromTextures;
    std::vector<engine::Handle<engine::Texture>> gameplayToTextures;
    float textureBlendAmount = 0.0f;
    // The base colour after the hue blend, the saturation and the lightness.
    engine::Color baseColor;
    engine::Color saturatedColor;
    engine::Color saturatedAndLightnessColor;
    float saturation = 0.0f;
    float lightness = 0.0f;
    // Shared with the blender, not owned.
    NeutralSet neutralSet;

    // The blend of that kind's blender; null before the blenders exist or out of range.
    static GameplayColorBlend* ColorBlendForNoteColorType(NoteColorType type);
    static GameplayColorBlend* ColorBlendForNote(const Note& note) { return ColorBlendForNoteColorType(note.NoteColor()); }
    static GameplayColorBlend* ColorBlendForColorIndex(int colorIndex) {
        return ColorBlendForNoteColorType(Note::ColorIndexToNoteColorType(colorIndex));
    }

    // All four components 0 for a slot outside the list.
    engine::Color GetColor(GameplayColorType type) const;
    // The blend's textures, amount, saturation and lightness and the neutral
    // textures into the material's blend-shader values; nothing without a material.
    void SetMaterialWithTexture(GameplayColorTextureType textureType, engine::Material* material) const;
    // The two textures of the slot (null when missing) and the mix between them.
    float GetTextureBlend(GameplayColorTextureType textureType, engine::Texture*& from, engine::Texture*& to) const;

    // Fills the blend from two hue palettes mixed by mixAmount and the neutral
    // set. Slots, textures and gradients the palettes do not all cover keep
    // what they held.
    void FillFromTargets(const GameplayColorPalette& paletteA, const GameplayColorPalette& paletteB, float mixAmount,
                         float saturation, float lightness, const NeutralSet& neutralSet);

    // The blend shader's property ids, resolved once.
    struct PropertyIds {
        int blendTexA, blendTexB, whiteTex, blackTex, greyTex, blendAmount, saturation, lightness;
    };
    static const PropertyIds& Properties();

private:
    void FillParticleGradients(const GameplayColorPalette& a, const GameplayColorPalette& b,
                               const GameplayColorPalette& grey, const GameplayColorPalette& white,
                               const GameplayColorPalette& black, float mixAmount, float up, float down);
};

} // namespace vurn
