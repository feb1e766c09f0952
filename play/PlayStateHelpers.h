#pragma once
// Pure reads over a play state and its chart: renderable notes, visible spins and what lies ahead.
#include <optional>
#include <utility>

#include "chart/Note.h"
#include "chart/PlayableNoteSections.h"
#include "chart/PlayableTrackDataSection.h"
#include "core/collections/FloatRange.h"
#include "play/JudgingStates.h"

namespace vurn {

class PlayState;
class PlayableTrackData;

// Pure reads over a play state and its loaded chart that the judging, the
// wheel, the renderer and the menus share: which notes the draw windows let
// through, the visible spin sections, the next note and what lies ahead.
class PlayStateHelpers {
public:
    struct RenderableSpinSection {
        SpinnerSection spinSection;
        Note note;
        SpinSectionState spinSectionState;
        NoteState noteState;
    };

    // True without a play state or a loaded chart.
    static bool IsNoteRenderable(const PlayState* playState, int noteIndex);
    // The same for a note of the play's chart whose time the caller holds.
    static bool IsNoteRenderable(const PlayState& playState, int noteIndex, float noteTime);
    // A zero section without a play state or a loaded chart.
    static PlayableTrackDataSection GetFirstTrackDataSectionOfCurrentCheckpoint(const PlayState* playState);
    static bool CurrentCheckpointHasTutorial(const PlayState* playState);
    // A tour song's track id, a career set list's id + 10000, else 0.
    static int GetTrackOrSetID(const PlayState* playState);
    // A zero note outside the chart or without one.
    static Note GetNote(const PlayState* playState, int noteIndex);
    static bool IsNextUnfinishedNoteSpin(const PlayState* playState);
    // After the last note at or before the time, the first renderable note
    // that is not a section continuation; (zero note, -1) when none.
    static std::pair<Note, int> GetNextValidNote(const PlayState* playState, float time);
    static std::pair<Note, int> GetNextValidNote(const PlayState* playState);
    // The spin of the last note at or before the time is still on and turns
    // the way the wheel turns.
    static bool IsInSpinOfWheelDirection(const PlayState* playState, float time);
    static bool IsSpinOfWheelDirectionInRange(const PlayState* playState, FloatRange timeRange);
    // A renderable match or tap note not yet done with lies in the range.
    static bool IsColoredNoteInRange(const PlayState* playState, FloatRange timeRange);
    // The spin section at the index with its note and states, unless its note
    // is not rendered; the play state's chart when none is given.
    static std::optional<RenderableSpinSection> GetRenderableSpinSectionAndState(
        const PlayState* playState, int index, const PlayableTrackData* playableTrackData = nullptr);
};

}  // namespace vurn
