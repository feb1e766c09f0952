// TourSongCompletedMenu's frame: unhiding, the buttons, the titles and the
// progress states from the entry animation to the buttons.
#include <algorithm>
#include <cmath>

#include "core/collections/CollectionUtils.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "chart/metadata/MetadataHandle.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "progression/game/DoraRevi.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/results/RequirementWithRewardItem.h"
#include "tour/results/ResultsTopBar.h"
#include "tour/results/TourSongCompletedMenu.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
#include "world/camera/MainCamera.h"

namespace vurn {

namespace {

using Progress = TourSongCompletedMenu::ProgressState;

// How long each requirement row's result shows before the next one's.
constexpr float kRequirementRowSeconds = 0.47f;
// Furthest sideways offset, in local x, that the medals, percentage and top title reach between
// two difficulties. They leave towards -500 and come back in from +500.
constexpr float kHideSlideDistance = 500.0f;

// Returns null when the assets are missing or the index has no sound, so callers test the pointer
// before playing. The pointer refers to an element of the assets' own list and is not owned by the
// caller.
const SoundEffect* MedalAwardedSound(int index) {
    SoundEffectAssets* sounds = SoundEffectAssets::Instance();
    if (!sounds || index < 0 || index >= static_cast<int>(sounds->medalAwardedSounds.size())) return nullptr;
    return &sounds->medalAwardedSounds[static_cast<std::size_t>(index)];
}

void PlayMedalFailSound() {
    if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->medalFailSound.Play();
}

// Number of medal steps the tally spends time on: the medals reached plus the one being worked
// towards, capped at 3. With 0 medals it gives 1, with 2 it gives 3, and with 3 it stays at 3.
// UpdateTallyMedals and UpdateScoreCount both build their durations from it, which keeps the two
// in step.
int MedalsToTally(const TourSongCompletedMenu::State& state, int type) {
    return std::min(CollectionUtils::GetElementOrDefault(state.checkpointStates, type).medals + 1, 3);
}

void SetLocalX(engine::Transform* transform, float x) {
    if (!transform) return;
    engine::Vector3 position = transform->localPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

// Out-of-range indexes fall to the nearest section: with three sections, -1 gives the first and 5
// gives the last. The empty section is static because the function returns a reference, which must
// outlive the call.
const CheckpointSection& ClampedSection(const std::vector<CheckpointSection>& sections, int index) {
    static const CheckpointSection none;
    if (sections.empty()) return none;
    return sections[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sections.size()) - 1))];
}

} // namespace

// The states are tested one after another rather than in a switch, so a state set higher up can be
// handled further down in the same frame: a tally that ends goes straight on to
// UpdateCompleteMedalTally. A step back up the list, such as HideMedalsAndReset returning to
// TallyMedals, waits for the next frame. Reordering these tests changes the timing.
void TourSongCompletedMenu::Update() {
    engine::Handle<TourSongCompletedMenu> self(this);
    // First-frame setup. The flag keeps the click handler from being subscribed again on later
    // frames, and the handler holds a handle instead of a bare pointer, so a click after the menu
    // is gone does nothing.
    if (!m_hasStarted) {
        if (engine::Button* button = doubleGoldButton.Get())
            (void)button->onClick.Subscribe([self] {
                if (self) self->DoubleRewardButtonPressed();
            });
        ResetAnimation();
        m_hasStarted = true;
    }
    UpdateUnhide();
    // The double reward button needs all three at once: the buttons are meant to be in, the play
    // state offers the doubling, and it has not been received yet. This is evaluated every frame,
    // so the button goes away as soon as one of them changes.
    if (engine::Button* button = doubleGoldButton.Get())
        button->gameObject()->SetActive(buttonsContainerDesiredIn && state.playState &&
                                        state.playState->showDoubleButton && !state.hasReceivedDoubleReward);
    UpdateButtons();
    // UpdateButtons switches objects on and off and raises an event, and code run from there can
    // destroy this menu. The handle is checked before any further member is touched.
    if (!self) return;
    UpdateTitles();

    // The clip is started before the AnimateIn test below runs in this same frame, so that test
    // asks about the new clip and not the one that just ended.
    if (state.progressState == Progress::NewBest && AnimationStopped()) {
        state.progressState = Progress::AnimateIn;
        if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->songCompleteRewardStartSound.Play();
        PlayClip(state.success ? "TourSongCompleteSuccess" : "TourSongCompleteFailure");
        state.percentageProgressThroughState = 0.0f;
    }
    if (state.progressState == Progress::AnimateIn && AnimationStopped()) {
        // Career tracks tally requirement rows and other tracks tally medals. Progress goes back
        // to 0 with the change because the states share that one field and each reads it in its
        // own way.
        state.progressState = state.isCareerTrack ? Progress::TallySetLitRewards : Progress::TallyMedals;
        state.percentageProgressThroughState = 0.0f;
    }
    if (state.progressState == Progress::TallyMedals) UpdateTallyMedals();
    if (state.progressState == Progress::TallySetLitRewards) UpdateTallySetListRewards();
    // The score count runs alongside the states instead of being one of them. The comparison
    // depends on the order of the ProgressState enumerators: a new value placed before TallyMedals
    // would not count, one placed after it would.
    if (state.progressState >= Progress::TallyMedals) UpdateScoreCount();
    if (state.progressState == Progress::CompleteMedalTally) UpdateCompleteMedalTally();
    if (state.progressState == Progress::CompleteSetRewardsTally) ShowNewBestScoreTextObjectOrSuccessContainerIn();
    if (state.progressState == Progress::HideMedalsAndReset) UpdateHideMedalsAndReset();
    if (state.progressState == Progress::WaitForNextCheckpoint) UpdateWaitForNextCheckpoint();
    if (state.progressState == Progress::AnimateOutAndClose && AnimationStopped()) {
        // Nothing may follow the close in this frame, hence the return before UpdateAfterTally.
        CloseMenu(false);
        return;
    }
    UpdateAfterTally();
}

