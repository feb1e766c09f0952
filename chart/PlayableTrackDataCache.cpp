// PlayableTrackData: note transforms by play state and the freestyle sections' meshes, from the playing cache.
#include "chart/IPlayStateModifiers.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/PlayableTrackData.h"
#include "engine/render/Mesh.h"

namespace vurn {

const engine::Matrix4x4& PlayableTrackData::GetNoteTransformForSpline(int noteIndex,
                                                                     INotePlayStateQueries* playState) const {
    INotePlayStateQueries* key = playState;
    // A null key selects the plain path's own cache, so a play that allows realignment shares its
    // entries with callers that pass no play state. A play without modifiers keeps its own key.
    if (key) {
        IPlayStateModifiers* modifiers = key->PlayModifiers();
        if (modifiers && modifiers->AllowSplineRealignment()) key = nullptr;
    }
    return m_localCache.CacheFor(key).GetTransformForNote(Spline(), *this, noteIndex);
}

const std::vector<std::unique_ptr<engine::Mesh>>& PlayableTrackData::MeshesForFreestyleSection(
    const FreestyleSectionMeshInputs& inputs) const {
    PlayingCache& cache = m_localCache;
    // The flag decides, not the vector's size: a chart without freestyle sections has an empty
    // list that still counts as built. Once it is set, `inputs` is ignored until the cache is
    // cleared.
    if (cache.hasMeshesForFreestyleSection) return cache.meshesForFreestyleSection;
    const std::vector<FreestyleSection>& sections = FreestyleSections();
    cache.meshesForFreestyleSection.clear();
    // One slot per section in the same order, so a freestyle section index also finds its mesh.
    cache.meshesForFreestyleSection.resize(sections.size());
    cache.hasMeshesForFreestyleSection = true;
    for (std::size_t i = 0; i < sections.size(); ++i)
        cache.meshesForFreestyleSection[i] = FreestyleSectionMesh::Build(sections[i], inputs);
    return cache.meshesForFreestyleSection;
}

} // namespace vurn
