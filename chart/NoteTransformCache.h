#pragma once
// The world matrices of a chart's notes on the track path for one play state, computed once per note
// and kept until the path or the play state's note-transform counter changes.
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace vurn {

class INotePlayStateQueries;
class PlayableTrackData;
class SplineTrackData;

class NoteTransformCache {
public:
    // The play state's counter when the transforms were computed (0 without a play state).
    int playStateCache = 0;
    // The path's cache index when the transforms were computed.
    int splineCache = 0;
    // The key: the play state whose path is used, or null for the plain path.
    INotePlayStateQueries* forPlayState = nullptr;
    std::vector<engine::Matrix4x4> transforms;
    std::vector<bool> hasCalculated;

    NoteTransformCache() = default;
    explicit NoteTransformCache(INotePlayStateQueries* key) : forPlayState(key) {}

    // The note's matrix: the path point at its time, a match or tap note raised 0.01 along the point's
    // up when a drum beat shares its time, so the coloured note shows above the drum bar.
    const engine::Matrix4x4& GetTransformForNote(SplineTrackData* splineData, const PlayableTrackData& trackData,
                                                 int noteIndex);
    // Forgets every transform once the path or the play state's counter moved on.
    void ClearCacheIfChanged(SplineTrackData* splineData);
    // The next ClearCacheIfChanged recomputes (a path's index starts at 1).
    void Clear();
};

} // namespace vurn