// The menu stays hidden until the track has finished its failure sequence and no longer waits for
// the camera to rotate. Without a track there is nothing to wait for and it shows on the next
// update.
void TourSongCompletedMenu::UpdateUnhide() {
    if (!hidden) return;
    const Track* track = Track::Instance();
    if (track && (!track->IsFailComplete() || track->WaitCameraRotate)) return;
    hidden = false;
    UpdateMenu(MenuInValue());
}

void TourSongCompletedMenu::UpdateButtons() {
    // An active blocking object overrides the wish to show the buttons, so they slide out while
    // the double reward animation plays and slide back in once it ends.
    const engine::GameObject* blocker = doubleRewardsAnimationBlockingObject.Get();
    const bool target = buttonsContainerDesiredIn && !(blocker && blocker->activeInHierarchy());
    // Two units a second, so a full slide from 0 to 1 takes half a second. A reversal halfway
    // continues from the current amount and does not jump.
    const float step = 2.0f * Time::deltaTime();
    buttonsContainerInAmount = target ? std::min(1.0f, buttonsContainerInAmount + step)
                                      : std::max(0.0f, buttonsContainerInAmount - step);
    ResultsTopBar& bar = ResultsTopBar::Get();
    // Input to the top bar is switched on here but not off again when the target turns false.
    // Testing TakesInput() first avoids writing the same setting every frame.
    if (target && !bar.TakesInput()) bar.SetTakesInput(true);
    if (engine::RectTransform* container = buttonsContainer.Get()) {
        engine::Handle<TourSongCompletedMenu> self(this);
        container->gameObject()->SetActive(buttonsContainerInAmount > 0.0f);
        // Activating the container can run other components' code, so the menu is checked again
        // before its curve and positions are read.
        if (!self) return;
        const float t = MathUtils::Clamp01(buttonsContainerAnimationCurve.Evaluate(buttonsContainerInAmount));
        container->SetAnchoredPosition(buttonsContainerOutPosition +
                                       (buttonsContainerInPosition - buttonsContainerOutPosition) * t);
    }
    if (engine::CanvasGroup* group = buttonsContainerCanvasGroup.Get())
        group->SetAlpha(MathUtils::Clamp01(buttonsContainerInAmount));
    // Fires once per state, on the first frame the buttons are fully in. The flag is set before
    // the event is raised, so a listener that leads back here cannot raise it a second time.
    if (!state.hasTriggeredButtonsDisplayedCallback && std::fabs(buttonsContainerInAmount - 1.0f) <= 0.001f) {
        state.hasTriggeredButtonsDisplayedCallback = true;
        OnButtonAppeared().Raise();
    }
}

