/*
 * Describes the look of notes as plain records, each joining meshes and materials with colouring
 * entries, and groups them into a set by note colour and note kind.
 */
#pragma once
// The alternative build settings' form of the note rendering sets; data only, read by nothing here.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/Note.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vurn::QZ {

struct NoteTypeRenderingProperties {
    struct MaterialColoring {
        // The width and numbers are fixed explicitly, so reordering the names would not change
        // stored values.
        enum class ColorFormatType : std::int32_t { RGBA = 0, HSLA = 1 };
        std::string colorTypeString;
        std::string colorPropertyName;
        ColorFormatType colorFormatType = ColorFormatType::RGBA;
    };

    NoteColorType noteColorType = NoteColorType::Default;
    std::vector<engine::Handle<engine::Mesh>> meshes;
    int meshIndex = 0;
    std::vector<engine::Handle<engine::Material>> meshMaterials;
    std::vector<MaterialColoring> materialColoring;
};

// Records are held by value, unlike the shared pointers of vurn::NoteRenderingProperties, so each
// kind exists with defaults and none can be null.
struct NoteRenderingProperties {
    struct ColoredNotes {
        NoteTypeRenderingProperties normal;
        NoteTypeRenderingProperties tapNote;
        NoteTypeRenderingProperties freestyleSectionRelease;
    };

    std::vector<ColoredNotes> coloredNotes;
    NoteTypeRenderingProperties drumNote;
    NoteTypeRenderingProperties spinUp;
    NoteTypeRenderingProperties spinDown;
    NoteTypeRenderingProperties checkpoint;
};

} // namespace vurn::QZ
