#pragma once
// The checkpoint after one song segment: its notes, medal times, gates, bonus stretch and best scores.

#include "chart/Note.h"
#include "chart/TrackData.h"
#include "core/collections/IntRange.h"

namespace vurn {

// The checkpoint after one song segment of a playable chart: the notes it
// covers, its three medal times, the gates after the last note, the bonus
// stretch, the silent gap's end and the largest scores its notes allow.
struct CheckpointSection {
    static constexpr float SingleGateDuration = 0.1f;
    static constexpr int GateCount = 3;
    static constexpr float TimeBetweenGatesAndBonusSection = 1.5f;
    static constexpr float TotalGateDuration = SingleGateDuration * (GateCount + 1);
    static constexpr float BonusSectionDuration = 3.0f;
    static constexpr float TimeAfterBonusSectionDuration = 3.0f;

    int trackDataIndex = 0;
    int firstNoteIndex = 0;
    // Inclusive.
    int endNoteIndex = 0;
    int lastScorableNoteIndex = 0;
    // The notes at the last note's time, first and last both inclusive.
    IntRange lastScorableNoteIndices;
    int fullHealthBonus = 0;
    float startTime = 0.0f;
    float firstMedalTime = 0.0f;
    float secondMedalTime = 0.0f;
    // The end of the playable notes.
    float thirdMedalTime = 0.0f;
    // The later of the last note's time and startTime.
    float playableNotesEndTime = 0.0f;
    float bonusTime = 0.0f;
    float bonusEndTime = 0.0f;
    // The next song starts here.
    float endTime = 0.0f;
    float firstGateTime = 0.0f;
    float secondGateTime = 0.0f;
    float thirdGateTime = 0.0f;
    int maxPossibleScore = 0;
    int maxPossibleScoreWithoutMultiplier = 0;
    int maxPossibleScoreWithLowestAccuracy = 0;
    TutorialMechanic tutorialMechanics = TutorialMechanic::None;
    TrackData::DifficultyType difficultyType = TrackData::DifficultyType::Calibrate;

    // Easy 0, Normal 1, Hard 2; -1 for the others.
    int difficultyIndex() const;
    // 33, 66 and 95 % of the maximum score, each floored to a multiple of 50.
    int medalScoreThreshold1() const;
    int medalScoreThreshold2() const;
    int medalScoreThreshold3() const;

    // The medals earned by a time: 0 to 3.
    int GetMedalForTime(float time) const;
    float GetStartTimeForMedal(int medalIndex) const;
    float GetCompleteTimeForMedal(int medalIndex) const;
    // 0 to 1 across the medal's stretch, clamped.
    float GetProgressTowardsMedalForTime(int medalIndex, float time) const;
    // 0 to 1 from startTime to thirdMedalTime, clamped.
    float GetProgressTowardsSectionForTime(float time) const;
};

}  // namespace vurn
