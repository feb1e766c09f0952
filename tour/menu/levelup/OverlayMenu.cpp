// OverlayMenu: the level-up overlay's set-up, level steps, animator and state behaviour.
#include "tour/menu/levelup/OverlayMenu.h"

#include <algorithm>
#include <cmath>

#include "chart/metadata/MetadataHandle.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameState.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "progression/game/PreviewTrack.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "tour/menu/levelup/LevelDisplayItem.h"
#include "tour/menu/levelup/UpgradeItem.h"
#include "engine/render/ShaderProperties.h"
#include "ui/disc/CDObject.h"

namespace vurn {

namespace {

// Takes the overlay through a level-up. DisplayLevelUp resets the run and starts the animator;
// entering "AnticipateNextLevel" makes the state behaviour reset, claim and unlock one level;
// UpdateAnimatorState then waits for the items and counters before it advances or shows the
// continue. The tour's DisplayLevel moves on at the start of a step, while the copy in `state`
// stays behind until the next ResetForNextLevel, which leaves the strip a distance to slide.
// CurrentOverlay holds the overlay that woke last.
engine::Handle<OverlayMenu>& CurrentOverlay() {
    static engine::Handle<OverlayMenu> current;
    return current;
}

// Without a top bar nothing is counting in, so nothing holds the overlay back.
bool TopBarCanDisplayLevelUp() {
    const PlayerLevelBar* bar = PlayerLevelBar::Instance();
    return !bar || bar->CanDisplayLevelUp();
}

int TourValue(PlayerValuePtr TourData::*value) {
    TourData* tour = TourData::Instance;
    return tour ? PlayerValueHelper::GetValue((tour->*value).get(), 0) : 0;
}

bool LevelUpPending() {
    TourData* tour = TourData::Instance;
    return tour && tour->HasLevelUpToDisplay();
}

// Triggers have no default, so they are cleared; the other kinds return to theirs. Used at both
// ends of a run, so a trigger left unconsumed does not carry over into the next one.
void ResetAnimatorParameters(engine::Animator& animator) {
    using Type = engine::AnimatorControllerParameterType;
    for (int i = 0; i < animator.parameterCount(); ++i) {
        const engine::AnimatorControllerParameter* p = animator.GetParameter(i);
        if (!p) continue;
        switch (p->type) {
            case Type::Trigger: animator.ResetTrigger(p->nameHash); break;
            case Type::Bool: animator.SetBool(p->nameHash, p->defaultBool); break;
            case Type::Float: animator.SetFloat(p->nameHash, p->defaultFloat); break;
            case Type::Int: animator.SetInteger(p->nameHash, p->defaultInt); break;
        }
    }
}

} // namespace

OverlayMenu* OverlayMenu::Instance() { return CurrentOverlay().Get(); }

void OverlayMenu::DescribeFields(engine::FieldList<OverlayMenu>& f) {
    f.Add("distancePerLevel", &OverlayMenu::distancePerLevel);
    f.Add("levelItemTemplate", &OverlayMenu::levelItemTemplate);
    f.Add("upgradeItemTemplates", &OverlayMenu::upgradeItemTemplates);
    f.Add("levelItemsContainer", &OverlayMenu::levelItemsContainer);
    f.Add("upgradeItemsContainer", &OverlayMenu::upgradeItemsContainer);
    f.Add("screenContainer", &OverlayMenu::screenContainer);
    f.Add("grabRegion", &OverlayMenu::grabRegion);
    f.Add("animator", &OverlayMenu::animator);
    f.Add("friction", &OverlayMenu::friction);
    f.Add("transitionToNextLevel", &OverlayMenu::transitionToNextLevel);
    f.Add("blockRewards", &OverlayMenu::blockRewards);
}

// ---- Set-up ----

void OverlayMenu::Awake() {
    CurrentOverlay() = this;
    // An unset region falls back to the overlay's own rect. The region's object gets both
    // forwarders unless it has them, so pointer events there reach this overlay.
    if (!grabRegion) grabRegion = dynamic_cast<engine::RectTransform*>(transform());
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::RectTransform* region = grabRegion.Get()) {
        engine::GameObject* object = region->gameObject();
        auto* drags = object->GetComponent<PassthroughPointerEventsToParent>();
        if (!drags) drags = object->AddComponent<PassthroughPointerEventsToParent>();
        drags->reciever = this;
        auto* downs = object->GetComponent<PassthroughPointerDown>();
        if (!downs) downs = object->AddComponent<PassthroughPointerDown>();
        downs->reciever = this;
    }
    // The tour game shows the overlay of its own scene.
    if (DoraRevi* game = GetComponentInParent<DoraRevi>(true)) game->levelUpOverlayMenu = this;
}

