#pragma once
// The persistent top bar of the tour screens: the level with the crystals
// inside it, the batteries with their recharge countdown, gold, crystals,
// items, the level bonuses and the medal counts per difficulty. Each shown
// number counts towards the stored value less what the reward counters still
// hold back or have in flight, so a reward counts up only as its icons land.
// It drops in over the world menu and the results screen, owns the buttons of
// the level table, the options pop-up, the mailbox and the shop, and answers
// the device back key of the home screens. All of it runs on unscaled time.
//
// Menus above progression are reached through `IPlayerLevelBarServices`.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/UnlockType.h"
#include "playerdata/DateTime.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class RichTextUI;
class Tweener;
}

namespace vurn {

class GameState;
class LevelUpUnlockManager;
class OptionsPopupMenu;
class RewardFlyAnimationIcon;
class SetRawImageFromRenderTexture;
class TranslatedRichTextUI;
class UnlockItemObject;

class PlayerLevelBar final : public engine::MonoBehaviour {
public:
    // The count of one difficulty's medals.
    struct MedalCount {
        engine::Handle<engine::GameObject> container;
        int type = 0;
        int currentCount = 0;
        engine::Handle<engine::RichTextUI> countText;
        engine::Handle<SetRawImageFromRenderTexture> icon;
        engine::Handle<engine::Transform> iconTransform;
    };

    // The small pop that shows a battery or coin amount being spent.
    struct ResourceUseAnimation {
        engine::Handle<engine::RichTextUI> text;
        engine::Handle<engine::Image> backgroundShineImage;
        engine::AnimationCurve bgShineCurve;
        int keepAtNumberUntilOffScreen = -1;
        float animationTimer = -1.0f;

        static constexpr float Duration = 0.5f;

        void Play(int amount, int keepNumber);
        void Update(float unscaledDelta);
        bool IsPlaying() const { return animationTimer >= 0.0f; }
        void ClearAnimation();

        static void DescribeFields(engine::FieldList<ResourceUseAnimation>& f);

    private:
        void Show(bool shown);
    };

    ~PlayerLevelBar() override;

    // ---- scene-set ----
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> moverTransform;
    engine::AnimationCurve levelBarDropCurve;
    float inAmountChangeSpeed = 1.0f;

    engine::Handle<TranslatedRichTextUI> levelDisplayText;
    engine::Handle<engine::Image> levelFill;
    engine::Handle<engine::Image> levelFillFlash;
    engine::Handle<engine::RichTextUI> crystalAmount;
    engine::Handle<engine::RichTextUI> crystalRequiredAmount;
    engine::Handle<engine::GameObject> crystalCounterContainer;
    engine::Handle<engine::Button> openLevelUnlockButton;
    engine::Handle<engine::Animator> levelUpAnimator;

    engine::Handle<engine::RichTextUI> batteriesCount;
    engine::Handle<engine::RichTextUI> energyAmount;
    engine::Handle<engine::RichTextUI> countdownUntilNextBattery;
    engine::Handle<engine::GameObject> infinityEnergyMark;
    engine::Gradient energyGradient;
    float lowEnergyThreshold = 0.0f;
    float highEnergyThreshold = 1.0f;

    engine::Handle<engine::RichTextUI> goldAmount;
    engine::Handle<engine::RichTextUI> shieldAmount;
    engine::Handle<engine::RichTextUI> revialAmount;
    engine::Handle<engine::RichTextUI> maxHpText;
    engine::Handle<engine::RichTextUI> revivalHpText;
    engine::Handle<engine::RichTextUI> coinBonusText;
    std::vector<engine::Handle<engine::Button>> plusButtonList;

    std::vector<engine::Handle<engine::GameObject>> medalContainers;
    std::vector<MedalCount> medals;
    engine::Handle<engine::GameObject> medalsContainersContainer;
    engine::Handle<engine::RectTransform> medalsContainersContainerRect;
    engine::Handle<engine::CanvasGroup> medalsContainersCanvasGroup;
    engine::Handle<engine::RectTransform> medalsContainersMovedOutPosition;
    engine::Handle<engine::RectTransform> iconsContainersMovedOutPosition;
    engine::Handle<engine::RectTransform> medalsContainersResultsPosition;
    engine::Handle<engine::RectTransform> medalsContainersInPosition;
    engine::Handle<engine::RectTransform> medalsContainersInNotInMoverPosition;
    engine::Handle<engine::RectTransform> iconsContainersInPosition;
    engine::Handle<engine::GameObject> playerStatusContainer;
    engine::Handle<engine::RectTransform> playerStatusContainerRect;

