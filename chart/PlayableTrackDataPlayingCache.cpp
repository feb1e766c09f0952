// PlayableTrackDataPlayingCache: clearing, the note-transform caches by key, the meshes.
#include "chart/PlayableTrackDataPlayingCache.h"

#include "engine/render/Mesh.h"

namespace vurn {

// Resets and hands out the state a chart keeps per play: a clear raises the version and zeroes the
// audio hash before emptying both caches, and note transforms are found by play state key, with a
// cache made on the first request.
PlayableTrackDataPlayingCache::PlayableTrackDataPlayingCache() = default;
PlayableTrackDataPlayingCache::~PlayableTrackDataPlayingCache() = default;
PlayableTrackDataPlayingCache::PlayableTrackDataPlayingCache(PlayableTrackDataPlayingCache&&) noexcept = default;
PlayableTrackDataPlayingCache& PlayableTrackDataPlayingCache::operator=(PlayableTrackDataPlayingCache&&) noexcept = default;

void PlayableTrackDataPlayingCache::Clear() {
    ++index;
    rawAudioDataHash = 0;
    ClearNoteTransformCache();
    ClearMeshCache();
}

void PlayableTrackDataPlayingCache::ClearNoteTransformCache() {
    // The entry without play state must exist before the resize, which then drops just the entries
    // behind it and leaves its transforms alone.
    if (noteTransformCacheForPlayStates.empty()) noteTransformCacheForPlayStates.emplace_back(nullptr);
    noteTransformCacheForPlayStates.resize(1);
}

void PlayableTrackDataPlayingCache::ClearMeshCache() {
    for (auto& mesh : meshesForFreestyleSection) mesh.reset();
    meshesForFreestyleSection.clear();
    meshesForFreestyleSection.shrink_to_fit();
    hasMeshesForFreestyleSection = false;
}

NoteTransformCache& PlayableTrackDataPlayingCache::CacheFor(INotePlayStateQueries* key) {
    for (auto it = noteTransformCacheForPlayStates.rbegin(); it != noteTransformCacheForPlayStates.rend(); ++it)
        if (it->forPlayState == key) return *it;
    // The reference points into the vector, so a later append or clear can invalidate it.
    return noteTransformCacheForPlayStates.emplace_back(key);
}

} // namespace vurn
