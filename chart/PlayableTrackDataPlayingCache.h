#pragma once
// What a chart keeps per play: its data version, the raw audio hash, note transforms per play state
// and the freestyle sections' meshes. Cleared whenever the chart is built, rebuilt or hides its tutorials.
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/FreestyleSectionMesh.h"
#include "chart/NoteTransformCache.h"

namespace engine {
class Mesh;
}

namespace vurn {

class PlayableTrackDataPlayingCache {
public:
    // Grows by one on every clear, so holders notice a rebuilt chart.
    int index = 0;
    std::int32_t rawAudioDataHash = 0;
    // One cache per key; the first, made by the first clear, has no play state.
    std::vector<NoteTransformCache> noteTransformCacheForPlayStates;
    // One mesh per freestyle section, in section order; empty until first asked for.
    std::vector<std::unique_ptr<engine::Mesh>> meshesForFreestyleSection;
    bool hasMeshesForFreestyleSection = false;

    PlayableTrackDataPlayingCache();
    ~PlayableTrackDataPlayingCache();
    PlayableTrackDataPlayingCache(PlayableTrackDataPlayingCache&&) noexcept;
    PlayableTrackDataPlayingCache& operator=(PlayableTrackDataPlayingCache&&) noexcept;

    void Clear();
    // Keeps only the first cache (without play state); its transforms stay until its own rule fires.
    void ClearNoteTransformCache();
    // Destroys the meshes and drops the array.
    void ClearMeshCache();
    // The last cache of the key, appended when there is none.
    NoteTransformCache& CacheFor(INotePlayStateQueries* key);
};

} // namespace vurn