    engine::Handle<engine::Button> openOptionsButton;
    engine::Handle<OptionsPopupMenu> optionsPopupMenu;
    engine::Handle<engine::GameObject> newOptionsPopupMessageBadge;
    SoundEffectReference outOfHeartsSound;

    ResourceUseAnimation useBatteryResAnimation;
    ResourceUseAnimation useCoinsResAnimation;

    // Flights.
    engine::Handle<engine::Transform> getMedalUIsContainer;
    engine::Handle<engine::RawImage> getMedalUI;
    std::vector<engine::Handle<SetRawImageFromRenderTexture>> getMedalUIsList;
    int getMedalUIStartNum = 0;
    float getMedalAnimationDuration = 1.0f;
    engine::Handle<RewardFlyAnimationIcon> rewardFlyAnimationTemplate;
    engine::Handle<engine::RectTransform> rewardFlyContainer;
    engine::Handle<engine::RectTransform> maxHealthIconPosition;
    engine::Handle<engine::RectTransform> revivalPercentIconPosition;
    engine::Handle<engine::RectTransform> goldBonusIconPosition;
    engine::Handle<engine::RectTransform> getEnergyIconPosition;
    engine::Handle<engine::RectTransform> getRevivalIconPosition;
    engine::Handle<engine::RectTransform> getShieldIconPosition;
    engine::Handle<engine::RectTransform> getGoldIconPosition;
    engine::Handle<engine::RectTransform> getCrystalIconPosition;
    std::vector<engine::Handle<RewardFlyAnimationIcon>> rewardFlyAnimObjList;

    // ---- runtime ----
    float inAmount = 0.0f;
    // -1: the item counters are shown; +1: the medal counts.
    float iconInAmount = 1.0f;
    bool isBarIn = false;
    int tallyMedalsOnScreen = 0;
    bool isInTallyMedals = false;
    LevelUpUnlockManager* unlockManager = nullptr;
    int tempBatteryCount = INT_MIN, tempGoldCount = INT_MIN, tempTotalCrystalCount = INT_MIN;
    float tempLevelTotalAmount = 0.0f;
    int tempShieldItemCount = INT_MIN, tempRevialItemCount = INT_MIN, tempMaxHp = INT_MIN,
        tempRevivalHpPercent = INT_MIN, tempGoldBonus = INT_MIN;
    int lastBatteryCount = INT_MIN, lastGoldCount = INT_MIN, lastTotalCrystalCount = INT_MIN,
        lastShieldItemCount = INT_MIN, lastRevialItemCount = INT_MIN, lastMaxHp = INT_MIN,
        lastRevivalHpPercent = INT_MIN, lastGoldBonus = INT_MIN;
    TimeSpan lastTimeUntilNextBattery = TimeSpan::min();
    int currentRenderingLevel = -1;
    int currentRequiredCrystals = -1;
    int lastActiveStateBeforeOptions = 0;
    int lastActiveStateBeforeMailbox = 0;
    bool needMoveToNextUpgradeButNot = false;
    bool needShowUnlockMenu = false;

    // ---- interfaces ----
    static PlayerLevelBar* Instance();
    // Raised once each time the bar has fully dropped in.
    static engine::Event<>& OnAppeared();
    static int CanLevelUpHash();
    static int LevelUpBadgeOnHash();
    static int LevelUpShineOnHash();

    // The crystal count is at rest: its counter state is missing or done, and the shown total is the target.
    bool CanDisplayLevelUp() const;
    static bool ShouldDisableCrystalCountUpdating();
    static bool ShouldShowLevelUp() { return false; }
    // The battery-use pop plays; the screen transition waits meanwhile.
    bool isStoppingTransition() const { return useBatteryResAnimation.IsPlaying(); }
    // The stored amount, or the one awaited from, less what is held and in flight; never below 0.
    static int GetItemDisplayAmount(UnlockType unlockType);
    void UpdateTempTotalCrystalCount(int newAmount);

