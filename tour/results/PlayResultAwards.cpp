// PlayResultAwards: what a finished tour play records in the player values, pays, and reports to the server.
#include "tour/results/PlayResultAwards.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackType.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/collections/CollectionUtils.h"
#include "core/math/MathUtils.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/states/LoadRequestServices.h"
#include "play/PlayState.h"
#include "play/TourSetupUserDataHelpers.h"
#include "play/Track.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "progression/TutorialProgress.h"
#include "progression/career/SetList.h"
#include "progression/topbar/PlayerLevelBar.h"

namespace vurn {

namespace {

using Values = PlayerValueHelper;

// Turns a finished play into stored bests, currency and a server report, working on the results
// screen's state and the play state it points to. RecordBestProgress has to come before
// AwardMedals, which raises the same stored progress, and before AwardRewardAndBests, which
// compares the play with the old best. AwardRewardAndBests leaves the paid amounts in the state,
// where UploadResult and the doubling by a rewarded ad read them, so both must follow it. Career
// plays pay gold and the others pay crystals. AwardsValueAt clamps its index into the list and
// gives null for an empty one.
PlayerValuePtr AwardsValueAt(const std::vector<PlayerValuePtr>& values, int index) {
    if (values.empty()) return nullptr;
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

// A play without set-up data does not count as a career play.
bool IsCareerPlay(const PlayState& playState) {
    const PlayableTrackDataSetup* setup = playState.TrackDataSetup();
    return setup && setup->setupParameters.playType == PlayType::Career;
}

// Null when the play carries no career data, which callers have to check.
SetList* CareerSetListOf(const PlayState& playState) {
    const PlayableTrackSetupUserData* career = PlayableTrackSetupUserDataHelper::GetCareerSetupUserData(&playState);
    return career ? CareerSetLists::GetSetListById(career->setListId) : nullptr;
}

void LogDoublePopup(IAnalyticsFront::PopupAction action, const PlayState* playState, UnlockType reward) {
    if (IAnalyticsFront* front = IAnalyticsFront::Instance())
        front->logPopupShow(IAnalyticsFront::PopupName::result_page_double_coins, action,
                            IAnalyticsFront::RevivalType::none, static_cast<int>(reward), playState);
}

// The career percentage reward and each requirement met for the first time.
int AwardCareerReward(PlayState& playState) {
    // The percentage part is worked out first, so it is paid even when no set list is found.
    int amount = PlayResultAwards::GetCareerModeBaseReward(playState);
    std::vector<int>& paid = TourSongCompletedMenu::careerRequirementRewardedGold;
    SetList* setList = CareerSetListOf(playState);
    if (!setList) return amount;
    const std::shared_ptr<SetListPlayerValues> values = setList->PlayerValues();
    // One slot per requirement, all zero at first, so the shared list tells which requirements
    // paid in this play and how much.
    paid.assign(setList->requirementsAndRewards.size(), 0);
    for (std::size_t j = 0; j < setList->requirementsAndRewards.size(); ++j) {
        const SetList::RequirementAndReward& entry = setList->requirementsAndRewards[j];
        const PlayerValuePtr received =
            values ? CollectionUtils::GetElementOrDefault(values->RewardHasReceived, static_cast<int>(j)) : nullptr;
        // Skips a requirement that was missed now or paid in an earlier play. Setting the flag
        // below is what keeps a replay from paying it again.
        if (!entry.requirement.HasBeenAchieved(playState) || Values::GetBoolValue(received.get(), false)) continue;
        Values::SetValue(received.get(), true);
        amount += entry.gold;
        paid[j] = entry.gold;
        playState.showDoubleButton = true;
    }
    return amount;
}

// Pays the whole amount a second time, bonus included: a reward of 174 brings 174 more. The amount
// must already be in the state, so this follows AwardRewardAndBests.
void EarnDoubleReward(TourSongCompletedMenu& menu, bool gold) {
    TourSongCompletedMenu::State& state = menu.state;
    state.hasReceivedDoubleReward = true;
    menu.StartBlockingRewards();
    const int amount = state.rewardedWithBonusAmount;
    using Reward = IQelmoGMVurn::AdRewardType;
    if (TourData* tour = TourData::Instance) gold ? tour->AwardGold(amount) : tour->AwardCrystal(amount);
    // The amount is reported in the place for its currency, with 0 for the other.
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ReceiveAdReward(
        gold ? Reward::DoubleGoldAfterGameOver : Reward::DoubleCrystalAfterGameOver, gold ? amount : 0,
        gold ? 0 : amount);
    menu.PlayDoubleRewardAnimation();
    // The extra crystals may raise the level: the screen offers the level-up again.
    if (!gold) state.hasAttemptedLevelUp = false;
}

} // namespace

// Sums the pay for each section from the starting checkpoint on. Sections before the reached one
// pay their full base, the reached one pays by percentage and later ones nothing. Started at 0 and
// stopped at 45% of section 1, with bases of 100 each, a play earns 100 + 45 = 145 before medals.
int PlayResultAwards::TrackReward(const std::vector<CheckpointSectionState>& sections, int sectionCount,
                                  int startedFromCheckpoint, int currentCheckpoint, int currentPercentage,
                                  const std::vector<int>& basePerDifficulty, const std::vector<int>& perMedalPerDifficulty,
                                  bool& medalsPaid) {
    int amount = 0;
    for (int i = std::max(startedFromCheckpoint, 0); i < sectionCount; ++i) {
        const float share = i < currentCheckpoint    ? 1.0f
                            : i == currentCheckpoint ? static_cast<float>(currentPercentage) / 100.0f
                                                     : 0.0f;
        // A section past the end of the configured list has a base of 0.
        const int base = CollectionUtils::GetElementOrDefault(basePerDifficulty, i);
        // Each section is rounded by itself, so the sum can differ slightly from rounding the
        // total.
        amount += std::max(MathUtils::RoundToInt(share * static_cast<float>(base)), 0);
        const CheckpointSectionState section = CollectionUtils::GetElementOrDefault(sections, i);
        // Four medals count as three; medals held before the play pay nothing.
        const int counted = section.medals > 3 ? section.medals - 1 : section.medals;
        if (counted <= section.medalsAtStart) continue;
        // With 2 medals at the start and 4 now, 4 counts as 3 and one medal is paid. Medals pay at
        // any section in the loop, whatever its share.
        const int medalPay = (counted - section.medalsAtStart) * CollectionUtils::GetElementOrDefault(perMedalPerDifficulty, i);
        amount += medalPay;
        // A rate of 0 leaves the flag alone, so medals that bring nothing do not lead to the offer
        // to double.
        if (medalPay != 0) medalsPaid = true;
    }
    return amount;
}

// An installed instance takes precedence; otherwise one shared object with the normal rules is
// made on first use. It holds no play data of its own, as everything arrives through the
// arguments.
IPlayResultAwards& IPlayResultAwards::Get() {
    static PlayResultAwards gameRules;
    IPlayResultAwards* installed = engine::ProcessInstance<IPlayResultAwards>::Get();
    return installed ? *installed : gameRules;
}

void PlayResultAwards::RecordBestProgress(TourSongCompletedMenu::State& state) {
    PlayState* playState = state.playState;
    if (!playState) return;
    if (state.isCareerTrack && state.careerSetList) {
        const std::shared_ptr<SetListPlayerValues> values = state.careerSetList->PlayerValues();
        IIntValue* best = values ? values->BestPercentage.get() : nullptr;
        // The old best is read before it is raised; the other way round, topPercentageWas would
        // never lie below this play's percentage and no new best would be noticed.
        playState->topPercentageWas = Values::GetValue(best, 0);
        Values::SetMaxValue(best, playState->currentPercentage);
        return;
    }
    if (!state.standardTrackSetupUserData) return;
    const auto values = StandardPlayableTrackSetupUserDataHelper::GetPlayerValues(state.standardTrackSetupUserData);
    // Reset before the check, so that missing player values count as an old best of 0.
    playState->topPercentageWas = 0;
    if (!values) return;
    // Read at the reached section (0 past the stored ones); raised at it, clamped into them.
    playState->topPercentageWas =
        Values::GetValue(CollectionUtils::GetElementOrDefault(values->BestProgress, playState->currentCheckpoint).get(), 0);
    Values::SetMaxValue(AwardsValueAt(values->BestProgress, playState->currentCheckpoint).get(),
                        playState->currentPercentage);
}

// Raises stored values and never lowers them, so a worse replay changes nothing. Career plays,
// which carry no standard set-up data, leave at the first check.
void PlayResultAwards::AwardMedals(TourSongCompletedMenu::State& state) {
    PlayState* playState = state.playState;
    if (!playState || !state.standardTrackSetupUserData) return;
    const auto values = StandardPlayableTrackSetupUserDataHelper::GetPlayerValues(state.standardTrackSetupUserData);
    if (!values) return;
    const PlayableTrackData* chart = playState->trackData();
    const int sections = chart ? static_cast<int>(chart->CheckpointSections().size()) : 0;
    bool improved = false;
    for (int i = 0; i < sections; ++i) {
        const CheckpointSectionState section = CollectionUtils::GetElementOrDefault(playState->checkpointSectionStates(), i);
        IIntValue* medals = CollectionUtils::GetElementOrDefault(values->Medals, i).get();
        // The raw medal count is stored, so a fourth medal is kept here although the reward counts
        // it as three.
        if (medals && Values::GetValue(medals, 0) < section.medals) {
            Values::SetValue(medals, section.medals);
            improved = true;
        }
        // Difficulties are stored as a count from 1: finishing the notes of section 0 records 1,
        // of section 2 records 3. This does not depend on medals.
        if (section.hasReachedEndOfNotes) Values::SetMaxValue(values->CompletedDifficulties.get(), i + 1);
    }
    Values::SetMaxValue(values->BestTotalScore.get(), playState->totalScore());
    Values::SetMaxValue(values->BestTotalCombo.get(), playState->maxCombo());
    Values::SetMaxValue(AwardsValueAt(values->BestProgress, playState->currentCheckpoint).get(),
                        playState->currentPercentage);
    // Scores, combo and progress are saved by now; what follows concerns medal totals alone and is
    // skipped when none rose.
    if (!improved) return;
    // Cached medal totals are counted again.
    PlayerServiceManager::ClearCache();
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance()) bar->PlayMedalsContainerInAnimation();
}

void PlayResultAwards::SaveCompletedTutorials(PlayState& playState) { TutorialProgress::SaveCompletedTutorials(playState); }

// Scales the gold for a full set by the percentage reached: with 200 gold per set, 45% gives 90.
// Other play types and missing settings give 0, and a negative result is raised to 0.
int PlayResultAwards::GetCareerModeBaseReward(const PlayState& playState) {
    if (!IsCareerPlay(playState)) return 0;
    const BuildSettingsTour* tour = BuildSettingsTour::Instance();
    const int perSet = tour ? tour->goldRewardEveryCareerSet : 0;
    return std::max(MathUtils::RoundToInt(static_cast<float>(playState.currentPercentage) / 100.0f *
                                          static_cast<float>(perSet)),
                    0);
}

// Works out the reward by play type, pays it and returns it without the level bonus, which the
// caller adds. Without set-up data the amount stays 0.
int PlayResultAwards::AwardReward(PlayState& playState) {
    const PlayableTrackDataSetup* setup = playState.TrackDataSetup();
    const PlayType type = setup ? setup->setupParameters.playType : PlayType::Standard;
    int amount = 0;
    if (setup && type == PlayType::Standard) {
        const BuildSettingsTour* tour = BuildSettingsTour::Instance();
        const PlayableTrackData* chart = playState.trackData();
        // Stands in for the reward lists when there are no settings; static, because TrackReward
        // takes them by reference.
        static const std::vector<int> none;
        bool medalsPaid = false;
        amount = TrackReward(playState.checkpointSectionStates(),
                             chart ? static_cast<int>(chart->CheckpointSections().size()) : 0,
                             playState.startedFromCheckpoint, playState.currentCheckpoint, playState.currentPercentage,
                             tour ? tour->goldRewardBaseForDifficulty : none,
                             tour ? tour->goldRewardEveryMedalForDifficulty : none, medalsPaid);
        if (medalsPaid) playState.showDoubleButton = true;
    }
    else if (setup && type == PlayType::Career) amount = AwardCareerReward(playState);
    if (TourData* tourData = TourData::Instance) {
        if (type == PlayType::Career) tourData->AwardGold(amount);
        else tourData->AwardCrystal(amount);
    }
    // Logged here because both reward paths have had their chance to set the flag by now.
    if (playState.showDoubleButton)
        LogDoublePopup(IAnalyticsFront::PopupAction::show, &playState,
                       type == PlayType::Career ? UnlockType::GET_GOLD : UnlockType::GET_CRYSTAL);
    return amount;
}

void PlayResultAwards::AwardRewardAndBests(TourSongCompletedMenu& menu) {
    TourSongCompletedMenu::State& state = menu.state;
    PlayState* playState = state.playState;
    if (!playState) return;
    TourData* tourData = TourData::Instance;
    const LevelUpUnlockManager* levels = LevelUpUnlockManager::Instance;
    // Read before anything is paid, since the reward itself may raise the level and the bonus
    // should belong to the level the play was made at.
    const int bonus = levels && tourData ? levels->GetCurrentMaxGoldBonusByLevel(tourData->LevelValue()) : 0;
    state.rewardedAmount = AwardReward(*playState);
    // Kept apart from rewardedAmount, which for a career play also holds the gold for
    // requirements.
    state.careerRewardBase = GetCareerModeBaseReward(*playState);
    int extra = 0;
    if (!state.isCareerTrack) {
        // The bonus is a percentage of the reward: 20 on a reward of 145 adds 29, giving 174 in
        // all. Career plays skip it, so both stored amounts are equal there.
        extra = MathUtils::RoundToInt(static_cast<float>(bonus) * 0.01f * static_cast<float>(state.rewardedAmount));
        if (tourData) tourData->AwardCrystal(extra);
    }
    state.rewardedWithBonusAmount = state.rewardedAmount + extra;
    if (state.standardTrackSetupUserData) {
        const auto values = StandardPlayableTrackSetupUserDataHelper::GetPlayerValues(state.standardTrackSetupUserData);
        const std::vector<CheckpointSectionState>& sections = playState->checkpointSectionStates();
        // Stops before the current checkpoint, so the section where the play ended does not enter
        // these bests. Sections before the starting one are left out too.
        for (int i = std::max(playState->startedFromCheckpoint, 0); values && i < playState->currentCheckpoint; ++i) {
            const CheckpointSectionState section = CollectionUtils::GetElementOrDefault(sections, i);
            Values::SetMaxValue(CollectionUtils::GetElementOrDefault(values->BestAccuracy, i).get(), section.finalAccuracy);
            Values::SetMaxValue(CollectionUtils::GetElementOrDefault(values->BestScore, i).get(), section.finalScore);
        }
    }
    // Equalling the old best is not a new one. The old value comes from RecordBestProgress, not
    // from the stored best, which may have been raised already.
    if (playState->topPercentageWas < playState->currentPercentage) state.newBestScore = true;
    playState->hasAwardedProgress = true;
    if (engine::RichTextUI* text = menu.goldBonusText.Get()) {
        const bool shown = bonus >= 1 && !state.isCareerTrack;
        text->gameObject()->SetActive(shown);
        if (shown) text->SetText("+" + std::to_string(bonus) + "%");
    }
}

void PlayResultAwards::UploadResult(TourSongCompletedMenu::State& state) {
    PlayState* playState = state.playState;
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    // Tutorial and calibration tracks are never reported.
    if (chart && (chart->TrackType() == TrackType::Tutorial || chart->TrackType() == TrackType::Calibration)) return;
    Track* track = Track::Instance();
    // Health, shields and revivals come from the track's first play state, while the amounts come
    // from the screen's state.
    const PlayState* first = track ? track->FirstPlayState() : nullptr;
    if (!first) return;
    IQelmoGMVurn& facade = engine::ProcessInstance<IQelmoGMVurn>::GetOrBase();
    const bool succeeded = first->health() > 0;
    if (state.isCareerTrack) {
        // A career report carries the percentage reward without the requirement gold. Used shields
        // and revivals are sent as negative numbers, so 2 shields become -2.
        if (state.careerSetList)
            facade.UploadFinishGameCareerToServer(*state.careerSetList, -1, state.careerRewardBase,
                                                  -first->shieldUsedCount, -first->revivalUsedCount, succeeded);
        return;
    }
    // Without track metadata there is nothing to name the track by, and no report goes out.
    if (state.standardTrackSetupUserData && state.standardTrackSetupUserData->trackMetaData)
        facade.UploadFinishGameTrackToServer(*state.standardTrackSetupUserData->trackMetaData, -1,
                                             state.rewardedWithBonusAmount, -first->shieldUsedCount,
                                             -first->revivalUsedCount, succeeded);
}

// Logs the press first, so it is counted even when no ads manager is installed. The reward is paid
// from the first callback alone; the others are empty, so an ad that never calls it pays nothing.
void PlayResultAwards::DoubleRewardButtonPressed(TourSongCompletedMenu& menu) {
    const bool career = menu.state.isCareerTrack;
    IAnalyticsFront::CurrentWatchAdPlacement = IAnalyticsFront::WatchAdPlacement::resultpage_double_coins;
    LogDoublePopup(IAnalyticsFront::PopupAction::click_button, menu.state.playState,
                   career ? UnlockType::GET_GOLD : UnlockType::GET_CRYSTAL);
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    if (!ads) return;
    // The ad may outlast the screen, so the callback holds a handle and gives up when the screen
    // is gone. The play type is copied at the press for the same reason.
    const engine::Handle<TourSongCompletedMenu> self(&menu);
    ads->TryPlayRewardedAd(
        [self, career] {
            TourSongCompletedMenu* screen = self.Get();
            if (!screen) return;
            if (career) EarnDoubleGold(*screen);
            else EarnDoubleCrystal(*screen);
        },
        {}, {}, {});
}

void PlayResultAwards::EarnDoubleGold(TourSongCompletedMenu& menu) { EarnDoubleReward(menu, true); }
void PlayResultAwards::EarnDoubleCrystal(TourSongCompletedMenu& menu) { EarnDoubleReward(menu, false); }

} // namespace vurn
