// ItemAmountDisplayManager: the row of counters, the per-kind reward counter states and their helpers.
#include "progression/topbar/ItemAmountDisplayManager.h"

#include <algorithm>

#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "progression/topbar/ItemAmountDisplay.h"
#include "progression/topbar/PlayerLevelBar.h"

namespace vurn {

namespace {
// One more than the highest kind, since the loops that create states and counters run from 1 to 8
// and the value also serves as an index.
constexpr int kKindCount = 9;
// An await whose amount never changes is given up this long after its wait time.
constexpr float kGiveUpAwaitSeconds = 0.5f;
// A source not refreshed for this many frames has left the screen.
constexpr int kStaleFrames = 3;
constexpr float kSpreadRange = 250.0f;
constexpr float kRowFriction = 0.8f;

// Strictly less, so two counters with the same entry frame compare as false both ways, which is
// what keeps the sort stable.
bool EnteredEarlier(const ItemAmountDisplay* a, const ItemAmountDisplay* b) {
    return ItemAmountDisplayManager::SortItems(*a, *b) < 0;
}

// Stable, so counters that came in on the same frame keep the order of their kinds; allocates nothing.
void SortByEntry(std::vector<ItemAmountDisplay*>& row) {
    // Insertion sort: with entry frames 5, 9, 5 the third counter moves past the 9 and stops
    // behind the first 5.
    for (std::size_t i = 1; i < row.size(); ++i)
        for (std::size_t j = i; j > 0 && ItemAmountDisplayManager::SortItemAmountDelegate(row[j], row[j - 1]); --j)
            std::swap(row[j], row[j - 1]);
}
} // namespace

bool (*const ItemAmountDisplayManager::SortItemAmountDelegate)(const ItemAmountDisplay*,
                                                               const ItemAmountDisplay*) = EnteredEarlier;

// The states are made here and not in Awake, so they exist even when Awake returns early for want
// of a template or container.
ItemAmountDisplayManager::ItemAmountDisplayManager() {
    rewardSources.resize(kKindCount);
    for (int kind = 1; kind < kKindCount; ++kind)
        rewardSources[static_cast<std::size_t>(kind)] =
            std::make_unique<RewardStateForUnlockType>(static_cast<UnlockType>(kind));
}

ItemAmountDisplayManager::~ItemAmountDisplayManager() = default;

void ItemAmountDisplayManager::DescribeFields(engine::FieldList<ItemAmountDisplayManager>& f) {
    f.Add("itemAmountsContainer", &ItemAmountDisplayManager::itemAmountsContainer);
    f.Add("itemAmountDisplayTemplate", &ItemAmountDisplayManager::itemAmountDisplayTemplate);
    f.Add("offscreenHeight", &ItemAmountDisplayManager::offscreenHeight);
}

void ItemAmountDisplayManager::Awake() {
    itemAmountDisplays.clear();
    const ItemAmountDisplay* original = itemAmountDisplayTemplate.Get();
    // A scene without a template or container has no counters; the states count all the same.
    if (!original || !itemAmountsContainer) return;
    for (int kind = 1; kind < kKindCount; ++kind) {
        ItemAmountDisplay* display = engine::Instantiate(original, itemAmountsContainer.Get());
        // A failed copy is left out, so a position in the list does not give the kind;
        // GetItemAmountDisplay therefore searches by kind.
        if (!display) continue;
        display->SetUnlockType(static_cast<UnlockType>(kind));
        itemAmountDisplays.emplace_back(display);
    }
}

// Runs in three passes: ease each counter and collect the visible ones, give those asked for a
// target position, then move everything visible towards its target. The targets depend on the
// sorted row, so the passes cannot be merged.
void ItemAmountDisplayManager::Update() {
    auto visible = ListPool<ItemAmountDisplay*>::GetBorrowBlock();
    std::vector<ItemAmountDisplay*>& row = *visible.list;
    for (const engine::Handle<ItemAmountDisplay>& handle : itemAmountDisplays) {
        ItemAmountDisplay* display = handle.Get();
        if (!display) continue;
        OneWayBool shouldBeIn;
        if (display->forceIn)
            shouldBeIn.Set();
        else
            ShouldItemAmountBeIn.Raise(display->UnlockType(), shouldBeIn);
        // Called for hidden counters as well, since this is where one starts to come in. InAmount
        // is read only afterwards, so a counter joins the row on the frame it enters.
        display->UpdateInState(shouldBeIn);
        if (display->InAmount > 0.0f) {
            row.push_back(display);
            if (engine::CanvasGroup* group = display->canvasGroup.Get()) group->SetAlpha(display->InAmount);
        }
    }
    SortByEntry(row);

    // Counters on their way out add no width, so the others close the gap while they fade. Widths
    // of 60 and 100 give 160: the first target is -80 and the second -20.
    float width = 0.0f;
    for (const ItemAmountDisplay* display : row)
        if (display->ShouldBeIn) width += display->PreferredWidth();
    // Those asked for stand centred on the container; one that leaves keeps its place.
    float x = -0.5f * width;
    for (ItemAmountDisplay* display : row)
        if (display->ShouldBeIn) {
            display->DesiredXPosition = x;
            x += display->PreferredWidth();
        }

    const int frame = Time::frameCount();
    for (ItemAmountDisplay* display : row) {
        // A counter that has just come in starts at its target and drops straight down, instead of
        // sliding sideways from where it last stood.
        if (display->LastEnteredOnFrame == frame) display->CurrentXPosition = display->DesiredXPosition;
        display->CurrentXPosition = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(
            display->CurrentXPosition, display->DesiredXPosition, kRowFriction, Time::unscaledDeltaTime());
        // The height follows InAmount: at 0.25 with an offscreenHeight of 200 the counter is 150
        // above the row, and at 1 it is in it.
        if (engine::RectTransform* rect = display->rectTransform.Get())
            rect->SetAnchoredPosition(
                engine::Vector2(display->CurrentXPosition, (1.0f - display->InAmount) * offscreenHeight));
    }
}

ItemAmountDisplay* ItemAmountDisplayManager::GetItemAmountDisplay(UnlockType type) const {
    if (type == UnlockType::NEW_TRACK) return nullptr;
    for (const engine::Handle<ItemAmountDisplay>& handle : itemAmountDisplays)
        if (ItemAmountDisplay* display = handle.Get(); display && display->UnlockType() == type) return display;
    return nullptr;
}

// Negative when a came in first: frames 120 and 150 give -30.
int ItemAmountDisplayManager::SortItems(const ItemAmountDisplay& a, const ItemAmountDisplay& b) {
    return a.LastEnteredOnFrame - b.LastEnteredOnFrame;
}

ItemAmountDisplayManager* ItemAmountDisplayManager::Instance() {
    DoraRevi* game = DoraRevi::Instance();
    return game ? game->itemAmountDisplayManager.Get() : nullptr;
}

// The value is range-checked before it is used as an index. Callers must expect null even within
// the range, because entry 0 is empty.
ItemAmountDisplayManager::RewardStateForUnlockType* ItemAmountDisplayManager::GetRewardState(UnlockType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(rewardSources.size())) return nullptr;
    return rewardSources[static_cast<std::size_t>(index)].get();
}