void OverlayMenu::OnDestroy() {
    // Each reference is cleared only while it still points here, so an overlay that has since
    // taken the place keeps it. The game is looked up both ways because Awake registers with the
    // parent game, which need not be DoraRevi::Instance.
    if (CurrentOverlay().Get() == this) CurrentOverlay() = nullptr;
    if (DoraRevi* game = DoraRevi::Instance(); game && game->levelUpOverlayMenu == this)
        game->levelUpOverlayMenu = nullptr;
    if (DoraRevi* game = GetComponentInParent<DoraRevi>(true); game && game->levelUpOverlayMenu == this)
        game->levelUpOverlayMenu = nullptr;
    if (engine::RectTransform* region = grabRegion.Get()) {
        if (auto* drags = region->gameObject()->GetComponent<PassthroughPointerEventsToParent>();
            drags && drags->reciever == this)
            drags->reciever = nullptr;
        if (auto* downs = region->gameObject()->GetComponent<PassthroughPointerDown>(); downs && downs->reciever == this)
            downs->reciever = nullptr;
    }
}

void OverlayMenu::GameSceneInstantiated() {
    gameObject()->SetActive(false);
    engine::Handle<OverlayMenu> self(this);
    // Only raises a flag: Update acts on it once the strip is the user's, so a state change in the
    // middle of a run does not cut the run short.
    m_stateChanges = GameState::OnAnyStateChanged().SubscribeScoped([self](GameState*) {
        if (OverlayMenu* overlay = self.Get(); overlay && overlay->isActiveAndEnabled())
            overlay->state.closeMenuWhenPossible = true;
    });
    m_counterRule.Reset();
    if (ItemAmountDisplayManager* counters = ItemAmountDisplayManager::Instance())
        m_counterRule = counters->ShouldItemAmountBeIn.SubscribeScoped([self](UnlockType type, OneWayBool& in) {
            if (const OverlayMenu* overlay = self.Get()) overlay->ShouldItemAmountBeIn(type, in);
        });
}

void OverlayMenu::OnDisable() {
    if (state.didChangePreviewTrack) PreviewTrack::Handle(std::shared_ptr<MetadataHandle>());
}

bool OverlayMenu::IsDisplayed() const { return gameObject()->activeInHierarchy(); }

bool OverlayMenu::IsPerformingLevelUp() const {
    return gameObject()->activeInHierarchy() && !AnimatorIn(AnimatorHashes::WaitForCrystals);
}

// ---- Derived values ----

float OverlayMenu::ListPosition() const {
    // While looking back, the strip's place is its own value. In a run it is the shown level plus
    // the animated transition, which counts only after UpgradeSuccess: level 4 with a transition
    // of 0.25 gives 4.25, but 4 before that.
    if (state.useUserPosition) return state.listPosition;
    return static_cast<float>(state.displayLevel) + (state.useAnimatedTransitionAmount ? transitionToNextLevel : 0.0f);
}

IntRange OverlayMenu::ValidLevelRange() {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    return table ? IntRange(1, table->GetFinalLevel() + 1) : IntRange(0, 0);
}

bool OverlayMenu::HasReachedCurrentUserLevel() const {
    if (state.useUserPosition) return true;
    // The 0.05 counts the strip as arrived just short of the level: for level 7, from 6.95 on.
    return static_cast<float>(TourValue(&TourData::Level)) - 0.05f <= ListPosition();
}

std::optional<UnlockType> OverlayMenu::FirstUnlockType(int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return std::nullopt;
    const LevelUnlockSettings& settings = table->GetUnlockSettingsByLevel(level);
    // A level authored without settings has no first one to read.
    if (settings.level < 0 || settings.settings.empty()) return std::nullopt;
    return settings.settings.front().unlockType;
}

bool OverlayMenu::AnimatorIn(int stateHash) const {
    const engine::Animator* animating = animator.Get();
    return animating && animating->GetCurrentAnimatorStateInfo(0).shortNameHash == stateHash;
}

void OverlayMenu::PlayState(int stateHash, int layer) {
    if (engine::Animator* animating = animator.Get()) animating->Play(stateHash, layer);
}

// ---- Starting and the level steps ----

