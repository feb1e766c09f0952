#pragma once
// The level-up overlay: a full-screen strip of level numbers that walks
// through each level gained since the level last shown, one step per level
// (the level's reward is claimed, its upgrade items unlock, the strip slides
// on), paced by an animator whose state names are fixed; after the last level
// the strip may be dragged to look back over the levels of the run, and a
// continue closes it. A state behaviour turns the animator's entries into the
// overlay's steps. The tour game reaches it as its `ILevelUpOverlay`.
//
// Levels are 1 to the level table's count; a level authored without unlock
// settings gets no upgrade item, asks for no counter and is passed over when
// the run's landing level is chosen.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"
#include "core/values/Utils.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/game/UnlockType.h"
#include "progression/game/DoraRevi.h"
#include "tour/menu/disc/PassthroughPointerEventsToParent.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class LevelDisplayItem;
class LevelItem;
class UpgradeItem;
class UpgradeItem_Track;

class OverlayMenu final : public engine::MonoBehaviour,
                          public ILevelUpOverlay,
                          public IDragPointerPassthroughReceiver,
                          public IPointerPassthroughReceiver {
public:
    struct PrevFrameTouchDelta {
        float distance = 0.0f;
        float deltaTime = 0.0f;
    };
    struct ActivePointerDrag {
        bool hasStarted = false;
        int pointer = 0;
        std::vector<PrevFrameTouchDelta> deltas;
        float startListPosition = 0.0f;
        engine::Vector2 startPointerPosition;
        float currentVelocity = 0.0f;
    };
    struct State {
        std::vector<engine::Handle<LevelItem>> levelItems;
        std::map<vurn::UnlockType, std::vector<engine::Handle<UpgradeItem>>> upgradeItems;
        std::vector<engine::Handle<LevelDisplayItem>> currentUpgradingLevelDisplayItems;
        std::vector<engine::Handle<LevelDisplayItem>> allLevelDisplayItems;
        int startedAtLevel = 0;
        int displayLevel = 0;
        bool useAnimatedTransitionAmount = false;
        bool didChangePreviewTrack = false;
        bool useUserPosition = false;
        float listPosition = 0.0f;
        float velocity = 0.0f;
        int currentLandingIndex = 0;
        std::optional<ActivePointerDrag> currentDrag;
        bool closeMenuWhenPossible = false;
    };
    struct AnimatorHashes {
        static constexpr int AnimateIn = engine::Animator::StringToHash("AnimateIn");
        static constexpr int WaitForCrystals = engine::Animator::StringToHash("WaitForCrystals");
        static constexpr int AnticipateNextLevel = engine::Animator::StringToHash("AnticipateNextLevel");
        static constexpr int MoveToNextLevel = engine::Animator::StringToHash("MoveToNextLevel");
        static constexpr int AutoAdvance = engine::Animator::StringToHash("AutoAdvance");
        static constexpr int WaitForUpgradeItemConfirmation =
            engine::Animator::StringToHash("WaitForUpgradeItemConfirmation");
        static constexpr int WaitForNextStep = engine::Animator::StringToHash("WaitForNextStep");
        static constexpr int AnimateOut = engine::Animator::StringToHash("AnimateOut");
        static constexpr int Off = engine::Animator::StringToHash("Off");
    };
    struct ParameterHashes {
        static constexpr int LevelUpConfirm = engine::Animator::StringToHash("LevelUpConfirm");
        static constexpr int LevelUpFailed = engine::Animator::StringToHash("LevelUpFailed");
        static constexpr int ShowContinue = engine::Animator::StringToHash("ShowContinue");
    };

    // Set in the scene.
    float distancePerLevel = 300.0f;
    engine::Handle<LevelItem> levelItemTemplate;
    std::vector<engine::Handle<UpgradeItem>> upgradeItemTemplates;
    engine::Handle<engine::RectTransform> levelItemsContainer;
    engine::Handle<engine::RectTransform> upgradeItemsContainer;
    engine::Handle<engine::RectTransform> screenContainer;
    engine::Handle<engine::RectTransform> grabRegion;
    engine::Handle<engine::Animator> animator;
    // Kept of the strip's free velocity per second.
    float friction = 0.05f;
    // Animated.
    float transitionToNextLevel = 0.0f;
    bool blockRewards = false;
    State state;

    // The game scene's overlay; null without one.
    static OverlayMenu* Instance();

    // ---- ILevelUpOverlay ----
    void GameSceneInstantiated() override;
    void DisplayLevelUp() override;
    bool IsDisplayed() const override;
    // Active, and not waiting for the crystal counter.
    bool IsPerformingLevelUp() const override;
    void AnimateOut() override;
    void UpgradeFailure() override;

    // The counters shown while it is up: the kinds of the level the strip is
    // on. It only ever switches the flag on; registered with the scene's counters.
    void ShouldItemAmountBeIn(vurn::UnlockType unlockType, OneWayBool& shouldBeIn) const;
    void ContinuePressed();
    void AllowUserPosition();
    void ResetForNextLevel();
    bool CanDisplayButtonsForLevel(int levelIndex) const;
    void StartUpgradeReward();
    void UpgradeSuccess();
    void UpdateInput(FloatRange listPositionRange);
    void UpdateItems();
    void UpdateAnimatorState();
    void UpdateItemPosition(LevelDisplayItem* item);
    void SetupItem(LevelDisplayItem* item, int levelIndex);
    UpgradeItem* GetOrCreateUpgradeItemInstance(int levelIndex);
    UpgradeItem* GetUpgradeItemInstance(int levelIndex) const;
    engine::Vector2 ConvertPointerToLocalSpace(engine::Vector2 point) const;

    int DisplayLevel() const { return state.displayLevel; }
    bool CanDrag() const { return state.useUserPosition; }
    float ListPosition() const;
    // [1, level count + 1); empty without a level table.
    static IntRange ValidLevelRange();
    bool HasReachedCurrentUserLevel() const;

    // ---- Pointer passthrough ----
    void OnInitializePotentialDragPassthrough(engine::PointerEventData& eventData) override;
    void OnBeginDragPassthrough(engine::PointerEventData& eventData) override;
    void OnDragPassthrough(engine::PointerEventData&) override {}
    void OnEndDragPassthrough(engine::PointerEventData&) override {}
    void PointerDown(engine::PointerEventData&) override {}
    void PointerDragged(engine::PointerEventData&) override {}
    void PointerUp(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<OverlayMenu>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The level's first unlock setting's kind; none for a level without settings or outside the table.
    static std::optional<vurn::UnlockType> FirstUnlockType(int level);
    void PlayState(int stateHash, int layer = -1);
    bool AnimatorIn(int stateHash) const;
    void ReleaseDrag(FloatRange range);
    void CoastListPosition(FloatRange range);
    void PlaceLevelItems(IntRange visible);
    void PlaceUpgradeItems(IntRange upgrade);

    engine::EventSubscription m_stateChanges;
    engine::EventSubscription m_counterRule;
    // Kept between frames so placing the items allocates nothing once warm.
    std::vector<engine::Handle<LevelItem>> m_spares;
};

// Turns the overlay animator's state entries into the overlay's steps.
class OverlayMenuAnimationStateBehaviour final : public engine::StateMachineBehaviour {
public:
    struct AnimatorHashes {
        static constexpr int AnimateIn = engine::Animator::StringToHash("AnimateIn");
        static constexpr int AnticipateNextLevel = engine::Animator::StringToHash("AnticipateNextLevel");
        static constexpr int LevelUpFailure = engine::Animator::StringToHash("LevelUpFailure");
        static constexpr int MoveToNextLevel = engine::Animator::StringToHash("MoveToNextLevel");
        static constexpr int WaitForUpgradeItemConfirmation =
            engine::Animator::StringToHash("WaitForUpgradeItemConfirmation");
        static constexpr int WaitForNextStep = engine::Animator::StringToHash("WaitForNextStep");
        static constexpr int AnimateOut = engine::Animator::StringToHash("AnimateOut");
        static constexpr int ExitState = engine::Animator::StringToHash("ExitState");
    };

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    static void DescribeFields(engine::FieldList<OverlayMenuAnimationStateBehaviour>&) {}
};

namespace detail {
inline const engine::RegisterType<OverlayMenu, engine::MonoBehaviour> overlayMenuRegistration{"vurn::OverlayMenu"};
inline const engine::RegisterType<OverlayMenuAnimationStateBehaviour, engine::StateMachineBehaviour>
    overlayMenuStateBehaviourRegistration{"vurn::OverlayMenuAnimationStateBehaviour"};
} // namespace detail

} // namespace vurn
