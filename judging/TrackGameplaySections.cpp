// TrackGameplayLogic: the states of spin, scratch, hold, checkpoint and tutorial-start sections.
#include "judging/TrackGameplaySections.h"

#include <vector>

#include "chart/PlayableTrackData.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"

namespace vurn {

namespace {

// Looks up a section's record for the five state functions below. An index below 0 or at or past
// the end gives null, so with three records index 2 gives the last one while -1 and 3 give null.
// The result points into the chart's own vector and is not a copy, so it must not be kept once
// that vector can change.
template <class T>
const T* SectionAt(const std::vector<T>& records, int index) {
    // The size is cast to int so that the comparison stays signed, and the test for 0 comes first,
    // so a negative index never reaches the subscript.
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

} // namespace

// Gathers the frame afresh on each call. The tuning is held by reference and the wheel as a bare
// pointer that may be null, so a rule has to test the wheel before using it.
SectionFrame SectionFrame::Of(const PlayState& playState) {
    return {GameplayVariables::Current(), playState.wheel.Get()};
}

// Supplies the frame for a caller that has none and hands everything else through unchanged. A
// caller that judges several sections in one frame can build one SectionFrame and call the longer
// overload itself.
bool TrackGameplaySections::UpdateSpinSection(PlayState& playState, const PlayableTrackData& chart,
                                              const SpinnerSection& section, int sectionIndex, bool isTutorialNote,
                                              NoteState& noteState, SpinSectionState& state) {
    // The frame argument is what selects the other overload; without it this call would resolve to
    // this same function and recurse without end.
    return UpdateSpinSection(playState, chart, section, sectionIndex, isTutorialNote, noteState, state,
                             SectionFrame::Of(playState));
}

bool TrackGameplaySections::UpdateScratchSection(PlayState& playState, const PlayableTrackData& chart,
                                                 const ScratchSection& section, bool isTutorialNote,
                                                 NoteState& noteState, ScratchSectionState& state) {
    return UpdateScratchSection(playState, chart, section, isTutorialNote, noteState, state,
                                SectionFrame::Of(playState));
}

bool TrackGameplaySections::UpdateFreestyleSection(PlayState& playState, const PlayableTrackData& chart,
                                                   const FreestyleSection& section, bool isTutorialNote,
                                                   NoteState& noteState, FreestyleSectionState& state) {
    return UpdateFreestyleSection(playState, chart, section, isTutorialNote, noteState, state,
                                  SectionFrame::Of(playState));
}

// Each rule is handed the section's record from the chart; a note whose
// section the chart lacks has nothing to judge and is finished with.

bool TrackGameplayLogic::UpdateSpinSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                                SpinSectionState& state) {
    const SpinnerSection* section = SectionAt(trackData.SpinnerSections(), sectionIndex);
    // The null test short-circuits, so the record is dereferenced only when it exists. With two
    // spin records, index 2 returns true at once and leaves both the note state and the section
    // state untouched.
    return !section || TrackGameplaySections::UpdateSpinSection(playState, trackData, *section, sectionIndex,
                                                                isTutorialNote, noteState, state);
}

bool TrackGameplayLogic::UpdateScratchSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                   int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                                   ScratchSectionState& state) {
    // The index serves only to find the record here; the scratch rule is given the record without
    // it, unlike the spin rule.
    const ScratchSection* section = SectionAt(trackData.ScratchSections(), sectionIndex);
    return !section ||
           TrackGameplaySections::UpdateScratchSection(playState, trackData, *section, isTutorialNote, noteState, state);
}

bool TrackGameplayLogic::UpdateFreestyleSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                     int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                                     FreestyleSectionState& state) {
    const FreestyleSection* section = SectionAt(trackData.FreestyleSections(), sectionIndex);
    return !section || TrackGameplaySections::UpdateFreestyleSection(playState, trackData, *section, isTutorialNote,
                                                                     noteState, state);
}

bool TrackGameplayLogic::UpdateCheckpointSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                      int noteIndex, int sectionIndex, bool isTutorialNote,
                                                      NoteState& noteState, CheckpointSectionState& state) {
    const CheckpointSection* section = SectionAt(trackData.CheckpointSections(), sectionIndex);
    // The checkpoint rule takes the note index and then the section index. Both are plain ints, so
    // swapping them would still compile.
    return !section || TrackGameplaySections::UpdateCheckpointSection(playState, trackData, *section, noteIndex,
                                                                      sectionIndex, isTutorialNote, noteState, state);
}

bool TrackGameplayLogic::UpdateTutorialStartSectionState(PlayState& playState, const PlayableTrackData& trackData,
                                                         int sectionIndex, bool isTutorialNote, NoteState& noteState,
                                                         TutorialStartSectionState& state) {
    const TutorialStartSection* section = SectionAt(trackData.TutorialStartSections(), sectionIndex);
    // This rule and the checkpoint rule take no SectionFrame, so none is built for them.
    return !section || TrackGameplaySections::UpdateTutorialStartSection(playState, trackData, *section,
                                                                         isTutorialNote, noteState, state);
}

} // namespace vurn
