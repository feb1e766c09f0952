// TourSongCompletedMenu: the set-up with a play, the resets, the count-ups,
// the buttons and the screen's opening and closing. The per-frame states are
// in TourSongCompletedMenuUpdate.cpp.
#include "tour/results/TourSongCompletedMenu.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/collections/CollectionUtils.h"
#include "engine/animation/Animation.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
// The screen template lays out its requirement rows with this: included so it is registered.
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/states/LoadRequestServices.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "progression/game/DoraRevi.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/results/PlayResultAwards.h"
#include "tour/results/RequirementWithRewardItem.h"
#include "tour/results/ResultsTopBar.h"
#include "ui/menus/PlayAudioClip.h"
#include "ui/tutorials/TutorialSeams.h"
#include "ui/menus/SongCompletedMenu.h"

namespace vurn {

namespace {

// How long the reward counter of the screen's kind is held back.
constexpr float kRewardBlockSeconds = 0.5f;

// Out-of-range indexes settle on the nearest end instead of failing: with three entries, index 5
// gives the third and -1 the first. An empty list gives null, so callers must check the result.
template <class T>
T* ClampedEntry(const std::vector<engine::Handle<T>>& list, int index) {
    // This has to come before the clamp: with no entries the upper bound would be -1, below the
    // lower bound of 0, which std::clamp does not allow.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))].Get();
}

// The same clamping as ClampedEntry, but for plain colours, so an empty list falls back to opaque
// white rather than null.
engine::Color ClampedColour(const std::vector<engine::Color>& list, int index) {
    if (list.empty()) return engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

} // namespace

// The curve eases from 0 to 1 over the same span, which is what the buttons use unless the
// described field is given another curve.
TourSongCompletedMenu::TourSongCompletedMenu()
    : buttonsContainerAnimationCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

// The tweens are shared with the tween system and their callbacks aim at this menu, so they are
// ended here rather than left to run on after it.
TourSongCompletedMenu::~TourSongCompletedMenu() {
    if (rewardCountTweener) rewardCountTweener->Kill();
    if (m_requirementSequence) m_requirementSequence->Kill();
    if (m_newBestTween) m_newBestTween->Kill();
}

// The event belongs to the tutorial services and not to a menu, so listeners need no results
// screen to exist when they subscribe.
engine::Event<>& TourSongCompletedMenu::OnButtonAppeared() {
    return engine::ProcessInstance<ITutorialMenuServices>::GetOrBase().OnResultsButtonsAppeared();
}

// The bar may show from the accuracy count up to Done. ShowingLevelUp falls to the default and
// gives false, as do the entry animation and the medal tally.
bool TourSongCompletedMenu::canShowLevelUpBar() const {
    switch (state.progressState) {
    case ProgressState::CountAccuracy:
    case ProgressState::CountScore:
    case ProgressState::ShowingButtons:
    case ProgressState::Done: return true;
    default: return false;
    }
}

// Refills everything for one showing, in an order the later steps rely on: the kind of play and
// its reward type first, then the hold on the reward counter, then progress and medals, then the
// score and the medal range, and only then the rewards, which are handed the whole menu. Texts and
// buttons follow, and the upload comes last so that it gets the completed state. A null playState
// is allowed and leaves the cleared values in place.
void TourSongCompletedMenu::Setup(PlayState* playState, TrackData* /*trackData*/) {
    buttonsContainerInAmount = 0.0f;
    // A fresh State drops the old user data together with the raw pointers into it, so none of
    // them can outlive what it points to.
    state = State{};
    state.playState = playState;
    // A track that is still playing means the screen is shown between sections. Medals, rewards
    // and set-list rows are then held over.
    state.isMidCheckpoint = Track::IsPlaying();
    state.rewardType = UnlockType::GET_CRYSTAL;
    const PlayableTrackDataSetup* setup = playState ? playState->TrackDataSetup() : nullptr;
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (playState) {
        state.trackTime = playState->currentGameplayTime();
        state.finalProgressPercentage = playState->currentPercentage;
    }
    if (setup) {
        // Shared ownership is taken here because the two pointers below are plain casts of the
        // same object and would dangle if the setup let go of it.
        state.userDataHolder = setup->userData;
        // Each cast gives null when the user data is of another kind, so later code tests these
        // pointers to tell which play it has.
        state.tourUserData = dynamic_cast<IPlayableTrackSetupUserData*>(setup->userData.get());
        state.standardTrackSetupUserData = dynamic_cast<StandardPlayableTrackSetupUserData*>(setup->userData.get());
        // The play type alone makes this a career play paid in gold. The set list also needs
        // matching user data, so careerSetList can still be null while isCareerTrack is true.
        if (setup->setupParameters.playType == PlayType::Career) {
            state.isCareerTrack = true;
            state.rewardType = UnlockType::GET_GOLD;
            if (auto* career = dynamic_cast<PlayableTrackSetupUserData*>(setup->userData.get()))
                state.careerSetList = CareerSetLists::GetSetListById(career->setListId);
        }
    }

    // Made once as a child of the menu when none is assigned, then reused by later showings.
    if (!rewardSource) {
        engine::GameObject* source = engine::GameObject::Create("rewardSource");
        source->transform()->SetParent(transform(), false);
        rewardSource = source->AddComponent<RewardItemSource>();
    }
    // Set on every showing, as the same source serves both gold and crystal plays.
    if (RewardItemSource* source = rewardSource.Get()) source->unlockType = state.rewardType;
    // Needs rewardType, and has to run before the awards below so that the counter is already held
    // back when they change the player's amounts.
    StartBlockingRewards();

    IPlayResultAwards& awards = IPlayResultAwards::Get();
    float time = 0.0f;
    float duration = 0.0f;
    Track* track = Track::Instance();
    // A career play is measured against the whole chart, from its start to the end of its sound.
    // Other plays are measured against the current checkpoint section only, and show no
    // percentage.
    if (state.isCareerTrack) {
        time = playState ? playState->currentTrackTime : 0.0f;
        duration = chart ? chart->SoundEndTime() : 0.0f;
        awards.RecordBestProgress(state);
        if (completionUIText) completionUIText->SetText(std::to_string(state.finalProgressPercentage) + "%");
    } else {
        if (track) {
            duration = track->currentCheckpointDuration();
            time = track->timeIntoCurrentCheckpoint();
        }
        if (state.standardTrackSetupUserData) awards.RecordBestProgress(state);
        if (completionUIText) completionUIText->SetText("");
    }
    // The time is first limited to the range from 0 to the duration, so overshoot still counts: 95
    // s into a 90 s section becomes 90 and is finished, while 80 s is not. A duration of 0, as
    // when there is no track, also counts as finished.
    state.finishedSong = duration <= std::clamp(time, 0.0f, std::max(duration, 0.0f));

    // The title is literal text rather than a translation key, so it goes in as appended text with
    // the translation and parameter type cleared.
    if (TranslatedRichTextUI* name = trackNameUIText.Get()) {
        name->translation = TranslationReference();
        name->paramType = TranslatedRichTextUI::ParamType::None;
        name->textToAppend = state.tourUserData ? state.tourUserData->GetTitle() : std::string();
    }
    if (!state.isMidCheckpoint) awards.AwardMedals(state);
    // The medals just awarded count in the per-difficulty totals the tour menus show.
    if (TrackList* primary = TrackList::PrimaryList()) primary->ResetSaveValuesGeneration();

    state.success = true;
    state.progressState = ProgressState::AnimateIn;
    if (playState) {
        // The tally walks from the section the play started at to the one it reached, capped at
        // type 2. Starting at 0 and reaching 3 gives types 0, 1 and 2. ResetMedals reads the
        // current type, so this has to be set before it is called.
        state.firstMedalTypeToShow = state.currentMedalTypeToShow = playState->startedFromCheckpoint;
        state.finalMedalTypeToShow = std::min(playState->currentCheckpoint, 2);
        state.checkpointStates = playState->checkpointSectionStates();
        state.score = playState->totalScore();
        state.maxCombo = playState->maxCombo();
    }
    if (chart) state.checkpoints = chart->CheckpointSections();
    state.accuracy = SongCompletedMenu::CalculateAccuracy(playState, chart, state.maxScore, IntRange(0, 0));

    // Both resets read values written above: the medal type and section states for the first, the
    // career flags and set list for the second.
    ResetMedals();
    ResetRewardRequirements();
    if (playState) awards.SaveCompletedTutorials(*playState);

    // Hidden before the awards are worked out, so the bonus text of an earlier play cannot stay
    // up.
    if (goldBonusText) goldBonusText->gameObject()->SetActive(false);
    // Only an ended play of a known kind is paid: one with standard user data, or a career play.
    if (!state.isMidCheckpoint && (state.standardTrackSetupUserData || state.isCareerTrack))
        awards.AwardRewardAndBests(*this);

    SetupCurrencyText();
    SetupNextTrackAndButtons();
    awards.UploadResult(state);
}

// Puts the reward text back to 0 after the awards have been worked out. The count-up later starts
// from this shown number, so a value left from the last showing would make it start in the wrong
// place.
void TourSongCompletedMenu::SetupCurrencyText() {
    rewardedAmountCurrent = 0;
    SetShownReward(0);
    TranslatedRichTextUI* reward = rewardUiText.Get();
    if (BuildSettingsTour* settings = BuildSettingsTour::Instance(); settings && reward && reward->text)
        reward->text->SetColor(settings->GetRewardSetting(state.rewardType).iconColor);
    TranslatedRichTextUIExtensions::SetTranslation(reward, state.isCareerTrack ? Strings::CoinsRewarded
                                                                              : Strings::CrystalsRewarded);
    TranslatedRichTextUIExtensions::SetTranslation(x2RewardText.Get(), state.isCareerTrack ? Strings::CoinsMultiplied
                                                                                         : Strings::CrystalsMultiplied);
}

// Works out what the player can do next from the user data Setup has stored. Only a standard play
// gets a next track; for the rest the pointer stays null and the Next Song button is hidden.
void TourSongCompletedMenu::SetupNextTrackAndButtons() {
    state.nextTrackToPlay.reset();
    bool trial = false;
    const PlayableTrackDataSetup* setup = state.playState ? state.playState->TrackDataSetup() : nullptr;
    StandardPlayableTrackSetupUserData* standard = state.standardTrackSetupUserData;
    if (setup && setup->setupParameters.playType == PlayType::Standard && standard) {
        state.nextTrackToPlay = TrackListHelpers::GetNextTrack(
            TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp), standard->trackMetaData.get());
        // A track played without being unlocked and purchased was a trial, so Retry Trial takes
        // the place of Retry. The two buttons are switched from the one flag and never show
        // together.
        trial = !MetadataHandleHelpers::IsUnlockedAndPurchased(standard->trackMetaData.get());
    }
    // Loading begins while the results are still being shown, because PlayNextSongPressed ignores
    // the press until the track is loaded.
    if (state.nextTrackToPlay) state.nextTrackToPlay->LoadIfNeeded();
    if (engine::GameObject* button = retryTrialButton.Get()) button->SetActive(trial);
    if (engine::GameObject* button = retryButton.Get()) button->SetActive(!trial);
    if (engine::Button* button = nextSongButton.Get()) button->gameObject()->SetActive(state.nextTrackToPlay != nullptr);
    // These stay off even after a new best; the scale tween turns them on when it starts.
    for (const auto& object : newBestScoreObjects)
        if (object) object->SetActive(false);
    // The badge marks set lists unlocked since the player was last on the home screen: 3 seen
    // against 5 unlocked shows it, 5 against 5 does not. Without a store the seen count is taken
    // as 0.
    if (engine::GameObject* badge = homeButtonBadge.Get()) {
        TourData* store = TourData::Instance;
        const int seen = store ? PlayerValueHelper::GetValue(store->SetListUnlockCountWhenLastOnHomeScreen.get(), 0) : 0;
        badge->SetActive(seen < CareerSetLists::UnlockedSetListCount());
    }
}

// Raises blockAwards, which the end of either reward count-up lowers again, and asks the counter
// for this reward type to wait half a second. Call it only once rewardType is set, or the wrong
// counter is held.
void TourSongCompletedMenu::StartBlockingRewards() {
    state.blockAwards = true;
    static_cast<void>(ItemAmountDisplayManagerExtensions::BlockRewards(state.rewardType, kRewardBlockSeconds));
    ItemAmountDisplayManager::RewardStateForUnlockType* counter = nullptr;
    if (ItemAmountDisplayManagerExtensions::TryGetRewardState(state.rewardType, counter) && counter)
        counter->AwaitChange(kRewardBlockSeconds);
}

// Prepares the images and meshes for currentMedalTypeToShow, which picks the sprites, colour and
// mesh as well as the number of medals earned. Without settings the sprites are null, the colour
// is white and no meshes are made.
void TourSongCompletedMenu::ResetMedals() {
    const int type = state.currentMedalTypeToShow;
    const int medals = CollectionUtils::GetElementOrDefault(state.checkpointStates, type).medals;
    BuildSettingsTour* settings = BuildSettingsTour::Instance();
    engine::Sprite* filled = settings ? ClampedEntry(settings->tourMedalFilledSprites, type) : nullptr;
    engine::Sprite* outline = settings ? ClampedEntry(settings->tourMedalOutlineSprites, type) : nullptr;
    const engine::Color colour = settings ? ClampedColour(settings->difficultyBackingColours, type)
                                          : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    state.medalsTallied = 0;
    // Career plays show set-list requirements instead, so their medal container is switched off.
    if (engine::RectTransform* container = medalsContainer.Get())
        container->gameObject()->SetActive(!state.isCareerTrack);
    for (const auto& handle : medalUIImages) {
        engine::Image* image = handle.Get();
        if (!image) continue;
        image->SetSprite(filled);
        image->SetPreserveAspect(true);
        image->SetColor(colour);
        image->SetEnabled(true);
        // A radially filled image at amount 0 draws nothing, which leaves the outline visible for
        // the tally to fill in.
        image->SetType(engine::Image::Type::Filled);
        image->SetFillAmount(0.0f);
        image->SetFillMethod(engine::Image::FillMethod::Radial360);
        image->SetFillOrigin(0);
    }
    for (const auto& handle : medalUIImageOutlines) {
        engine::Image* image = handle.Get();
        if (!image) continue;
        image->SetSprite(outline);
        // The outline takes the same colour at half its opacity: an alpha of 0.8 becomes 0.4.
        image->SetColor(engine::Color(colour.r, colour.g, colour.b, colour.a * 0.5f));
    }
    // The flags run parallel to the spawn positions and are not a described field, so they are
    // grown here before the loop below indexes them.
    if (spawnMedalObjectShowed.size() < spawnMedalObjectPositions.size())
        spawnMedalObjectShowed.resize(spawnMedalObjectPositions.size(), false);
    engine::ObjectTemplate* mesh = settings ? ClampedEntry(settings->medalMeshes, type) : nullptr;
    // Each spot is emptied first, but only the earned ones are refilled: with 2 medals and 3
    // spots, the third just loses its old mesh. The children must be destroyed immediately, since
    // the loop ends when childCount reaches 0 and a deferred destroy would not lower it in time.
    for (std::size_t i = 0; i < spawnMedalObjectPositions.size(); ++i) {
        engine::Transform* spawn = spawnMedalObjectPositions[i].Get();
        if (!spawn) continue;
        while (spawn->childCount() > 0) engine::DestroyImmediate(spawn->GetChild(0)->gameObject());
        if (static_cast<int>(i) >= medals) continue;
        spawnMedalObjectShowed[i] = false;
        if (!mesh) continue;
        // The copy starts at zero scale, so it is in place but cannot be seen until something
        // scales it up.
        if (engine::GameObject* copy = engine::Instantiate(mesh, spawn)) copy->transform()->SetLocalScale(engine::Vector3::zero);
    }
}

// Reuses the rows already in the container, clones the template for any that are lacking and
// switches off the surplus. The count is 0 unless this is an ended career play with a set list,
// and then the whole container is hidden.
void TourSongCompletedMenu::ResetRewardRequirements() {
    if (!setListRewardRequirementsContainerBackingGroup && setListRewardRequirementsContainer)
        setListRewardRequirementsContainerBackingGroup =
            setListRewardRequirementsContainer->gameObject()->GetComponentInChildren<engine::CanvasGroup>(true);
    if (engine::CanvasGroup* backing = setListRewardRequirementsContainerBackingGroup.Get()) backing->SetAlpha(0.0f);
    SetList* setList = state.careerSetList;
    const int count = state.isCareerTrack && !state.isMidCheckpoint && setList
                          ? static_cast<int>(setList->requirementsAndRewards.size())
                          : 0;
    // The list is static and keeps its rows between showings, so it is emptied before the early
    // return below.
    careerRequirementList.clear();
    engine::Transform* container = setListRewardRequirementsContainer.Get();
    if (!container) return;
    // Surplus rows are switched off and kept for a later, longer set list: with 5 children and 3
    // requirements, rows 3 and 4 go off.
    for (int i = count; i < container->childCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
    container->gameObject()->SetActive(count > 0);
    for (int i = 0; i < count; ++i) {
        RequirementWithRewardItem* item = nullptr;
        if (i < container->childCount()) item = container->GetChild(i)->gameObject()->GetComponent<RequirementWithRewardItem>();
        if (!item && setListRewardRequirementTemplate) {
            engine::GameObject* copy = engine::Instantiate(setListRewardRequirementTemplate->gameObject(), container);
            item = copy ? copy->GetComponent<RequirementWithRewardItem>() : nullptr;
        }
        // A row that could not be found or made is left out, so careerRequirementList may be
        // shorter than the set list. SetInfo still gets the requirement's own index.
        if (!item) continue;
        item->gameObject()->SetActive(true);
        careerRequirementList.emplace_back(item);
        item->SetInfo(setList, i);
        item->ResetRewardItemAnimation();
    }
}

// Keeps the stored number and the text in step. Both count-ups start from the stored number, so
// the text should be changed through here.
void TourSongCompletedMenu::SetShownReward(int amount) {
    rewardedAmountCurrent = amount;
    TranslatedRichTextUIExtensions::SetIntParam(rewardUiText.Get(), amount);
}

// True once the displayed level has caught up with the real one, or once a level-up has been
// attempted. Display 4 against level 5 is unsettled until that attempt. Without a store both read
// 0, which is settled.
bool TourSongCompletedMenu::LevelUpSettled() const {
    TourData* store = TourData::Instance;
    const int display = store ? PlayerValueHelper::GetValue(store->DisplayLevel.get(), 0) : 0;
    const int level = store ? PlayerValueHelper::GetValue(store->Level.get(), 0) : 0;
    return state.hasAttemptedLevelUp || display >= level;
}

// Counts from the shown number to the reward with its bonus after a short delay.
void TourSongCompletedMenu::PlayRewardCountAnimation() {
    // Both count-ups write the same text, so the one in progress has to end before another begins.
    if (rewardCountTweener) rewardCountTweener->Kill();
    // The callbacks run on later frames, when the menu may be gone, so they test a handle instead
    // of trusting a raw this.
    engine::Handle<TourSongCompletedMenu> self(this);
    const double from = rewardedAmountCurrent;
    // The getter and setter share this double, which outlives the call. It keeps the fraction that
    // the text drops: 24.9 is shown as 24, yet the tween still reads 24.9.
    auto shown = std::make_shared<double>(from);
    rewardCountTweener = engine::Tween::To(
        [shown] { return *shown; },
        [self, shown](double value) {
            *shown = value;
            if (self) self->SetShownReward(static_cast<int>(value));
        },
        static_cast<double>(state.rewardedWithBonusAmount), rewardCountDuration);
    // Completion lowers the award block and then lets the buttons in, but only if no level-up is
    // pending. Otherwise they stay out for now.
    rewardCountTweener->SetDelay(rewardCountStartDelay).SetTarget(this).OnComplete([self] {
        if (!self) return;
        self->state.blockAwards = false;
        self->buttonsContainerDesiredIn = self->LevelUpSettled();
    });
}

// Goes on from the number already shown: with a reward of 50 it runs from 50 to 100. Unlike the
// first count it has no delay and leaves the buttons as they are.
void TourSongCompletedMenu::PlayDoubleRewardAnimation() {
    if (rewardCountTweener) rewardCountTweener->Kill();
    engine::Handle<TourSongCompletedMenu> self(this);
    auto shown = std::make_shared<double>(rewardedAmountCurrent);
    rewardCountTweener = engine::Tween::To(
        [shown] { return *shown; },
        [self, shown](double value) {
            *shown = value;
            if (self) self->SetShownReward(static_cast<int>(value));
        },
        2.0 * state.rewardedWithBonusAmount, rewardCountDuration);
    rewardCountTweener->SetTarget(this).OnComplete([self] {
        if (self) self->state.blockAwards = false;
    });
}

// The container animation and the reward count start together, and the state changes with them.
void TourSongCompletedMenu::ShowSuccessContainer() {
    PlayClip("TourSongCompleteSuccessContainerIn");
    state.progressState = ProgressState::AnimateInContainer;
    PlayRewardCountAnimation();
}

void TourSongCompletedMenu::ShowNewBestScoreTextObjectOrSuccessContainerIn() {
    engine::GameObject* text = newBestScoreTextObject.Get();
    // Without its text a new best goes on as any other play rather than waiting for ever.
    if (!state.newBestScore || !text) {
        ShowSuccessContainer();
        return;
    }
    engine::Handle<TourSongCompletedMenu> self(this);
    engine::Handle<engine::GameObject> textHandle(text);
    // The text starts at three times its size and bounces down to normal over one second, after a
    // 0.3 s wait.
    text->transform()->SetLocalScale(engine::Vector3(3.0f, 3.0f, 3.0f));
    if (m_newBestTween) m_newBestTween->Kill();
    m_newBestTween = engine::Tween::DOScale(*text->transform(), engine::Vector3::one, 1.0f);
    // The objects are turned on in OnStart rather than straight away, so the oversized text is not
    // on view while the tween is still waiting. OnComplete then carries on to the success
    // container.
    m_newBestTween->SetEase(engine::Ease::OutBounce)
        .SetDelay(0.3f)
        .OnStart([self, textHandle] {
            if (!self) return;
            if (textHandle) textHandle->SetActive(true);
            for (const auto& object : self->newBestScoreObjects)
                if (object) object->SetActive(true);
            if (PlayAudioClip* clip = self->gameObject()->GetComponent<PlayAudioClip>()) clip->Play(0);
        })
        .OnComplete([self] {
            if (self) self->ShowSuccessContainer();
        });
    state.progressState = ProgressState::WaitNewBestScaleEffect;
}

// Rewinds the entry animation and hides what a previous showing left behind. The clip depends on
// newBestScore and success, so Setup must have run first.
void TourSongCompletedMenu::ResetAnimation() {
    const char* clip = nullptr;
    if (state.newBestScore) {
        clip = state.success ? "TourSongCompleteNewBest" : "TourSongCompleteNewBestFailure";
    } else {
        // Played only without a new best, which has its own audio clip when its text appears.
        if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->songCompleteRewardStartSound.Play();
        clip = state.success ? "TourSongCompleteSuccess" : "TourSongCompleteFailure";
    }
    if (engine::Animation* animation = startupAnimation.Get()) {
        // Setting the time to 0 and sampling applies the clip's first pose at once, so the pose
        // left by the last showing is not seen for a frame.
        if (animation->Play(clip)) {
            if (engine::AnimationState* played = (*animation)[clip]) played->time = 0.0f;
            animation->Sample();
        }
    }
    if (completionUIText) completionUIText->transform()->SetLocalScale(engine::Vector3::one);
    scoreTextAnimationPlayed = false;
    if (engine::GameObject* text = newBestScoreTextObject.Get()) text->SetActive(false);
}

void TourSongCompletedMenu::PlayClip(const char* name) {
    if (engine::Animation* animation = startupAnimation.Get()) static_cast<void>(animation->Play(name));
}

// A menu without an animation counts as stopped, so a step that waits for the animation's end is
// not held up by its absence.
bool TourSongCompletedMenu::AnimationStopped() const {
    const engine::Animation* animation = startupAnimation.Get();
    return !animation || !animation->isPlaying();
}

// The pointers are cleared even when there is no player, so a repeated call finds nothing left to
// stop.
void TourSongCompletedMenu::StopCountSounds() {
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    if (player && accuracyCountingSource) player->StopLooping(accuracyCountingSource);
    if (player && scoreCountingSource) player->StopLooping(scoreCountingSource);
    accuracyCountingSource = nullptr;
    scoreCountingSource = nullptr;
}

// The in amounts are set as though the menu were fully open, while the anchors are placed at the
// out position and hidden is raised. The menu is therefore active but still off screen when this
// returns.
void TourSongCompletedMenu::OpenMenu(bool /*immediate*/) {
    engine::Handle<TourSongCompletedMenu> self(this);
    gameObject()->SetActive(true);
    // Activating the object can run other code that destroys the menu, so the handle is checked
    // before any member is touched.
    if (!self) return;
    SetInAmount(MenuInValue());
    SetDesiredInAmount(MenuInValue());
    UpdateMenu(MenuOutValue());
    hidden = true;
    ResultsTopBar::Get().SetTakesInput(false);
}

// Deactivating the object leads to OnDisable, which stops the counting sounds. The handle is
// checked afterwards for the same reason as in OpenMenu, and the count-up is ended so that it does
// not run on behind a closed screen.
void TourSongCompletedMenu::CloseMenu(bool /*immediate*/) {
    SetDesiredInAmount(MenuOutValue());
    engine::Handle<TourSongCompletedMenu> self(this);
    gameObject()->SetActive(false);
    if (!self) return;
    SetInAmount(MenuOutValue());
    if (rewardCountTweener) rewardCountTweener->Kill();
    ResultsTopBar::Get().ClearAllRewardAnimation();
}

// Slides the menu by its vertical anchors, keeping it one parent height tall. An amount of 1 gives
// 0 to 1 and fills the parent; -1 gives -2 to -1, a full height below its bottom edge.
void TourSongCompletedMenu::UpdateMenu(float amount) {
    if (engine::RectTransform* rect = rectT()) {
        rect->SetAnchorMin(engine::Vector2(0.0f, amount - 1.0f));
        rect->SetAnchorMax(engine::Vector2(1.0f, amount));
    }
}

// Enabling before the menu has started does nothing here. Later enablings run the base class first
// and then rewind the entry animation.
void TourSongCompletedMenu::OnEnable() {
    if (!m_hasStarted) return;
    VurnMenu::OnEnable();
    ResetAnimation();
}

// The counting sounds loop, so they would go on after the screen is gone if they were not stopped
// here.
void TourSongCompletedMenu::OnDisable() {
    StopCountSounds();
    VurnMenu::OnDisable();
}

// Builds a new setup from the same track's metadata, carrying over whether the play was free of
// energy cost, and asks for the trial advert before loading.
void TourSongCompletedMenu::RestartTrackTrial() {
    if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->playSongSound.Play();
    StandardPlayableTrackSetupUserData* standard = state.standardTrackSetupUserData;
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (!standard || !standard->trackMetaData || !loading) return;
    BuildSettingsTour* settings = BuildSettingsTour::Instance();
    LoadTrackRequest::Options options;
    options.showTrialAdFirst = true;
    options.setup = std::make_shared<PlayableTrackDataSetup>(standard->trackMetaData->CreateSetupForMetadata(
        settings ? settings->TutorialList() : nullptr, -1, standard->forceNoEnergyCost));
    loading->BeginLoadTrackRequest(options);
}

// A track that is unlocked, purchased and fully downloaded loads straight away. Otherwise, for
// example at 0.8 downloaded, the player is taken to level select with that track chosen. The press
// is ignored while the track's own data has not loaded.
void TourSongCompletedMenu::PlayNextSongPressed() {
    MetadataHandle* next = state.nextTrackToPlay.get();
    if (!DoraRevi::Instance() || !next || !LoadingHandleHelpers::IsLoaded(next)) return;
    if (MetadataHandleHelpers::IsUnlockedAndPurchased(next) && next->RequiredReferencesDownloadProgress() >= 1.0f) {
        LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
        BuildSettingsTour* settings = BuildSettingsTour::Instance();
        if (!loading) return;
        loading->BeginLoadTrackRequest(std::make_shared<PlayableTrackDataSetup>(next->CreateSetupForMetadata(
                                           settings ? settings->TutorialList() : nullptr, -1, false)),
                                       "next", true);
        return;
    }
    ILoadRequestTourMenus* menus = engine::ProcessInstance<ILoadRequestTourMenus>::Get();
    ILevelSelectMenu* levelSelect = menus ? menus->LevelSelectMenu() : nullptr;
    // Checked before changing state, so the player is not sent to level select when there is no
    // menu to select the track in.
    if (!levelSelect) return;
    if (GameState* select = GameStates::LevelSelect.Get()) select->BecomeActive();
    levelSelect->SelectTrack(next);
}

// Payment is left to the awards service, which gets the whole menu and so can reach
// PlayDoubleRewardAnimation.
void TourSongCompletedMenu::DoubleRewardButtonPressed() { IPlayResultAwards::Get().DoubleRewardButtonPressed(*this); }

// Pairs each field with the name the content layer knows it by, so a renamed member should keep
// its string. Members not listed, such as state, the tweens and spawnMedalObjectShowed, are
// runtime values that Setup and the resets have to prepare.
void TourSongCompletedMenu::DescribeFields(engine::FieldList<TourSongCompletedMenu>& f) {
    f.Base<TourWorldSpaceMenu>();
    f.Add("buttonsContainer", &TourSongCompletedMenu::buttonsContainer);
    f.Add("buttonsContainerCanvasGroup", &TourSongCompletedMenu::buttonsContainerCanvasGroup);
    f.Add("buttonsContainerInPosition", &TourSongCompletedMenu::buttonsContainerInPosition);
    f.Add("buttonsContainerOutPosition", &TourSongCompletedMenu::buttonsContainerOutPosition);
    f.Add("buttonsContainerAnimationCurve", &TourSongCompletedMenu::buttonsContainerAnimationCurve);
    f.Add("retryButton", &TourSongCompletedMenu::retryButton);
    f.Add("retryTrialButton", &TourSongCompletedMenu::retryTrialButton);
    f.Add("nextSongButton", &TourSongCompletedMenu::nextSongButton);
    f.Add("doubleGoldButton", &TourSongCompletedMenu::doubleGoldButton);
    f.Add("homeButtonBadge", &TourSongCompletedMenu::homeButtonBadge);
    f.Add("completionUIText", &TourSongCompletedMenu::completionUIText);
    f.Add("difficultyTitleTop", &TourSongCompletedMenu::difficultyTitleTop);
    f.Add("difficultyTitleBottom", &TourSongCompletedMenu::difficultyTitleBottom);
    f.Add("difficultyBarContainer", &TourSongCompletedMenu::difficultyBarContainer);
    f.Add("difficultyFillImage", &TourSongCompletedMenu::difficultyFillImage);
    f.Add("trackNameUIText", &TourSongCompletedMenu::trackNameUIText);
    f.Add("rewardUiText", &TourSongCompletedMenu::rewardUiText);
    f.Add("x2RewardText", &TourSongCompletedMenu::x2RewardText);
    f.Add("goldBonusText", &TourSongCompletedMenu::goldBonusText);
    f.Add("goldTextContainer", &TourSongCompletedMenu::goldTextContainer);
    f.Add("rewardSource", &TourSongCompletedMenu::rewardSource);
    f.Add("newBestScoreObjects", &TourSongCompletedMenu::newBestScoreObjects);
    f.Add("newBestScoreTextObject", &TourSongCompletedMenu::newBestScoreTextObject);
    f.Add("startupAnimation", &TourSongCompletedMenu::startupAnimation);
    f.Add("doubleRewardsAnimationBlockingObject", &TourSongCompletedMenu::doubleRewardsAnimationBlockingObject);
    f.Add("medalsContainer", &TourSongCompletedMenu::medalsContainer);
    f.Add("medalUIImages", &TourSongCompletedMenu::medalUIImages);
    f.Add("medalUIImageOutlines", &TourSongCompletedMenu::medalUIImageOutlines);
    f.Add("spawnMedalObjectPositions", &TourSongCompletedMenu::spawnMedalObjectPositions);
    f.Add("durationPerTallyingMedal", &TourSongCompletedMenu::durationPerTallyingMedal);
    f.Add("durationForCompleteMedalWait", &TourSongCompletedMenu::durationForCompleteMedalWait);
    f.Add("durationForMedalHideAndReset", &TourSongCompletedMenu::durationForMedalHideAndReset);
    f.Add("rewardCountStartDelay", &TourSongCompletedMenu::rewardCountStartDelay);
    f.Add("rewardCountDuration", &TourSongCompletedMenu::rewardCountDuration);
    f.Add("setListRewardRequirementTemplate", &TourSongCompletedMenu::setListRewardRequirementTemplate);
    f.Add("setListRewardRequirementsContainer", &TourSongCompletedMenu::setListRewardRequirementsContainer);
    f.Add("setListRewardRequirementsContainerBackingGroup",
          &TourSongCompletedMenu::setListRewardRequirementsContainerBackingGroup);
}

} // namespace vurn