void TourSongCompletedMenu::UpdateTitles() {
    // The plain difficulty title is the fallback: career tracks use it together with the fill bar,
    // and so does a medal type outside 0 to 2.
    const TranslationReference* title = &Strings::Difficulty;
    if (state.isCareerTrack) {
        if (engine::Image* fill = difficultyFillImage.Get())
            fill->SetFillAmount(SetListHelper::GetDifficultyFillAmount(state.careerSetList));
    } else if (state.currentMedalTypeToShow == 0) {
        title = &Strings::DifficultyEasy;
    } else if (state.currentMedalTypeToShow == 1) {
        title = &Strings::DifficultyNormal;
    } else if (state.currentMedalTypeToShow == 2) {
        title = &Strings::DifficultyHard;
    }
    TranslatedRichTextUIExtensions::SetTranslation(difficultyTitleTop.Get(), *title);
    TranslatedRichTextUIExtensions::SetTranslation(difficultyTitleBottom.Get(), *title);
    if (engine::GameObject* bar = difficultyBarContainer.Get()) bar->SetActive(state.isCareerTrack);
}

// Replays the section from its start: progress 0 to 1 is turned into a moment in the track, and
// the medal fills, sounds and percentage all follow from that moment. Progress advances at the
// very end, so the frame with progress 1 is still drawn in full before the state changes.
void TourSongCompletedMenu::UpdateTallyMedals() {
    const int type = state.currentMedalTypeToShow;
    const CheckpointSection& section = ClampedSection(state.checkpoints, type);
    const int toTally = MedalsToTally(state, type);
    float& progress = state.percentageProgressThroughState;
    SoundEffectAssets* sounds = SoundEffectAssets::Instance();
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    // One looping source serves the whole tally. It is kept through the waits between difficulties
    // and stopped by UpdateCompleteMedalTally after the last one, so the null test is what
    // prevents a second loop from starting.
    if (!scoreCountingSource && sounds && player) scoreCountingSource = player->PlayLooping(sounds->scoreCountSound, 1.0f);

    // The replay stops at the third medal's time even if the player got further. With a start of
    // 10, a third medal at 40 and a track time of 30, progress 0.5 gives 10 + 20 * 0.5 = 20.
    const float tallyTime =
        section.startTime + (std::min(state.trackTime, section.thirdMedalTime) - section.startTime) * progress;
    const int sectionMedals = CollectionUtils::GetElementOrDefault(state.checkpointStates, type).medals;
    const StandardPlayableTrackSetupUserData* standard = state.standardTrackSetupUserData;
    const int heldBefore = standard ? CollectionUtils::GetElementOrDefault(standard->rewardedMedalsAtGameState, type) : 0;
    float fillSum = 0.0f;
    for (std::size_t i = 0; i < medalUIImages.size(); ++i) {
        const int medal = static_cast<int>(i);
        const float fill = section.GetProgressTowardsMedalForTime(medal, tallyTime);
        fillSum += fill;
        if (engine::Image* image = medalUIImages[i].Get()) image->SetFillAmount(fill);
        // medalsTallied counts the medals already sounded. A full medal stays full on later
        // frames, so without the index test its sound would repeat every frame.
        if (fill >= 1.0f && medal >= state.medalsTallied) {
            if (const SoundEffect* sound = MedalAwardedSound(medal)) sound->Play();
            ++state.medalsTallied;
        }
        engine::Transform* spawn = i < spawnMedalObjectPositions.size() ? spawnMedalObjectPositions[i].Get() : nullptr;
        // The spawned medal pops in once, and only for medals this section really reached. The
        // size and child checks come first because the position and shown lists may be shorter
        // than the image list and a position may be empty.
        if (medal >= sectionMedals || !spawn || spawn->childCount() == 0 || i >= spawnMedalObjectShowed.size() ||
            spawnMedalObjectShowed[i] || fill < 1.0f)
            continue;
        engine::Tween::DOScale(*spawn->GetChild(0), engine::Vector3::one, 0.5f)->SetEase(engine::Ease::OutBounce);
        spawnMedalObjectShowed[i] = true;
        // Only medals that are new compared with the count held when the game started fly to the
        // top bar. With 1 held before, medal 0 is skipped (1 < 1 is false) and medal 1 flies (1 <
        // 2).
        if (heldBefore < medal + 1) ResultsTopBar::Get().PlayGetMedalAnimation(spawn->position(), type);
    }

    // Earlier difficulties may reach 100, while the last one is held to the final percentage so
    // that rounding the fills cannot show more than the result. Fills of 1, 1 and 0.5 give 2.5 /
    // 3, shown as 83%.
    const int cap = type < state.finalMedalTypeToShow ? 100 : state.finalProgressPercentage;
    const int shown = std::min(static_cast<int>(std::floor(fillSum / 3.0f * 100.0f)), cap);
    if (engine::RichTextUI* text = completionUIText.Get()) {
        text->SetText(std::to_string(shown) + "%");
        // The punch plays once on reaching 100. Any lower value re-arms it, so the next difficulty
        // can play it again.
        if (shown == 100 && !progressScaleAniationPlayed) {
            engine::Tween::DOPunchScale(*text->transform(), engine::Vector3(0.2f, 0.2f, 0.2f), 0.3f, 10, 1.0f);
            progressScaleAniationPlayed = true;
        } else if (shown != 100) {
            progressScaleAniationPlayed = false;
        }
    }

    if (progress >= 1.0f) {
        if (shown <= 99) PlayMedalFailSound();
        state.progressState = Progress::CompleteMedalTally;
        progress = 0.0f;
        return;
    }
    const float duration = durationPerTallyingMedal * static_cast<float>(toTally);
    // Time scales with the number of steps, so each medal takes about equally long. A duration of
    // zero or less finishes on the next frame and avoids a division by zero.
    progress = duration <= 0.0f ? 1.0f : MathUtils::Clamp01(progress + Time::deltaTime() / duration);
}

