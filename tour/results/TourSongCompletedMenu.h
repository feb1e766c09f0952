/*
 * Runs a menu as a state machine over ProgressState, with one State value holding everything about
 * the current showing. Setup has to fill that state before the menu is enabled, because enabling
 * picks the entry clip from it. From then on the per-frame steps and the tween callbacks share the
 * state: a finished tween moves it on, releases the held awards or lets the buttons in. The
 * handles are layout references that may be empty, and the code at the end registers the type and
 * names its states.
 */
#pragma once
// The tour's results screen: set up with the finished (or stopped) play, it
// records and pays it, plays its entry animation, tallies the medals of each
// difficulty section played (or a set list's requirements), counts the reward
// up, hands a pending level-up to the overlay and shows its buttons.

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/CheckpointSection.h"
#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "framework/game/UnlockType.h"
#include "framework/states/MenuSeams.h"
#include "play/JudgingStates.h"
#include "ui/menus/TourWorldSpaceMenu.h"

namespace engine {
// Declarations are enough here because the members are handles, pointers and shared pointers. Code
// that uses the objects includes the full headers.
class Animation;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class RichTextUI;
class Transform;
class Tweener;
}

namespace vurn {

class IPlayableTrackSetupUserData;
class MetadataHandle;
class RequirementWithRewardItem;
class RewardItemSource;
class SetList;
class SetupUserData;
class StandardPlayableTrackSetupUserData;
class TranslatedRichTextUI;

// Opened and closed as a world-space menu, but given its play through ISongCompleteMenu.
class TourSongCompletedMenu : public TourWorldSpaceMenu, public ISongCompleteMenu {
public:
    // The numbers do not follow the order of showing: WaitNewBestScaleEffect is 11 and leads to
    // AnimateInContainer, while ShowingLevelUp is 16, past Done, and still counts as animating.
    // Compare states by name, not by size.
    enum class ProgressState : std::int32_t {
        None = 0,
        NewBest = 1,
        AnimateIn = 2,
        TallyMedals = 3,
        TallySetLitRewards = 4,
        CompleteMedalTally = 5,
        CompleteSetRewardsTally = 6,
        HideMedalsAndReset = 7,
        WaitForNextCheckpoint = 8,
        AnimateOutAndClose = 9,
        WaitNewBestScaleEffect = 10,
        AnimateInContainer = 11,
        CountAccuracy = 12,
        CountScore = 13,
        ShowingButtons = 14,
        Done = 15,
        ShowingLevelUp = 16,
    };

    // One showing's values; cleared by every Setup.
    struct State {
        // While true, medals and rewards are not awarded and the set-list rows stay empty.
        bool isMidCheckpoint = false;
        bool isCareerTrack = false;
        // Raised by StartBlockingRewards and lowered when either reward count-up completes.
        bool blockAwards = false;
        UnlockType rewardType = UnlockType::NEW_TRACK;
        // Null outside career plays, and possibly within one, so check it separately from
        // isCareerTrack.
        SetList* careerSetList = nullptr;
        // This and the standard pointer below are not owned; they point into the object that
        // userDataHolder keeps alive, and either may be null.
        IPlayableTrackSetupUserData* tourUserData = nullptr;
        StandardPlayableTrackSetupUserData* standardTrackSetupUserData = nullptr;
        PlayState* playState = nullptr;
        int difficulty = 0;
        int accuracy = 0;
        int xpRewarded = 0;
        int careerRewardBase = 0;
        int rewardedAmount = 0;
        // The target of the first count-up. The doubled count ends at twice this amount.
        int rewardedWithBonusAmount = 0;
        int score = 0;
        int maxScore = 0;
        int maxCombo = 0;
        int finalProgressPercentage = 0;
        // First, current and final bound the run of sections shown; Setup caps the final one at 2.
        int firstMedalTypeToShow = 0;
        int currentMedalTypeToShow = 0;
        int finalMedalTypeToShow = 0;
        int newMedals = 0;
        ProgressState progressState = ProgressState::None;
        float percentageProgressThroughState = 0.0f;
        bool success = false;
        bool finishedSong = false;
        bool newBestScore = false;
        float trackTime = 0.0f;
        // Makes LevelUpSettled true even if the displayed level still lags, so an attempted
        // level-up no longer holds the buttons back.
        bool hasAttemptedLevelUp = false;
        bool hasReceivedDoubleReward = false;
        bool levelUpWaitTimer = false;
        float scoreCountProgress = 0.0f;
        std::vector<CheckpointSection> checkpoints;
        // Copied from the play and indexed by medal type.
        std::vector<CheckpointSectionState> checkpointStates;
        int medalsTallied = 0;
        std::shared_ptr<MetadataHandle> nextTrackToPlay;
        bool hasTriggeredButtonsDisplayedCallback = false;
        // The setup's user data, held while the state refers to it.
        std::shared_ptr<SetupUserData> userDataHolder;
    };