void ItemAmountDisplayManager::AwaitItemAmountChangesForLevel(int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return;
    // If a level lists the same kind twice, the second AwaitChange does nothing, as the first
    // already set the awaited amount.
    for (const UnlockSetting& setting : table->GetUnlockSettingsByLevel(level).settings)
        if (RewardStateForUnlockType* state = GetRewardState(setting.unlockType)) state->AwaitChange(0.5f);
}

void ItemAmountDisplayManager::BlockAllRewards(float delay) {
    // Kind 0 has no state, so its call returns false without effect. The result is dropped because
    // a missing state is no error here.
    for (int kind = 0; kind < kKindCount; ++kind)
        static_cast<void>(ItemAmountDisplayManagerExtensions::BlockRewards(static_cast<UnlockType>(kind), delay));
}

// A state that is merely blocked counts as unfinished too, since its wait time has to pass as
// well.
bool ItemAmountDisplayManager::HasFinishedCountingAllRewards() const {
    for (const auto& state : rewardSources)
        if (state && !state->HasFinishedCounting()) return false;
    return true;
}

float ItemAmountDisplayManager::LastWasCountingAtUnscaledTime() {
    UpdateLastWasCounting();
    return _lastWasCountingAtUnscaledTime;
}

void ItemAmountDisplayManager::UpdateLastWasCounting() {
    const float now = Time::unscaledTime();
    // Once the time is stamped for this frame, further calls skip the scan. When all states have
    // finished, the stamp stays at the last time one was still counting.
    if (now > _lastWasCountingAtUnscaledTime && !HasFinishedCountingAllRewards())
        _lastWasCountingAtUnscaledTime = now;
}

