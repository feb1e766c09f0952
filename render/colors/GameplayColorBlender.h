#pragma once
// The settings that make a note colour kind's blend, and the table of the
// seven blenders with the note-colour-changed event.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chart/Note.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorPalette.h"

namespace vurn {

// Blends between hue palettes on the colour circle by a hue, then pulls the
// result towards grey, white or black by a saturation and a lightness. One
// blender exists per NoteColorType in a table made from the base blender of
// the global references; all share the base's palettes.
class GameplayColorBlender : public engine::Asset {
public:
    // The seven blenders by NoteColorType and the offset added to every hue.
    // Installed through engine::ProcessInstance; it ends with its owner.
    struct Table {
        std::array<std::unique_ptr<GameplayColorBlender>, kNoteColorTypeCount> blenders;
        // In [0, 1).
        float globalHueOffset = 0.0f;
    };
    // The built-in resources the palettes come from (see GameplayColorResources.h).
    struct NeutralSetNames {
        std::string blackPalette;
        std::string whitePalette;
        std::string greyPalette;

        static void DescribeFields(engine::FieldList<NeutralSetNames>& f);
    };

    // Hue palettes by pretendToBeHue ascending, missing entries last.
    std::vector<engine::Handle<GameplayColorPalette>> colorPalettes;
    NeutralSet neutralSet;
    // Stored: the palettes' template resources, made into the two above by ResolvePalettes.
    std::vector<std::string> colorPaletteNames;
    NeutralSetNames neutralSetNames;
    // Fraction of the circle; saturation and lightness 0 to 1, lightness 0.5 neutral.
    float hue = 0.0f;
    float saturation = 1.0f;
    float lightness = 1.0f;
    GameplayColorBlend colorBlend;

    // ---- The table (lookups are safe before it exists: they give null).
    static GameplayColorBlender* ColorBlenderForNoteColorType(NoteColorType type);
    // Builds the table from copies of base and installs it; the caller owns it.
    // Default shows the white palette; the others keep base's hue,
    // saturation and lightness until the saved settings are applied.
    static std::shared_ptr<Table> CreateColorBlenders(const GameplayColorBlender& base);
    // Installs the maker through which installed global references make the
    // table from the base blender they name; references already installed
    // without a table get theirs at once. The game's boot calls it.
    static void InstallGlobalReferencesMaker();
    static float GlobalHueOffset();
    // Wrapped into [0, 1); a change regenerates every blender and announces
    // every NoteColorType, in ascending order. Nothing without a table.
    static void GlobalHueOffset(float value);

    // ---- Notification: whoever changes a blender announces it.
    static engine::Event<NoteColorType>& OnNoteColorChanged();
    static void NoteColorChanged(NoteColorType type) { OnNoteColorChanged().Raise(type); }

    // ---- Changing a blender; each regenerates at once once it can generate.
    // Stored as given.
    void SetHSL(float hueValue, float saturationValue, float lightnessValue);
    float Hue() const { return hue; }
    float Saturation() const { return saturation; }
    float Lightness() const { return lightness; }
    // Stored clamped to 0-1.
    void Hue(float value);
    void Saturation(float value);
    void Lightness(float value);
    // Prepares every palette, the neutral set's too, and starts generating.
    void ApplyAllModifications();
    void GenerateBlend();
    bool canGenerateBlend() const { return _canGenerateBlend; }

    // Chooses the two palettes around a hue (fraction of the circle) and
    // returns the mix from A to B; 0 with A and B null when there are not two palettes.
    float GetBlend(float hueValue, GameplayColorPalette*& targetA, GameplayColorPalette*& targetB) const;

    // Loads the named palettes from the built-in resources; false when one is missing.
    bool ResolvePalettes();
    // Sorts the palettes and regenerates, as after its values are loaded.
    void OnStoredValuesLoaded();
    // A blender with this one's stored values and palettes.
    std::unique_ptr<GameplayColorBlender> Copy() const;

    static void DescribeFields(engine::FieldList<GameplayColorBlender>& f);

private:
    bool _canGenerateBlend = false;
};

namespace detail {
inline const engine::RegisterType<GameplayColorBlender, engine::Asset> gameplayColorBlenderRegistration{
    "vurn::GameplayColorBlender"};
} // namespace detail

} // namespace vurn
