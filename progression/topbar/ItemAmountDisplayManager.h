#pragma once
// The top bar's reward counting: one counter state per reward kind 1 to 8,
// owned by the scene's manager, that holds a received amount back, releases it
// into icons that fly from where the reward was shown (the reward sources on
// screen) and counts it in as they land; the sources themselves; and the
// helpers menus use, which do nothing without a manager or a state.
//
// The counters themselves (`ItemAmountDisplay`, one per kind) stand in a row
// centred on their container: a counter shows while some rule asks for it (or
// it is forced in), and the one that came in first stands left.
//
// Every step runs on the main thread on unscaled time, so counting goes on
// while the game is paused.

#include <functional>
#include <memory>
#include <vector>

#include "core/values/Utils.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "framework/game/UnlockType.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class ItemAmountDisplay;

class ItemAmountDisplayManager final : public engine::MonoBehaviour {
public:
    class RewardStateForUnlockType;

    // A rule may switch the flag on, never off: a counter shows when any rule asks for it.
    using ShouldItemAmountBeInDelegate = std::function<void(UnlockType, OneWayBool&)>;

    ItemAmountDisplayManager();
    ~ItemAmountDisplayManager() override;

    // Set in the scene.
    engine::Handle<engine::RectTransform> itemAmountsContainer;
    engine::Handle<ItemAmountDisplay> itemAmountDisplayTemplate;
    // Kinds 1 to 8, in the order they were made.
    std::vector<engine::Handle<ItemAmountDisplay>> itemAmountDisplays;
    engine::Event<UnlockType, OneWayBool&> ShouldItemAmountBeIn;
    // How far above its row a hidden counter sits.
    float offscreenHeight = 200.0f;
    // One state per kind, indexed by the kind's value; index 0 holds none.
    std::vector<std::unique_ptr<RewardStateForUnlockType>> rewardSources;
    float _lastWasCountingAtUnscaledTime = -100.0f;

    // The manager of the current tour game (`DoraRevi`); null without one.
    static ItemAmountDisplayManager* Instance();

    // Null outside the list or for an empty entry.
    RewardStateForUnlockType* GetRewardState(UnlockType type) const;
    // The first counter of the kind; null for none (and for `NEW_TRACK`).
    ItemAmountDisplay* GetItemAmountDisplay(UnlockType type) const;
    // The states of the level's reward kinds await a change, 0.5 s at least.
    void AwaitItemAmountChangesForLevel(int level);
    // Every kind's state holds its amount for at least `delay` more seconds.
    static void BlockAllRewards(float delay);
    bool HasFinishedCountingAllRewards() const;
    // Refreshed first, then read.
    float LastWasCountingAtUnscaledTime();
    // The earlier comer first.
    static int SortItems(const ItemAmountDisplay& a, const ItemAmountDisplay& b);
    static bool (*const SortItemAmountDelegate)(const ItemAmountDisplay*, const ItemAmountDisplay*);

    static void DescribeFields(engine::FieldList<ItemAmountDisplayManager>& f);

protected:
    // Makes a counter of each kind under the container.
    void Awake() override;
    // Lays out the row.
    void Update() override;
    // Steps every state once after the frame's updates.
    void LateUpdate() override;

private:
    void UpdateLastWasCounting();
};

class RewardItemSource final : public engine::MonoBehaviour {
public:
    // One source as a counter state last saw it.
    struct ActiveState {
        // Never set by the code.
        engine::Handle<RewardItemSource> activeState;
        engine::Vector2 screenPosition;
        int frame = 0;
        engine::Handle<RewardItemSource> source;
        int holdingAmount = 0;

        // The source's priority; -1000 without a live source.
        int priority() const;
        bool holdOntoReward() const;
        int value() const { return frame + priority(); }
    };

    int HoldingAmount = 0;
    engine::Handle<engine::RectTransform> rectTrans;
    int priority = 0;
    UnlockType unlockType = UnlockType::NEW_TRACK;
    bool holdOntoReward = false;
    // The state it last registered with; null when none.
    ItemAmountDisplayManager::RewardStateForUnlockType* currentRewardStateForUnlockType = nullptr;

    void HoldOntoAmount(int amount) { HoldingAmount = amount; }
    void ReleaseHolding() { HoldingAmount = 0; }
    // The centre of its rect in screen space; the screen centre without one.
    engine::Vector2 screenPosition() const;
    // (width, height) / 2 of the screen.
    static engine::Vector2 ScreenCentre();
    // Registers with its kind's counter state; runs when enabled and every frame.
    void UpdateState();

    static void DescribeFields(engine::FieldList<RewardItemSource>& f);

protected:
    void OnEnable() override { UpdateState(); }
    void Update() override { UpdateState(); }
    void OnDestroy() override;
};

class ItemAmountDisplayManager::RewardStateForUnlockType {
public:
    explicit RewardStateForUnlockType(UnlockType type) : unlockType(type) {}

    UnlockType unlockType;
    // Received and not yet released to fly.
    int holdingAmount = 0;
    // In icons that have not landed; the top bar adds and removes each icon's share.
    int flyAnimationHoldingAmount = 0;
    // -1 forces the next update.
    int updatedForFrame = -1;
    // The amount a change is awaited from; -1 when none is awaited.
    int awaitChangeFromValue = -1;
    // Unscaled time before which nothing is released.
    float waitUntilTimeForChange = -10.0f;
    std::vector<RewardItemSource::ActiveState> activeStates;

    // Nothing held, awaited or in flight, and the wait time has passed.
    bool HasFinishedCounting() const;
    void SetRequiresUpdate() { updatedForFrame = -1; }
    // Only when nothing is awaited yet.
    void AwaitChange(float delay);
    // Once a frame; a second call in the same frame does nothing.
    void UpdateIfNeeded();
    void ReleaseHolding(RewardItemSource::ActiveState& entry);
    void SpawnRewards(RewardItemSource::ActiveState& entry, int amount);
    void SpawnFlyAnimation(engine::Vector2 screenPosition, int amount);

private:
    // Kept between frames so that a frame's scan allocates nothing.
    std::vector<RewardItemSource::ActiveState> releaseTo;
};

// Helpers for menus and the server facade; each does nothing and answers false
// without a manager or a state of that kind.
class ItemAmountDisplayManagerExtensions {
public:
    static bool TryGetRewardState(UnlockType type, ItemAmountDisplayManager::RewardStateForUnlockType*& state);
    static bool TryGetItemAmountDisplay(UnlockType type, ItemAmountDisplay*& display);
    // The state's wait time becomes at least now + delay (unscaled).
    static bool BlockRewards(UnlockType type, float delay);
    // Ends the awaiting and holds the amount back until it has flown in.
    static bool RewardReceived(UnlockType type, int amount);
};

inline const engine::RegisterType<ItemAmountDisplayManager, engine::MonoBehaviour> itemAmountDisplayManagerType{
    "vurn::ItemAmountDisplayManager"};
inline const engine::RegisterType<RewardItemSource, engine::MonoBehaviour> rewardItemSourceType{
    "vurn::RewardItemSource"};

} // namespace vurn