    TourSongCompletedMenu();
    ~TourSongCompletedMenu() override;

    // Buttons.
    engine::Handle<engine::RectTransform> buttonsContainer;
    engine::Handle<engine::CanvasGroup> buttonsContainerCanvasGroup;
    engine::Vector2 buttonsContainerInPosition;
    engine::Vector2 buttonsContainerOutPosition;
    engine::AnimationCurve buttonsContainerAnimationCurve;
    // Setup shows either this or the trial button, depending on whether the track is owned.
    engine::Handle<engine::GameObject> retryButton;
    engine::Handle<engine::GameObject> retryTrialButton;
    engine::Handle<engine::Button> nextSongButton;
    engine::Handle<engine::Button> doubleGoldButton;
    engine::Handle<engine::GameObject> homeButtonBadge;
    // Texts.
    engine::Handle<engine::RichTextUI> completionUIText;
    engine::Handle<TranslatedRichTextUI> difficultyTitleTop;
    engine::Handle<TranslatedRichTextUI> difficultyTitleBottom;
    engine::Handle<engine::GameObject> difficultyBarContainer;
    engine::Handle<engine::Image> difficultyFillImage;
    engine::Handle<TranslatedRichTextUI> trackNameUIText;
    engine::Handle<TranslatedRichTextUI> rewardUiText;
    engine::Handle<TranslatedRichTextUI> x2RewardText;
    engine::Handle<engine::RichTextUI> goldBonusText;
    engine::Handle<engine::Transform> goldTextContainer;
    // May be left empty in the template, as Setup then creates one.
    engine::Handle<RewardItemSource> rewardSource;
    // New best.
    std::vector<engine::Handle<engine::GameObject>> newBestScoreObjects;
    engine::Handle<engine::GameObject> newBestScoreTextObject;
    // Animation.
    engine::Handle<engine::Animation> startupAnimation;
    engine::Handle<engine::GameObject> doubleRewardsAnimationBlockingObject;
    // Medals.
    engine::Handle<engine::RectTransform> medalsContainer;
    std::vector<engine::Handle<engine::Image>> medalUIImages;
    std::vector<engine::Handle<engine::Image>> medalUIImageOutlines;
    std::vector<engine::Handle<engine::Transform>> spawnMedalObjectPositions;
    // One flag per entry of spawnMedalObjectPositions. ResetMedals grows it to match and clears
    // the flags of the earned medals.
    std::vector<bool> spawnMedalObjectShowed;
    // Timing, in seconds.
    float durationPerTallyingMedal = 0.5f;
    float durationForCompleteMedalWait = 0.5f;
    float durationForMedalHideAndReset = 0.6f;
    float rewardCountStartDelay = 0.3f;
    // Used for both counts, so doubling 50 to 100 takes as long as counting 0 to 50.
    float rewardCountDuration = 1.0f;
    // Set-list requirements.
    engine::Handle<RequirementWithRewardItem> setListRewardRequirementTemplate;
    engine::Handle<engine::Transform> setListRewardRequirementsContainer;
    engine::Handle<engine::CanvasGroup> setListRewardRequirementsContainerBackingGroup;

    // Both sources are null when no counting sound is looping, and StopCountSounds returns them to
    // that.
    engine::AudioSource* accuracyCountingSource = nullptr;
    engine::AudioSource* scoreCountingSource = nullptr;

    State state;
    // Where the buttons should go, set when the reward count ends; the amount below is how far in
    // they are, and Setup returns it to 0.
    bool buttonsContainerDesiredIn = false;
    float buttonsContainerInAmount = 0.0f;
    bool m_hasStarted = false;
    bool hidden = true;
    // The number now in the reward text, and the starting point of the next count-up.
    int rewardedAmountCurrent = 0;
    // Shared by the normal and the doubled count, so starting one ends the other.
    std::shared_ptr<engine::Tweener> rewardCountTweener;
    bool scoreTextAnimationPlayed = false;
    bool progressScaleAniationPlayed = false;