void TourSongCompletedMenu::UpdateTallySetListRewards() {
    float& progress = state.percentageProgressThroughState;
    // Progress works as a marker here, not as a fraction: below 0.4 the sequence has not been
    // built, 0.5 means it is running, and its last callback sets 1. Setting 0.5 at once is what
    // keeps the sequence from being built again every frame.
    if (progress < 0.4f) {
        progress = 0.5f;
        if (engine::CanvasGroup* backing = setListRewardRequirementsContainerBackingGroup.Get())
            engine::Tween::DOFade(*backing, 1.0f, 0.3f);
        engine::Handle<TourSongCompletedMenu> self(this);
        auto sequence = engine::Tween::NewSequence();
        SetList* setList = state.careerSetList;
        std::shared_ptr<SetListPlayerValues> values = setList ? setList->PlayerValues() : nullptr;
        for (std::size_t i = 0; i < careerRequirementList.size(); ++i) {
            engine::Handle<RequirementWithRewardItem> item = careerRequirementList[i];
            // A missing set list, missing values or a row beyond the stored rewards counts as not
            // received, so the row shows its failed look and plays the fail sound.
            const bool received =
                values && i < values->RewardHasReceived.size() &&
                PlayerValueHelper::GetValue(values->RewardHasReceived[i].get(), 0) != 0;
            const bool paidNow = CollectionUtils::GetElementOrDefault(careerRequirementRewardedGold, static_cast<int>(i)) > 0;
            const int index = static_cast<int>(i);
            // The callbacks run long after this loop has ended, so they take copies and a handle,
            // and a row destroyed meanwhile is skipped. Three rows take 3 * 0.47 + 0.5 = 1.91
            // seconds before the tally is reported as done.
            sequence->AppendCallback([item, received, paidNow] {
                if (item) item->ChangeRewardState(received, paidNow);
            });
            sequence->AppendInterval(kRequirementRowSeconds);
            sequence->AppendCallback([received, index] {
                if (!received) {
                    PlayMedalFailSound();
                } else if (const SoundEffect* sound = MedalAwardedSound(index)) {
                    sound->Play();
                }
            });
        }
        sequence->AppendInterval(0.5f);
        sequence->AppendCallback([self] {
            if (self) self->state.percentageProgressThroughState = 1.0f;
        });
        sequence->SetTarget(this);
        m_requirementSequence = sequence;
    }
    if (progress >= 1.0f) {
        state.progressState = Progress::CompleteSetRewardsTally;
        progress = 0.0f;
    }
}