void OverlayMenu::DisplayLevelUp() {
    state.velocity = 0.0f;
    state.didChangePreviewTrack = state.useUserPosition = state.closeMenuWhenPossible = false;
    state.currentDrag.reset();
    // Levels above this one belong to the run. It must be set before ResetForNextLevel, whose
    // UpdateItems places upgrade items from startedAtLevel + 1 on.
    state.startedAtLevel = TourValue(&TourData::DisplayLevel);
    engine::Animator* animating = animator.Get();
    if (animating) {
        animating->SetBool(ParameterHashes::ShowContinue, false);
        if (animating->layerCount() > 1) animating->Play(AnimatorHashes::Off, 1);
    }
    ResetForNextLevel();
    // An item already standing on its level is not set up again by the placing, so its locked or
    // unlocked state is refreshed here for the new display level.
    for (const engine::Handle<LevelDisplayItem>& item : state.allLevelDisplayItems)
        if (LevelDisplayItem* shown = item.Get(); shown && shown->UsedThisFrame()) shown->ResetState();
    if (animating) ResetAnimatorParameters(*animating);
    gameObject()->SetActive(true);
    // While the top bar still holds the overlay back it waits in "WaitForCrystals";
    // UpdateAnimatorState plays "AnimateIn" once the bar allows it.
    PlayState(TopBarCanDisplayLevelUp() ? AnimatorHashes::AnimateIn : AnimatorHashes::WaitForCrystals, 0);
}

// Rests the strip on the level last shown; UpdateItems comes last because it reads the values set
// before it. After a full slide from 4 to 5 the position goes from 4 + 1 to 5 + 0, so nothing
// jumps.
void OverlayMenu::ResetForNextLevel() {
    transitionToNextLevel = 0.0f;
    state.displayLevel = TourValue(&TourData::DisplayLevel);
    state.useAnimatedTransitionAmount = false;
    UpdateItems();
}

// Claims the level after the shown one, so displayLevel must be fresh from ResetForNextLevel. The
// counters are told to await that level before the reward is claimed, so they are already waiting
// when it arrives.
void OverlayMenu::StartUpgradeReward() {
    const int level = state.displayLevel + 1;
    ItemAmountDisplayManager::BlockAllRewards(0.5f);
    if (ItemAmountDisplayManager* counters = ItemAmountDisplayManager::Instance())
        counters->AwaitItemAmountChangesForLevel(level);
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ReceiveLevelReward(level,
                                                                          IQelmoGMVurn::ReceiveReason::LevelUpBaseReward);
}

// Raises only the tour's level: with 4 shown, the tour says 5 while state.displayLevel stays 4 for
// the slide. The items unlocked are those UpdateItems last listed for displayLevel + 1.
void OverlayMenu::UpgradeSuccess() {
    if (TourData* tour = TourData::Instance)
        PlayerValueHelper::SetValue(tour->DisplayLevel.get(), TourValue(&TourData::DisplayLevel) + 1);
    if (engine::Animator* animating = animator.Get()) animating->SetTrigger(ParameterHashes::LevelUpConfirm);
    for (const engine::Handle<LevelDisplayItem>& item : state.currentUpgradingLevelDisplayItems) {
        LevelDisplayItem* unlocking = item.Get();
        if (!unlocking) continue;
        unlocking->BecomeUnlocked();
        if (auto* track = dynamic_cast<UpgradeItem_Track*>(unlocking)) {
            PreviewTrack::Handle(track->state.metadataHandle);
            state.didChangePreviewTrack = true;
        }
    }
    state.useAnimatedTransitionAmount = true;
}

void OverlayMenu::UpgradeFailure() {
    if (engine::Animator* animating = animator.Get()) animating->SetTrigger(ParameterHashes::LevelUpFailed);
}

