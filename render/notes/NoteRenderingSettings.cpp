// NoteRenderingSettings: the installed note rendering sets and the built-in note meshes.
#include "render/notes/NoteRenderingSettings.h"

#include "core/settings/EditorSettings.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Shader.h"

namespace vurn {

namespace {
// A slab spanning [x0, x1] degrees in `segments` columns, from height y0 to y1 and depth ±d:
// top and front faces take colour 0, the back and the ends colour 1.
NoteRenderingSettings::SourceMesh Slab(const char* name, float x0, float x1, int segments, float y0, float y1, float d) {
    std::vector<engine::Vector3> v;
    std::vector<int> colour, tris;
    // Every face gets four vertices of its own, so neighbouring faces can differ in colour without
    // blending at the edge. The two triangles share the diagonal a to c: the second quad, with
    // base 4, adds 4, 5, 6 and 4, 6, 7.
    auto quad = [&](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 e, int col) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, e});
        colour.insert(colour.end(), {col, col, col, col});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // A wrapped mesh bends only at its vertices, so a wide slab needs more columns. The match
    // note's 7 degrees in 4 columns gives 1.75 each, the drum's 60 degrees in 16 gives 3.75.
    for (int s = 0; s < segments; ++s) {
        const float a = x0 + (x1 - x0) * static_cast<float>(s) / static_cast<float>(segments);
        const float b = x0 + (x1 - x0) * static_cast<float>(s + 1) / static_cast<float>(segments);
        quad({a, y1, -d}, {a, y1, d}, {b, y1, d}, {b, y1, -d}, 0);   // top
        quad({a, y0, -d}, {a, y1, -d}, {b, y1, -d}, {b, y0, -d}, 0); // front, towards the wheel
        quad({b, y0, d}, {b, y1, d}, {a, y1, d}, {a, y0, d}, 1);     // back
    }
    // The two ends close the slab; no bottom face is made. With 4 segments the total is 4 * 3 * 4
    // + 8 = 56 vertices.
    quad({x0, y0, d}, {x0, y1, d}, {x0, y1, -d}, {x0, y0, -d}, 1);
    quad({x1, y0, -d}, {x1, y1, -d}, {x1, y1, d}, {x1, y0, d}, 1);
    NoteRenderingSettings::SourceMesh made;
    made.mesh = std::make_unique<engine::Mesh>(name);
    made.mesh->SetVertices(std::move(v));
    if (!made.mesh->SetTriangles(std::move(tris)).Ok()) engine::Log::Error("NoteRenderingSettings: bad note mesh");
    made.mesh->RecalculateBounds();
    made.colors = std::make_shared<MeshVertexColors>();
    // The colour list grew with the vertices, four at a time, so it has the length UpdateColoring
    // demands. The table's own mesh and colours stay empty, as UpdateColoring reads just the
    // indices.
    made.colors->colorForVertex = std::move(colour);
    return made;
}
} // namespace

bool NoteRenderingSettings::ForceNoInstancing() { return EditorSettings::Instance().ForceNoInstancing(); }

NoteRenderingSettings* NoteRenderingSettings::Instance() { return engine::ProcessInstance<NoteRenderingSettings>::Get(); }

// Both sets are recoloured, so notes that turn invalid during play also show current colours.
void NoteRenderingSettings::UpdateNoteRenderingColors(NoteColorType type) {
    noteRenderingProperties.UpdateNoteColor(type);
    invalidNoteRenderingProperties.UpdateNoteColor(type);
}

NoteRenderingSettings::SourceMesh NoteRenderingSettings::MakeMatchNoteMesh() { return Slab("Match Note", -3.5f, 3.5f, 4, 0.0f, 0.03f, 0.025f); }
NoteRenderingSettings::SourceMesh NoteRenderingSettings::MakeTapNoteMesh() { return Slab("Tap Note", -3.5f, 3.5f, 4, 0.0f, 0.06f, 0.045f); }
NoteRenderingSettings::SourceMesh NoteRenderingSettings::MakeDrumNoteMesh() { return Slab("Drum Note", -30.0f, 30.0f, 16, 0.0f, 0.015f, 0.02f); }

std::shared_ptr<NoteRenderingSettings> NoteRenderingSettings::MakeBuiltIn(engine::Shader* shader) {
    auto settings = std::make_shared<NoteRenderingSettings>();
    if (!shader) shader = engine::Shader::Find("Note");
    // A missing shader is logged but does not stop the build: the caller still gets a complete
    // settings object, its material made with a null shader.
    if (!shader) engine::Log::Error("NoteRenderingSettings: the shader \"Note\" is missing; notes are not drawn");
    settings->m_material = std::make_unique<engine::Material>(shader);
    settings->m_material->SetName("Note");
    settings->m_material->enableInstancing = true;
    // All ten records share this one material, which the settings object owns along with the
    // meshes, so it must outlive any draw that uses them.
    engine::Material* material = settings->m_material.get();
    auto make = [&](SourceMesh source, NoteColorType type, std::vector<std::string> names) {
        auto props = std::make_shared<NoteTypeRenderingProperties>();
        props->noteColorType = type;
        props->colorTypeString = std::move(names);
        // The pointer is taken before ownership moves into m_meshes below; the move leaves the
        // mesh at the same address.
        props->mesh = source.mesh.get();
        props->material = material;
        props->meshVertexColors = source.colors;
        settings->m_meshes.push_back(std::move(source.mesh));
        return props;
    };
    // The order follows the colour numbers of Slab: the first name colours the top and front, the
    // second the back and ends. Invalid notes repeat one name, which gives a single flat colour
    // while keeping both indices in range.
    const auto names = [](bool invalid, bool drum) -> std::vector<std::string> {
        if (invalid) return {drum ? "BeatInvalid" : "NoteInvalid", drum ? "BeatInvalid" : "NoteInvalid"};
        if (drum) return {"BeatIdleTop", "BeatIdleEdge"};
        return {"RGB", "NoteBaseGlow"};
    };
    for (bool invalid : {false, true}) {
        NoteRenderingProperties& set = invalid ? settings->invalidNoteRenderingProperties : settings->noteRenderingProperties;
        // Records are pushed in colour order because a note's colorIndex is used directly as the
        // position in coloredNotes.
        for (int colour = 0; colour < 2; ++colour) {
            const NoteColorType type = Note::ColorIndexToNoteColorType(colour);
            set.coloredNotes.push_back({make(MakeMatchNoteMesh(), type, names(invalid, false)),
                                        make(MakeTapNoteMesh(), type, names(invalid, false))});
        }
        set.drumNote = make(MakeDrumNoteMesh(), NoteColorType::Beat, names(invalid, true));
    }
    return settings;
}

} // namespace vurn