void TourSongCompletedMenu::UpdateScoreCount() {
    if (state.scoreCountProgress >= 1.0f) return;
    // Adds up the whole medal display so that the score count spans all difficulties. For two
    // difficulties with 3 and 1 medals that is 3 + 2 = 5 tally steps, plus one wait and one hide,
    // as the last difficulty has neither.
    float total = 0.0f;
    for (int type = state.firstMedalTypeToShow; type <= state.finalMedalTypeToShow; ++type) {
        total += durationPerTallyingMedal * static_cast<float>(MedalsToTally(state, type));
        if (type < state.finalMedalTypeToShow) total += durationForCompleteMedalWait + durationForMedalHideAndReset;
    }
    // The minimum of one second also prevents a division by zero when the durations are zero or no
    // difficulty is shown.
    state.scoreCountProgress = MathUtils::Clamp01(state.scoreCountProgress + Time::deltaTime() / std::max(total, 1.0f));
    // Rounding lets the count finish slightly early: a score of 100 is reached at progress 0.996.
    // The flag below keeps the bounce to a single time.
    const bool counted = MathUtils::RoundToInt(static_cast<float>(state.score) * state.scoreCountProgress) == state.score;
    if (counted && !scoreTextAnimationPlayed && state.newBestScore) {
        scoreTextAnimationPlayed = true;
        if (engine::RichTextUI* text = completionUIText.Get()) {
            // A running punch on the same text would fight the bounce over its scale, so it is
            // killed first.
            engine::Tween::Kill(text->transform());
            engine::Tween::DOScale(*text->transform(), engine::Vector3::one, 0.5f)->SetEase(engine::Ease::OutBounce);
        }
    }
}

void TourSongCompletedMenu::UpdateCompleteMedalTally() {
    float& progress = state.percentageProgressThroughState;
    // With a further difficulty to show, this only waits and then hands over to the slide. The
    // code below the return is for the last difficulty.
    if (state.currentMedalTypeToShow < state.finalMedalTypeToShow) {
        progress += durationForCompleteMedalWait <= 0.0f ? 1.0f : Time::deltaTime() / durationForCompleteMedalWait;
        if (progress >= 1.0f) {
            state.progressState = Progress::HideMedalsAndReset;
            progress = 0.0f;
        }
        return;
    }
    if (SoundEffectPlayer* player = SoundEffectPlayer::Instance(); player && scoreCountingSource)
        player->StopLooping(scoreCountingSource);
    scoreCountingSource = nullptr;
    if (state.isMidCheckpoint) {
        state.progressState = Progress::WaitForNextCheckpoint;
    } else if (state.success) {
        ShowNewBestScoreTextObjectOrSuccessContainerIn();
    }
    progress = 0.0f;
}

void TourSongCompletedMenu::UpdateHideMedalsAndReset() {
    float& progress = state.percentageProgressThroughState;
    const float before = progress;
    progress = durationForMedalHideAndReset <= 0.0f
                   ? 1.0f
                   : MathUtils::Clamp01(before + Time::deltaTime() / durationForMedalHideAndReset);
    // Crossing the middle is detected from the value before and after the step, so the switch to
    // the next difficulty happens exactly once, even when a long frame jumps from 0 to 1. It falls
    // at the furthest offset, where the change is least visible.
    if (before < 0.5f && progress >= 0.5f) {
        ++state.currentMedalTypeToShow;
        ResetMedals();
    }
    // Rises from 0 to 1 in the first half and falls back in the second. Progress 0.25 gives 0.5 on
    // the way out; 0.75 gives 0.5 again, but with the positive sign, so the content returns from
    // the other side.
    const float f = progress < 0.5f ? 2.0f * progress : 2.0f * (1.0f - progress);
    const GlobalReferences* references = GlobalReferences::Instance();
    const float eased = references ? references->easeInOutCurve.Evaluate(f) : f;
    const float x = eased * (progress < 0.5f ? -kHideSlideDistance : kHideSlideDistance);
    SetLocalX(medalsContainer.Get(), x);
    SetLocalX(completionUIText ? completionUIText->transform() : nullptr, x);
    SetLocalX(difficultyTitleTop ? difficultyTitleTop->transform() : nullptr, x);
    if (progress >= 1.0f) {
        state.progressState = Progress::TallyMedals;
        progress = 0.0f;
    }
}

void TourSongCompletedMenu::UpdateWaitForNextCheckpoint() {
    const Track* track = Track::Instance();
    const PlayState* first = track ? track->FirstPlayState() : nullptr;
    if (!first) return;
    const auto& sections = first->checkpointSectionStates();
    const int type = state.currentMedalTypeToShow;
    // The menu stays until the first play state marks this section as done. A type without a
    // section keeps waiting too.
    if (type < 0 || type >= static_cast<int>(sections.size()) ||
        sections[static_cast<std::size_t>(type)].medalResultState != CheckpointSectionState::MedalResultState::Done)
        return;
    PlayClip("TourSongCompleteSuccessMedalsOut");
    state.progressState = Progress::AnimateOutAndClose;
}

