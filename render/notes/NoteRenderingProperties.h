#pragma once
// How each note kind is drawn: a source mesh coloured per vertex from a
// gameplay colour blend, and the sets of these for ordinary and invalidated notes.
#include <memory>
#include <string>
#include <vector>

#include "chart/Note.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/notes/MeshVertexColors.h"

namespace vurn {

class GameplayColorBlend;

struct NoteTypeRenderingProperties {
    NoteColorType noteColorType = NoteColorType::Default;
    std::vector<std::string> colorTypeString;
    engine::Handle<engine::Mesh> mesh;
    engine::Handle<engine::Material> material;
    std::shared_ptr<const MeshVertexColors> meshVertexColors;
    float xScale = 1.0f;

    // Built on first colouring.
    std::vector<GameplayColorType> vertexColorMapping;
    std::vector<engine::Color32> colors;
    GameplayColorBlend* colorBlend = nullptr;
    std::unique_ptr<engine::Mesh> coloredMesh;

    // Recolours (building on first use) the drawn mesh when `type` is this record's colour type.
    // A colour list whose length is not the mesh's vertex count builds nothing; a vertex whose
    // colour index lies outside the names takes slot 0. Both are logged.
    void UpdateColoring(NoteColorType type);
};

struct NoteRenderingProperties {
    struct ColoredNotes {
        std::shared_ptr<NoteTypeRenderingProperties> normal;
        std::shared_ptr<NoteTypeRenderingProperties> tap;
    };

    std::vector<ColoredNotes> coloredNotes;
    std::shared_ptr<NoteTypeRenderingProperties> drumNote;

    // The properties a note is drawn with, or null when its kind is not drawn.
    NoteTypeRenderingProperties* GetNoteTypeRenderingPropertiesForNote(const Note& note) const;
    void UpdateNoteColor(NoteColorType type);
};

} // namespace vurn
