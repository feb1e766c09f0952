#pragma once
// The tour build settings' fields of rendering's types, read into those types:
// the menu colours, the gradient colours (read once from their authored values)
// and the note rendering sets, recoloured through the framework's seam.

#include <vector>

#include "framework/game/LayerTypedValue.h"
#include "framework/game/NoteRenderingColorsSeam.h"
#include "render/colors/GradientEffectColors.h"

namespace vurn {

class BuildSettingsTour;
class MenuColors;
struct NoteRenderingProperties;

class BuildSettingsTourRendering final : public INoteRenderingColors {
public:
    // Installs the note colour seam (again, when another took its place).
    static void Install();

    // The settings' menu colours once loaded; null before, without settings and without a reference.
    static MenuColors* GetMenuColors(BuildSettingsTour* settings);
    // An authored gradient (all white when none was authored, or one that does not read, logged).
    static const GradientEffectColors& Gradient(const LayerTypedValue& value);
    // An authored list of gradients (empty when none was authored, or one that does not read, logged).
    static const std::vector<GradientEffectColors>& Gradients(const LayerTypedValue& value);
    // Authoring, as the content tools and tests do.
    static void SetGradient(LayerTypedValue& value, const GradientEffectColors& colors);
    static void SetGradients(LayerTypedValue& value, const std::vector<GradientEffectColors>& colors);

    // The note meshes are made by the renderer, so the tour's note rendering sets
    // are its installed ones (NoteRenderingSettings); null while none is installed.
    static NoteRenderingProperties* GetNoteRenderingProperties(BuildSettingsTour& settings, bool invalid);

    void UpdateNoteRenderingColors(BuildSettingsTour& settings, int noteColorType) override;
    void ClearNoteMeshCache(int noteColorType) override;
};

} // namespace vurn