// Runs at the end of each frame that did not close the menu, whatever the state, so the gold
// source follows its container even during the tally.
void TourSongCompletedMenu::UpdateAfterTally() {
    if (state.progressState == Progress::AnimateInContainer) {
        StopCountSounds();
        state.progressState = Progress::ShowingButtons;
        state.percentageProgressThroughState = 0.0f;
    }
    if (RewardItemSource* source = rewardSource.Get(); source && goldTextContainer)
        source->transform()->SetPosition(goldTextContainer->position());
    if (state.blockAwards)
        static_cast<void>(ItemAmountDisplayManagerExtensions::BlockRewards(state.rewardType, 0.01f));

    // Set on the frame the level-up display ends, which puts off UpdateDone to the next frame.
    bool leftLevelUp = false;
    if (state.progressState == Progress::ShowingButtons && AnimationStopped()) {
        GameStateManager* manager = GameStateManager::Instance();
        const IScreenTransitioner* transitioner = manager ? manager->screenTransitioner() : nullptr;
        // The buttons also wait for a running screen transition. Without a manager or transitioner
        // there is none to wait for.
        if (!transitioner || !transitioner->IsTransitioning()) {
            state.progressState = Progress::Done;
            state.percentageProgressThroughState = 0.0f;
        }
    } else if (state.progressState == Progress::ShowingLevelUp) {
        const DoraRevi* game = DoraRevi::Instance();
        if (!game || !game->IsDisplayingLevelUp()) {
            state.progressState = Progress::Done;
            leftLevelUp = true;
        }
    }
    if (state.progressState == Progress::Done && !leftLevelUp) UpdateDone();
}

// Called every frame while Done, so the buttons follow LevelUpSettled(). The level-up itself is
// tried once per state: it needs a displayed level below the real one and a top bar that is ready,
// and until both hold the test is repeated.
void TourSongCompletedMenu::UpdateDone() {
    buttonsContainerDesiredIn = LevelUpSettled();
    if (state.hasAttemptedLevelUp) return;
    TourData* store = TourData::Instance;
    const int display = store ? PlayerValueHelper::GetValue(store->DisplayLevel.get(), 0) : 0;
    const int level = store ? PlayerValueHelper::GetValue(store->Level.get(), 0) : 0;
    if (display >= level || !ResultsTopBar::Get().CanDisplayLevelUp()) return;
    state.hasAttemptedLevelUp = true;
    state.progressState = Progress::ShowingLevelUp;
    if (DoraRevi* game = DoraRevi::Instance()) game->DisplayLevelUp();
}

// ---- ResultsTopBar ----

bool ResultsTopBar::TakesInput() const {
    // With no bar or group the answer is true, so UpdateButtons does not keep trying to enable
    // something that is not there.
    PlayerLevelBar* bar = PlayerLevelBar::Instance();
    const engine::CanvasGroup* group = bar ? bar->canvasGroup.Get() : nullptr;
    return !group || group->interactable();
}

void ResultsTopBar::SetTakesInput(bool takesInput) {
    PlayerLevelBar* bar = PlayerLevelBar::Instance();
    engine::CanvasGroup* group = bar ? bar->canvasGroup.Get() : nullptr;
    if (!group) return;
    group->SetInteractable(takesInput);
    group->SetBlocksRaycasts(takesInput);
}

void ResultsTopBar::PlayGetMedalAnimation(engine::Vector3 worldPosition, int medalType) {
    PlayerLevelBar* bar = PlayerLevelBar::Instance();
    if (!bar) return;
    const MainCamera* rig = MainCamera::Instance();
    const engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
    // The bar is given a screen point, so the medal's world position goes through the current
    // camera first. Without a camera the position is passed on as it is.
    bar->PlayGetMedalAnimation(camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition, medalType, 0.0f);
}

bool ResultsTopBar::CanDisplayLevelUp() const {
    // Without a bar nothing is counting in: waiting for it would keep the buttons out for good.
    const PlayerLevelBar* bar = PlayerLevelBar::Instance();
    return !bar || bar->CanDisplayLevelUp();
}

void ResultsTopBar::ClearAllRewardAnimation() {
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance()) bar->ClearAllRewardAnimation();
}

} // namespace vurn
