#pragma once
// The rules that record, pay and upload a finished tour play, as the results
// screen reaches them in its set-up. Installed once through
// engine::ProcessInstance by the layer that builds them; while none is, a play
// records nothing, pays nothing and is not uploaded.

#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {

class IPlayResultAwards {
public:
    virtual ~IPlayResultAwards() = default;

    // The stored best progress (set list or track section), before the medals.
    virtual void RecordBestProgress(TourSongCompletedMenu::State& /*state*/) {}
    virtual void AwardMedals(TourSongCompletedMenu::State& /*state*/) {}
    virtual void SaveCompletedTutorials(PlayState& /*playState*/) {}
    // The reward with the level's bonus, the section bests and the new-best test;
    // the screen's bonus text is the menu's to show.
    virtual void AwardRewardAndBests(TourSongCompletedMenu& /*menu*/) {}
    virtual void UploadResult(TourSongCompletedMenu::State& /*state*/) {}
    // The double button: the advert and, when it pays, the doubled reward.
    virtual void DoubleRewardButtonPressed(TourSongCompletedMenu& /*menu*/) {}

    // The installed rules, else the base.
    static IPlayResultAwards& Get() { return engine::ProcessInstance<IPlayResultAwards>::GetOrBase(); }
};

inline const bool kPlayResultAwardsSeam = engine::RegisterSeam<IPlayResultAwards>(
    "IPlayResultAwards", "tour/results/PlayResultAwards.h", "the play result awards and uploads",
    "a finished play records no medals or bests, pays nothing and is not uploaded");

} // namespace vurn
