// NoteTransformCache: per-note path matrices, invalidated by the path's and the play state's counters.
#include "chart/NoteTransformCache.h"

#include <algorithm>

#include "chart/NotePlayStateQueries.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "chart/SplineTrackData.h"

namespace vurn {

// The world matrices depend on two things outside this class, the path and the play, so both
// counters form the key. A missing path or play state counts as 0.
void NoteTransformCache::ClearCacheIfChanged(SplineTrackData* splineData) {
    const int c = splineData ? splineData->cacheIndex : 0;
    const int p = forPlayState ? forPlayState->NoteTransformsCacheIndex() : 0;
    if (c == splineCache && p == playStateCache) return;
    splineCache = c;
    playStateCache = p;
    // The flags alone are dropped. The old matrices stay in place and are overwritten when their
    // note is next asked for.
    std::fill(hasCalculated.begin(), hasCalculated.end(), false);
}

void NoteTransformCache::Clear() {
    playStateCache = 0;
    splineCache = 0;
}

const engine::Matrix4x4& NoteTransformCache::GetTransformForNote(SplineTrackData* splineData,
                                                                 const PlayableTrackData& trackData, int noteIndex) {
    static const engine::Matrix4x4 identity = engine::Matrix4x4::identity;
    ClearCacheIfChanged(splineData);
    const std::vector<Note>& notes = trackData.Notes();
    const std::size_t count = notes.size();
    // The tables grow but never shrink. When the chart has fewer notes than before, the check
    // against the current count below keeps the surplus entries out of reach.
    if (hasCalculated.size() < count) {
        hasCalculated.resize(count, false);
        transforms.resize(count, engine::Matrix4x4::identity);
    }
    // An index outside the chart gets the shared identity. Otherwise the returned reference points
    // into transforms, so a later call that grows the table can invalidate it; copy the matrix to
    // keep it.
    if (noteIndex < 0 || static_cast<std::size_t>(noteIndex) >= count) return identity;
    const auto i = static_cast<std::size_t>(noteIndex);
    if (!hasCalculated[i]) {
        const Note& note = notes[i];
        OrientedPoint point = SplineTractDataHelper::GetPoint(splineData, note.time, forPlayState);
        // The lift is turned by the point's rotation, so on a banked path it follows the track's
        // own up axis, not the world's. The raised matrix is what gets cached.
        if ((note.type == Note::NormalNoteCode || note.type == Note::ColoredNoteToHit) &&
            NoteArrayHelper::GetDrumHitAtSameTimeAsNote(notes, noteIndex) >= 0)
            point.position = point.position + point.rotation * engine::Vector3(0.0f, 0.01f, 0.0f);
        transforms[i] = point.transform();
        hasCalculated[i] = true;
    }
    return transforms[i];
}

} // namespace vurn