    // Raised once per setup, when the buttons have fully appeared.
    static engine::Event<>& OnButtonAppeared();
    // Static, so all instances share these rows; ResetRewardRequirements refills the list for the
    // latest showing.
    static inline std::vector<engine::Handle<RequirementWithRewardItem>> careerRequirementList;
    // The gold newly paid per requirement of the set list in this play.
    static inline std::vector<int> careerRequirementRewardedGold;

    // ISongCompleteMenu
    void Setup(PlayState* playState, TrackData* trackData) override;
    // True only before the first Setup or when the state has been put back to None.
    bool showHud() const { return state.progressState == ProgressState::None; }
    bool canShowLevelUpBar() const;
    // Anything but Done counts, including None, so a menu that was never set up also reports true.
    bool isAnimating() const { return state.progressState != ProgressState::Done; }

    // Places the closed menu a full parent height below the bottom edge, by the sum in UpdateMenu.
    float MenuOutValue() const override { return -1.0f; }
    void OpenMenu(bool immediate) override;
    void CloseMenu(bool immediate) override;
    void UpdateMenu(float amount);

    void RestartTrackTrial();
    void PlayNextSongPressed();
    void DoubleRewardButtonPressed();
    // The advert-doubled reward paid: the count goes on to twice the reward.
    void PlayDoubleRewardAnimation();
    // Uses state.rewardType to choose the counter, so that must be set first.
    void StartBlockingRewards();
    // The medals of the current type, emptied for its tally.
    void ResetMedals();
    // One requirement row per requirement of a career play's set list.
    void ResetRewardRequirements();

    static void DescribeFields(engine::FieldList<TourSongCompletedMenu>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ResetAnimation();
    void SetupNextTrackAndButtons();
    void SetupCurrencyText();
    void PlayRewardCountAnimation();
    // Goes straight to the success container unless there is a new best and a text to show it
    // with.
    void ShowNewBestScoreTextObjectOrSuccessContainerIn();
    void ShowSuccessContainer();
    void SetShownReward(int amount);
    void PlayClip(const char* name);
    bool AnimationStopped() const;
    bool LevelUpSettled() const;
    void StopCountSounds();

    // Per-frame steps.
    void UpdateUnhide();
    void UpdateButtons();
    void UpdateTitles();
    void UpdateTallyMedals();
    void UpdateTallySetListRewards();
    void UpdateScoreCount();
    void UpdateCompleteMedalTally();
    void UpdateHideMedalsAndReset();
    void UpdateWaitForNextCheckpoint();
    void UpdateAfterTally();
    void UpdateDone();

    std::shared_ptr<engine::Tweener> m_requirementSequence;
    // Kept so that a second new best, or the destructor, can end a scale tween still in progress.
    std::shared_ptr<engine::Tweener> m_newBestTween;
};

namespace detail {
// An inline variable is one object however many sources include this header, so the type is
// registered once, during static initialisation.
inline const engine::RegisterType<TourSongCompletedMenu, TourWorldSpaceMenu> tourSongCompletedMenuRegistration{
    "vurn::TourSongCompletedMenu"};
} // namespace detail

} // namespace vurn

// A state added to the enum needs a row here as well, or it has no name. The strings match the
// enumerators letter for letter.
template <>
struct engine::EnumNames<vurn::TourSongCompletedMenu::ProgressState> {
    using S = vurn::TourSongCompletedMenu::ProgressState;
    static constexpr EnumEntry<S> table[] = {
        {S::None, "None"},
        {S::NewBest, "NewBest"},
        {S::AnimateIn, "AnimateIn"},
        {S::TallyMedals, "TallyMedals"},
        {S::TallySetLitRewards, "TallySetLitRewards"},
        {S::CompleteMedalTally, "CompleteMedalTally"},
        {S::CompleteSetRewardsTally, "CompleteSetRewardsTally"},
        {S::HideMedalsAndReset, "HideMedalsAndReset"},
        {S::WaitForNextCheckpoint, "WaitForNextCheckpoint"},
        {S::AnimateOutAndClose, "AnimateOutAndClose"},
        {S::WaitNewBestScaleEffect, "WaitNewBestScaleEffect"},
        {S::AnimateInContainer, "AnimateInContainer"},
        {S::CountAccuracy, "CountAccuracy"},
        {S::CountScore, "CountScore"},
        {S::ShowingButtons, "ShowingButtons"},
        {S::Done, "Done"},
        {S::ShowingLevelUp, "ShowingLevelUp"},
    };
};
