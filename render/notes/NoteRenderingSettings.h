#pragma once
// The two note rendering sets a play draws with (ordinary and invalidated notes), with the
// built-in note meshes and the note material. Installed through engine::ProcessInstance by its
// owner; the track renderer makes and installs the built-in one while none is.
#include <memory>
#include <vector>

#include "render/notes/NoteRenderingProperties.h"

namespace vurn {

class NoteRenderingSettings {
public:
    NoteRenderingProperties noteRenderingProperties;
    NoteRenderingProperties invalidNoteRenderingProperties;
    // The editor setting: one plain draw per note even where instancing is available.
    static bool ForceNoInstancing();

    static NoteRenderingSettings* Instance();
    void UpdateNoteRenderingColors(NoteColorType type);

    // Match, tap and drum meshes coloured by note colour, drawn with the "Note" shader;
    // invalidated notes take the invalid colour slots.
    // The "Note" shader resource unless another is given.
    static std::shared_ptr<NoteRenderingSettings> MakeBuiltIn(engine::Shader* shader = nullptr);

    // Source meshes and vertex colour lists of the built-in set. x is degrees about the wheel.
    struct SourceMesh {
        std::unique_ptr<engine::Mesh> mesh;
        std::shared_ptr<MeshVertexColors> colors;
    };
    static SourceMesh MakeMatchNoteMesh();
    static SourceMesh MakeTapNoteMesh();
    static SourceMesh MakeDrumNoteMesh();

private:
    std::vector<std::unique_ptr<engine::Mesh>> m_meshes;
    std::unique_ptr<engine::Material> m_material;
};

} // namespace vurn