// Sources register in their Update, so by now the states see this frame's entries. The time stamp
// comes last and reflects the states after their step.
void ItemAmountDisplayManager::LateUpdate() {
    for (const auto& state : rewardSources)
        if (state) state->UpdateIfNeeded();
    UpdateLastWasCounting();
}

// ---- the counter state ----

bool ItemAmountDisplayManager::RewardStateForUnlockType::HasFinishedCounting() const {
    return holdingAmount == 0 && awaitChangeFromValue == -1 && flyAnimationHoldingAmount == 0 &&
           Time::unscaledTime() > waitUntilTimeForChange;
}

void ItemAmountDisplayManager::RewardStateForUnlockType::AwaitChange(float delay) {
    // The first starting amount is kept. If 10 is awaited and the store already shows 15, starting
    // again from 15 would lose the gain of 5. The wait time is not extended either.
    if (awaitChangeFromValue != -1) return;
    TourData* store = TourData::Instance;
    awaitChangeFromValue = store ? store->GetCurrentItemAmount(unlockType) : 0;
    // Taking the maximum means a short delay cannot cut a longer block that is already running.
    waitUntilTimeForChange = std::max(waitUntilTimeForChange, Time::unscaledTime() + delay);
}

// Turns a change in the store into a held amount, drops stale sources, chooses which sources
// release, and sends the held amount off as flying icons. Each stage may return early and leave
// the rest to a later frame.
void ItemAmountDisplayManager::RewardStateForUnlockType::UpdateIfNeeded() {
    const int frame = Time::frameCount();
    if (updatedForFrame == frame) return;
    updatedForFrame = frame;
    // Nothing awaited, held or shown: the common frame, nothing to release.
    if (awaitChangeFromValue == -1 && holdingAmount < 1 && activeStates.empty()) {
        releaseTo.clear();
        return;
    }
    const float now = Time::unscaledTime();

    if (awaitChangeFromValue != -1) {
        TourData* store = TourData::Instance;
        // Without a store the current amount equals the awaited one, so no change is seen.
        const int current = store ? store->GetCurrentItemAmount(unlockType) : awaitChangeFromValue;
        if (current != awaitChangeFromValue && now > waitUntilTimeForChange) {
            // From 10 to 25 adds 15 to what is held. A drop adds 0 but still ends the awaiting. A
            // change made during the wait time is not lost, because the comparison is repeated
            // every frame.
            holdingAmount += std::max(current - awaitChangeFromValue, 0);
            awaitChangeFromValue = -1;
        }
    }

    // From the last entry to the first; what is released keeps copies of its entries.
    releaseTo.clear();
    // Starts far below the values entries reach, so a source with a negative priority can still be
    // chosen.
    int best = -1073741824;
    bool hasBest = false;
    RewardItemSource::ActiveState bestEntry;
    int holders = 0;
    // Walking backwards lets erase remove an entry without shifting those still to be visited. The
    // reference to the entry is invalid after the erase, hence the immediate continue.
    for (int i = static_cast<int>(activeStates.size()) - 1; i >= 0; --i) {
        const RewardItemSource::ActiveState& entry = activeStates[static_cast<std::size_t>(i)];
        // At frame 100 an entry last seen at 98 stays and one from 97 is dropped.
        if (!entry.source || frame - entry.frame >= kStaleFrames) {
            activeStates.erase(activeStates.begin() + i);
            continue;
        }
        // A source that holds on is only counted: it neither releases nor can become the best
        // entry.
        if (entry.holdOntoReward()) {
            ++holders;
            continue;
        }
        if (entry.holdingAmount > 0) releaseTo.push_back(entry);
        // Strictly greater, so on equal values the entry later in the list wins, as it is visited
        // first.
        if (entry.value() > best) {
            best = entry.value();
            bestEntry = entry;
            hasBest = true;
        }
    }

    // With a wait time of 10.0 the awaiting ends after 10.5 if the amount has not changed. A
    // source that holds on keeps it alive.
    if (holders == 0 && awaitChangeFromValue != -1 && now > waitUntilTimeForChange + kGiveUpAwaitSeconds)
        awaitChangeFromValue = -1;
    if (holdingAmount < 1 || !(now > waitUntilTimeForChange)) return;
    // While some source holds on, the amount goes out only if another has declared a share of its
    // own. With no holder and no declared share, the best source on screen takes it all.
    if (holders > 0) {
        if (releaseTo.empty()) return;
    } else if (releaseTo.empty() && hasBest) {
        releaseTo.push_back(bestEntry);
    }

    if (!releaseTo.empty()) {
        for (std::size_t i = 0; i < releaseTo.size(); ++i) {
            int amount = releaseTo[i].holdingAmount;
            // The last entry also takes what is left. With 10 held and shares of 3 and 2, the
            // first sends 3 and the last sends 7, because SpawnRewards has already lowered
            // holdingAmount.
            if (i + 1 == releaseTo.size()) amount = std::max(amount, holdingAmount);
            if (amount > 0) SpawnRewards(releaseTo[i], amount);
        }
        if (holdingAmount > 0) return;
    } else {
        // No source on screen: it all flies from the centre.
        SpawnFlyAnimation(RewardItemSource::ScreenCentre(), holdingAmount);
    }
    for (RewardItemSource::ActiveState& entry : releaseTo) ReleaseHolding(entry);
    holdingAmount = 0;
}