    void UseBatteryAnimation(int cost);
    void ClearUseBatteryAnimation() { useBatteryResAnimation.ClearAnimation(); }
    void UseCoinsAnimation(int amount);
    void ClearUseCoinsAnimation() { useCoinsResAnimation.ClearAnimation(); }
    void ShowOutOfHeartsAnimation();

    void OpenLevelUnlockButtonPressed();
    void MoveToCurrentUnlockItem();
    void OpenOptionsMenuButtonPressed();
    void OpenMailboxMenuButtonPressed();
    void UpdateOptionsState();
    void UpdateMailboxState();

    // ---- flights ----
    void GetRewardFlyAnimation(int amount, UnlockType unlockType, engine::Vector3 startPosition,
                               engine::Vector3 startFromPosition, engine::Vector3 startScale, float flyDuration,
                               float delayTime, bool scaleOnStart, std::function<void()> onComplete);
    void GetRewardFlyAnimation(int amount, UnlockType unlockType, engine::Vector3 startPosition, float flyDuration,
                               float delayTime, std::function<void()> onComplete);
    // From a reward card's place, at scale 1 and without delay; a new-track card flies nothing.
    void GetRewardFlyAnimation(int amount, const UnlockItemObject& unlockItemObject, float time);
    void GetCurrencyRewardFlyAnimation(int amount, engine::Vector3 startPosition, UnlockType unlockType, float range,
                                       float delay, bool isScreenSpace);
    void GetManyRewardFlyAnimation(engine::Vector3 startPosition, UnlockType unlockType, int amount, float range,
                                   float delay, bool isScreenSpace);
    void PlayGetMedalAnimation(engine::Vector3 startPosition, int medalType, float delay);
    void PlayMedalsContainerInAnimation();
    void ClearAllRewardAnimation();
    bool IsPlayingRewardFlyAnimation() const;
    void AddMedalUI();

    // The landing rect and pulsing counter text of kinds 1 to 8; false for any other kind.
    bool GetLandingPlace(UnlockType unlockType, engine::RectTransform*& rect, engine::RichTextUI*& text) const;

    static void DescribeFields(engine::FieldList<PlayerLevelBar>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Count { Battery, Gold, Shield, Revival, MaxHp, RevivalHpPercent, GoldBonus };

    void MakeInPositions();
    void BindButtons();
    void RefreshMailBadge();
    void UpdatePosition();
    void UpdateMedalPlacement();
    void UpdateBatteryTimer(bool infinite);
    void UpdateCounts(bool infinite, int displayLevel);
    void UpdateCrystalCount();
    void UpdateLevelBonuses(int displayLevel, float target);
    void UpdateMedals();
    void StartCount(Count count, int target);
    void WriteCount(Count count, int value);
    void HandleBackKey();
    void SetCountdown(const std::string& text);
    void ToggleState(GameState* state, int& remembered);
    void RememberState(GameState* state, int& remembered);
    // Whether the world-menu target of the bar is 1 this frame (step "Update position").
    float BarTarget() const;
    int& ShownValue(Count count);

    engine::EventSubscription stateChangedSubscription;
    engine::EventSubscription mailChangedSubscription;
    std::shared_ptr<engine::Tweener> crystalTween;
    float lastTarget = 0.0f;
    bool barWasIn = false;
};

// Holds a reward's icon while it flies to the top bar.
class RewardFlyAnimationIcon final : public engine::MonoBehaviour {
public:
    engine::Handle<SetRawImageFromRenderTexture> image;
    engine::Handle<engine::GameObject> increaseMark;

    static void DescribeFields(engine::FieldList<RewardFlyAnimationIcon>& f) {
        f.Add("image", &RewardFlyAnimationIcon::image);
        f.Add("increaseMark", &RewardFlyAnimationIcon::increaseMark);
    }
};

inline const engine::RegisterType<PlayerLevelBar, engine::MonoBehaviour> playerLevelBarType{"vurn::PlayerLevelBar"};
inline const engine::RegisterType<RewardFlyAnimationIcon, engine::MonoBehaviour> rewardFlyAnimationIconType{
    "vurn::RewardFlyAnimationIcon"};

} // namespace vurn
