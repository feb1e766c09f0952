#pragma once
// The rules that record, pay and upload a finished tour play, which the
// results screen runs in its set-up: the stored bests and medals of the track
// (or the set list's best percentage and requirement rewards), the crystals of
// a single track with the level's bonus or the gold of a career set, the
// tutorials the play completed, the advert-doubled reward and the result's
// upload through the server facade. The player values change at once; the
// upload only reports them. Tests may install other rules through
// engine::ProcessInstance.

#include <vector>

#include "engine/ProcessInstance.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {

class IPlayResultAwards {
public:
    virtual ~IPlayResultAwards() = default;

    // The stored best progress (set list or track section), before the medals.
    virtual void RecordBestProgress(TourSongCompletedMenu::State& state) = 0;
    virtual void AwardMedals(TourSongCompletedMenu::State& state) = 0;
    virtual void SaveCompletedTutorials(PlayState& playState) = 0;
    // The reward with the level's bonus, the section bests, the new-best test and the bonus text.
    virtual void AwardRewardAndBests(TourSongCompletedMenu& menu) = 0;
    virtual void UploadResult(TourSongCompletedMenu::State& state) = 0;
    // The double button: the advert and, when it pays, the doubled reward.
    virtual void DoubleRewardButtonPressed(TourSongCompletedMenu& menu) = 0;

    // The installed rules, else the game's.
    static IPlayResultAwards& Get();
};

class PlayResultAwards final : public IPlayResultAwards {
public:
    void RecordBestProgress(TourSongCompletedMenu::State& state) override;
    void AwardMedals(TourSongCompletedMenu::State& state) override;
    void SaveCompletedTutorials(PlayState& playState) override;
    void AwardRewardAndBests(TourSongCompletedMenu& menu) override;
    void UploadResult(TourSongCompletedMenu::State& state) override;
    void DoubleRewardButtonPressed(TourSongCompletedMenu& menu) override;

    // Computes and pays the play's reward (crystals for a track, gold for a
    // career set, nothing for other plays); the amount before the level bonus.
    static int AwardReward(PlayState& playState);
    // A single track's reward: each section from the start one on pays its base
    // (in full before the reached one, by the percentage in it, not after it)
    // and every medal beyond those held before the play (four count as three).
    // medalsPaid is set when a medal pays.
    static int TrackReward(const std::vector<CheckpointSectionState>& sections, int sectionCount,
                           int startedFromCheckpoint, int currentCheckpoint, int currentPercentage,
                           const std::vector<int>& basePerDifficulty, const std::vector<int>& perMedalPerDifficulty,
                           bool& medalsPaid);
    // The percentage part of a career reward; 0 for other plays.
    static int GetCareerModeBaseReward(const PlayState& playState);
    // The doubled reward, once an advert has been watched.
    static void EarnDoubleGold(TourSongCompletedMenu& menu);
    static void EarnDoubleCrystal(TourSongCompletedMenu& menu);
};

} // namespace vurn
