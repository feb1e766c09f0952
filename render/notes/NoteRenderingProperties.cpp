// NoteTypeRenderingProperties and NoteRenderingProperties: per-vertex colouring and the choice of properties per note.
#include "render/notes/NoteRenderingProperties.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

// The first successful call builds coloredMesh; later calls refresh its colours. A call for
// another colour type, or with no source mesh, changes nothing.
void NoteTypeRenderingProperties::UpdateColoring(NoteColorType type) {
    if (type != noteColorType || !mesh) return;
    const engine::Mesh& source = *mesh.Get();
    static const std::vector<int> kNone;
    const std::vector<int>& forVertex = meshVertexColors ? meshVertexColors->colorForVertex : kNone;
    const std::size_t n = forVertex.size();
    // The loop below writes one colour per entry of this list, so its length has to equal the
    // vertex count before anything is built. A missing colour list counts as empty.
    if (n != static_cast<std::size_t>(source.vertexCount())) {
        engine::Log::Error("NoteTypeRenderingProperties: mesh \"" + source.GetName() + "\" has " +
                           std::to_string(source.vertexCount()) + " vertices but " + std::to_string(n) +
                           " vertex colours; no coloured mesh");
        return;
    }
    // Names are parsed once, together with finding the blend. If no blend is found the vertices
    // turn white and the next call tries again; clearing the mapping first keeps that retry from
    // appending the names twice.
    if (!colorBlend) {
        colorBlend = GameplayColorBlend::ColorBlendForNoteColorType(type);
        vertexColorMapping.clear();
        for (const std::string& name : colorTypeString) vertexColorMapping.push_back(ParseGameplayColorType(name));
    }
    if (colors.size() != n) colors.assign(n, engine::Color32());
    // One warning per call is enough, since a wrong index usually repeats over many vertices.
    bool reported = false;
    for (std::size_t k = 0; k < n; ++k) {
        const int index = forVertex[k];
        GameplayColorType slot = GameplayColorType::EditorColor;
        if (index >= 0 && static_cast<std::size_t>(index) < vertexColorMapping.size())
            slot = vertexColorMapping[static_cast<std::size_t>(index)];
        else if (!reported) {
            reported = true;
            engine::Log::Warning("NoteTypeRenderingProperties: mesh \"" + source.GetName() + "\" vertex " +
                                 std::to_string(k) + " names colour " + std::to_string(index) + " of " +
                                 std::to_string(vertexColorMapping.size()) + "; it takes slot 0");
        }
        const engine::Color c = colorBlend ? colorBlend->GetColor(slot) : engine::Color::white;
        colors[k] = engine::Color32(c);
    }
    std::vector<engine::Color> asColors;
    asColors.reserve(n);
    for (const engine::Color32& c : colors) asColors.emplace_back(c);
    // Recolouring in place keeps the mesh object, so pointers to it stay valid, and its positions
    // and triangles remain those of the first build.
    if (coloredMesh) {
        coloredMesh->SetColors(std::move(asColors));
        return;
    }
    auto made = std::make_unique<engine::Mesh>(source.GetName() + " Colored");
    std::vector<engine::Vector3> vertices = source.vertices();
    // Stretches a copy, leaving the source mesh as it was: with xScale 1.5, x = 3.5 becomes 5.25.
    // A scale within 0.001 of 1 is taken as 1.
    if (std::fabs(xScale - 1.0f) > 0.001f)
        for (engine::Vector3& v : vertices) v.x *= xScale;
    made->SetVertices(std::move(vertices));
    made->SetColors(std::move(asColors));
    if (!source.normals().empty()) made->SetNormals(source.normals());
    // Sub-mesh 0 is the one drawn. On failure coloredMesh stays null, so the next call builds
    // again.
    if (!made->SetTriangles(source.GetTriangles(0), 0).Ok()) {
        engine::Log::Error("NoteTypeRenderingProperties: mesh \"" + source.GetName() + "\" has bad triangles");
        return;
    }
    made->RecalculateBounds();
    coloredMesh = std::move(made);
}

// The drum kinds are tested before the colour index, so their index is never looked at. For the
// others an index past the list gives null, as does a record that was not set. The result is still
// owned by this set.
NoteTypeRenderingProperties* NoteRenderingProperties::GetNoteTypeRenderingPropertiesForNote(const Note& note) const {
    if (note.type == Note::HitCode || note.type == Note::FreestyleSectionStart) return drumNote.get();
    if (note.colorIndex >= coloredNotes.size()) return nullptr;
    const ColoredNotes& entry = coloredNotes[note.colorIndex];
    if (note.type == Note::NormalNoteCode) return entry.normal.get();
    if (note.type == Note::ColoredNoteToHit) return entry.tap.get();
    return nullptr;
}

// The type goes to every record and each one decides for itself whether it matches, so records of
// other colour types keep their colours.
void NoteRenderingProperties::UpdateNoteColor(NoteColorType type) {
    for (const ColoredNotes& entry : coloredNotes) {
        if (entry.normal) entry.normal->UpdateColoring(type);
        if (entry.tap) entry.tap->UpdateColoring(type);
    }
    if (drumNote) drumNote->UpdateColoring(type);
}

} // namespace vurn