void OverlayMenu::UpdateAnimatorState() {
    engine::Animator* animating = animator.Get();
    if (!animating) return;
    if (AnimatorIn(AnimatorHashes::WaitForCrystals) && TopBarCanDisplayLevelUp()) PlayState(AnimatorHashes::AnimateIn, 0);
    if (blockRewards) ItemAmountDisplayManager::BlockAllRewards(0.01f);
    if (!AnimatorIn(AnimatorHashes::WaitForUpgradeItemConfirmation)) return;
    // One item still unlocking holds up the whole step; a handle whose item is gone does not.
    for (const engine::Handle<LevelDisplayItem>& item : state.currentUpgradingLevelDisplayItems)
        if (const LevelDisplayItem* waiting = item.Get(); waiting && !waiting->IsDoneWaitingForUpgrade()) return;
    if (ItemAmountDisplayManager* counters = ItemAmountDisplayManager::Instance();
        counters && Time::unscaledTime() - counters->LastWasCountingAtUnscaledTime() < 0.25f)
        return;
    if (LevelUpPending()) {
        // A single item that refuses to auto-advance turns the automatic step into a continue.
        // With no items listed the step stays automatic.
        bool automatic = true;
        for (const engine::Handle<LevelDisplayItem>& item : state.currentUpgradingLevelDisplayItems)
            if (const LevelDisplayItem* waiting = item.Get(); waiting && !waiting->CanAutoAdvance()) automatic = false;
        if (automatic) {
            PlayState(AnimatorHashes::AutoAdvance, 0);
            return;
        }
    } else {
        AllowUserPosition();
    }
    // Must be set in the same pass that hands the strip over: AllowUserPosition relists the items
    // for the next level, and one resting in "Locked" makes the wait above return early on later
    // frames.
    animating->SetBool(ParameterHashes::ShowContinue, true);
}

void OverlayMenu::ContinuePressed() {
    engine::Animator* animating = animator.Get();
    if (!animating || !animating->GetBool(ParameterHashes::ShowContinue)) return;
    if (!LevelUpPending()) {
        AnimateOut();
        return;
    }
    // Lowered before the next step starts, so a second press is ignored until UpdateAnimatorState
    // raises it again.
    animating->SetBool(ParameterHashes::ShowContinue, false);
    PlayState(AnimatorHashes::AnticipateNextLevel, 0);
}

// Playing the state does not hide the overlay itself; the object is switched off when the
// behaviour below enters "ExitState".
void OverlayMenu::AnimateOut() {
    if (isActiveAndEnabled()) PlayState(AnimatorHashes::AnimateOut, 0);
}

void OverlayMenu::ShouldItemAmountBeIn(UnlockType unlockType, OneWayBool& shouldBeIn) const {
    if (!isActiveAndEnabled() && !AnimatorIn(AnimatorHashes::WaitForCrystals)) return;
    // Halves round to the even level, so 4.5 gives 4. In a run, the starting level and those below
    // it ask for nothing; while looking back, only the level the strip will land on does, so
    // levels passed in a fling leave the counters alone.
    const int level = static_cast<int>(std::nearbyint(ListPosition()));
    if (!state.useUserPosition && level <= state.startedAtLevel) return;
    if (state.useUserPosition && level != state.currentLandingIndex) return;
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return;
    const LevelUnlockSettings& settings = table->GetUnlockSettingsByLevel(level);
    // A track with a price asks for the gold counter until it is unlocked and purchased, and while
    // its unlock is being shown. Otherwise gold follows the settings below like any other kind.
    if (unlockType == UnlockType::GET_GOLD && settings.IsTrackUnlockLevel()) {
        MetadataHandle* track = LevelUpUnlockManager::GetMetadataHandleByLevel(level);
        if (track && settings.PurchaseCost() > 0 &&
            (!MetadataHandleHelpers::IsUnlockedAndPurchased(track) ||
             CDObject::IsPerformingShowingUnlockForTrack(MetadataHandleHelpers::GetTrackId(track)))) {
            shouldBeIn.Set();
            return;
        }
    }
    for (const UnlockSetting& setting : settings.settings)
        if (setting.unlockType == unlockType) shouldBeIn.Set();
}

// ---- The state behaviour ----

void OverlayMenuAnimationStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                                                      int) {
    // The order is fixed: the reset lists the items of displayLevel + 1, the reward is claimed for
    // that same level, and only then does UpgradeSuccess move the tour's level on. The overlay
    // must sit on the animator's own object, or the entry does nothing.
    if (info.shortNameHash == AnimatorHashes::AnticipateNextLevel) {
        if (OverlayMenu* overlay = animator.GetComponent<OverlayMenu>()) {
            overlay->ResetForNextLevel();
            overlay->StartUpgradeReward();
            overlay->UpgradeSuccess();
        }
    } else if (info.shortNameHash == AnimatorHashes::ExitState) {
        // The parameters and the state are put back for the next run before the object is switched
        // off, which also brings on OverlayMenu::OnDisable.
        ResetAnimatorParameters(animator);
        animator.Play(AnimatorHashes::AnimateIn);
        animator.gameObject()->SetActive(false);
    }
}

} // namespace vurn
