#pragma once
// What the build settings' note colour updates ask of rendering, which owns the
// note rendering sets and the note meshes' cache.

#include "engine/SeamRegistry.h"

namespace vurn {

class BuildSettingsTour;

// Installed through engine::ProcessInstance by rendering; the base changes nothing.
class INoteRenderingColors {
public:
    virtual ~INoteRenderingColors() = default;
    // Both of the settings' note rendering sets recoloured for a note colour type.
    virtual void UpdateNoteRenderingColors(BuildSettingsTour& /*settings*/, int /*noteColorType*/) {}
    // The note renderer's cached meshes of a note colour type dropped.
    virtual void ClearNoteMeshCache(int /*noteColorType*/) {}
};

inline const bool kNoteRenderingColorsSeam = engine::RegisterSeam<INoteRenderingColors>(
    "INoteRenderingColors", "framework/game/NoteRenderingColorsSeam.h", "rendering's note rendering sets",
    "note colours are not updated from the build settings");

} // namespace vurn
