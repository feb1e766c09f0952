// DoraRevi: the game scene's tour game component.
#include "progression/game/DoraRevi.h"

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "progression/topbar/ItemAmountDisplayManager.h"

namespace vurn {

namespace {
// Keeps one process-wide handle to the game scene's DoraRevi and passes level-up calls on to its
// overlay. GameSceneInstantiated comes first: it finds or adds the component, fills its two
// references where they are empty, and then notifies the overlay. Without an overlay the
// forwarding calls do nothing and the queries answer false.
engine::Handle<DoraRevi>& Current() {
    static engine::Handle<DoraRevi> current;
    return current;
}
} // namespace

DoraRevi* DoraRevi::Instance() { return Current().Get(); }

void DoraRevi::GameSceneInstantiated(engine::GameObject* gameSceneInstance) {
    DoraRevi* found = nullptr;
    if (gameSceneInstance) {
        found = gameSceneInstance->GetComponent<DoraRevi>();
        if (!found) found = gameSceneInstance->AddComponent<DoraRevi>();
    }
    // Assigned even when nothing was found, so a null scene clears the earlier instance.
    Current() = found;
    if (found && !found->itemAmountDisplayManager) {
        ItemAmountDisplayManager* manager = gameSceneInstance->GetComponentInChildren<ItemAmountDisplayManager>(true);
        found->itemAmountDisplayManager = manager ? manager : gameSceneInstance->AddComponent<ItemAmountDisplayManager>();
    }
    if (found && !found->levelUpOverlayMenu)
        if (ILevelUpOverlayPlacement* placement = engine::ProcessInstance<ILevelUpOverlayPlacement>::Get())
            found->levelUpOverlayMenu = placement->PlaceLevelUpOverlay(*gameSceneInstance);
    // Comes after the placement, so an overlay placed just above is notified as well as one that
    // was already set.
    if (found && found->levelUpOverlayMenu) found->levelUpOverlayMenu->GameSceneInstantiated();
}

void DoraRevi::OnDestroy() {
    // Only the registered instance clears the handle: if a newer scene has already taken its
    // place, the late destruction of the old component leaves the new one registered.
    if (Current().Get() == this) Current() = nullptr;
}

void DoraRevi::DisplayLevelUp() {
    if (levelUpOverlayMenu) levelUpOverlayMenu->DisplayLevelUp();
}

bool DoraRevi::IsDisplayingLevelUp() const { return levelUpOverlayMenu && levelUpOverlayMenu->IsDisplayed(); }

bool DoraRevi::IsPerformingLevelUp() const { return levelUpOverlayMenu && levelUpOverlayMenu->IsPerformingLevelUp(); }

void DoraRevi::AnimateOutLevelUpOverlay() {
    if (levelUpOverlayMenu) levelUpOverlayMenu->AnimateOut();
}

bool DoraRevi::AnyBlockingMenusUp() const {
    const LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    return (loading && loading->IsAttemptingLoadIntoLevel()) || IsDisplayingLevelUp();
}

} // namespace vurn