void ItemAmountDisplayManager::RewardStateForUnlockType::ReleaseHolding(RewardItemSource::ActiveState& entry) {
    // Clears the amount on the live source only; the copy in the entry keeps its number. A source
    // that is gone is skipped.
    if (RewardItemSource* source = entry.source.Get()) source->ReleaseHolding();
}

void ItemAmountDisplayManager::RewardStateForUnlockType::SpawnRewards(RewardItemSource::ActiveState& entry,
                                                                      int amount) {
    // Subtracted before the icons start, so the amount moves from held to in flight and the next
    // entry sees the remainder.
    holdingAmount -= amount;
    ReleaseHolding(entry);
    SpawnFlyAnimation(entry.screenPosition, amount);
}

void ItemAmountDisplayManager::RewardStateForUnlockType::SpawnFlyAnimation(engine::Vector2 screenPosition,
                                                                           int amount) {
    // Without a bar no icons fly, yet the callers let go of the amount all the same, so counting
    // can still finish.
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance())
        bar->GetManyRewardFlyAnimation(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f), unlockType, amount,
                                       kSpreadRange, 0.0f, true);
}

// ---- helpers ----

bool ItemAmountDisplayManagerExtensions::TryGetRewardState(UnlockType type,
                                                           ItemAmountDisplayManager::RewardStateForUnlockType*& state) {
    ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
    // The output is written on failure too, so a caller never keeps an old pointer.
    state = manager ? manager->GetRewardState(type) : nullptr;
    return state != nullptr;
}

bool ItemAmountDisplayManagerExtensions::TryGetItemAmountDisplay(UnlockType type, ItemAmountDisplay*& display) {
    ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
    display = manager ? manager->GetItemAmountDisplay(type) : nullptr;
    return display != nullptr;
}

bool ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType type, float delay) {
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    if (!TryGetRewardState(type, state)) return false;
    // Only ever moves the time later: at 10.0 a delay of 0.5 leaves a wait until 12.0 as it is.
    state->waitUntilTimeForChange = std::max(state->waitUntilTimeForChange, Time::unscaledTime() + delay);
    return true;
}

bool ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType type, int amount) {
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    if (!TryGetRewardState(type, state)) return false;
    // The awaiting has to end here, or the same gain would count twice: once as this amount and
    // again when the store's change is noticed. The wait time is untouched, so an earlier block
    // still delays the release.
    state->awaitChangeFromValue = -1;
    state->holdingAmount += amount;
    return true;
}

} // namespace vurn
