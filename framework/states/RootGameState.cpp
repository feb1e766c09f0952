// RootGameState: moving the state tree towards its desired states each frame.
#include "engine/math/Color.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/WorldAndInputSeams.h"

namespace vurn {

void RootGameState::Initialise() { SetupChildren(this, transform()); }

// With no active child the answer is false, so callers need no check of their own.
bool RootGameState::ActiveChildIsLoadingState() const {
    const GameState* child = GetChild(activeChildIndex);
    return child && child->IsLoadIntoPlayingState();
}

void RootGameState::UpdateGameStates() {
    // Callbacks run below may destroy this object, so the handle is tested after them, before
    // members are touched again.
    engine::Handle<RootGameState> self(this);
    // A delay of 2 is counted down over two updates, and the third activates the state. The
    // reference is cleared before BecomeActive, so the request runs once.
    if (debugStateToSetActiveFrameDelay > 0) {
        --debugStateToSetActiveFrameDelay;
    } else if (GameState* debugState = debugStateToSetActive.Get()) {
        debugStateToSetActive.Reset();
        debugState->BecomeActive();
    }
    if (!self) return;

    // Sampled on both sides of the transition, which may change the active child, so the flag
    // passed on is also true in the frame that enters or leaves loading.
    const bool loadingBefore = ActiveChildIsLoadingState();
    const bool transitioned = TryAndTransitionToDesiredState();
    const bool loadingAfter = ActiveChildIsLoadingState();
    GameState::UpdateGameState(true, loadingBefore || transitioned || loadingAfter);
    if (!self) return;

    // An active path without a menu group has no override until a group is set or the path changes.
    const CameraOverride* cameraOverride = nullptr;
    // The walk up the path is skipped while both counters match the last walk that found no group;
    // the override then stays null. A path with a group is walked every frame.
    if (m_grouplessPathAt != s_closedSubtreeChanges || m_grouplessPathAtPath != s_pathChanges) {
        bool anyGroup = false;
        cameraOverride = CameraOverrideOnActivePath(anyGroup);
        if (!anyGroup) {
            m_grouplessPathAt = s_closedSubtreeChanges;
            m_grouplessPathAtPath = s_pathChanges;
        }
    }
    if (cameraOverride != previousCameraOverride) {
        previousCameraOverride = cameraOverride;
        if (IWorldServices* world = engine::ProcessInstance<IWorldServices>::Get(); world && world->HasMainCamera())
            world->SetOverrideCamera(cameraOverride ? cameraOverride->camera.Get() : nullptr);
    }
}

IVurnMenuGroup* RootGameState::currentMenuGroup() {
    for (GameState* state = GetDeepestActiveState(); state; state = state->parent())
        if (IVurnMenuGroup* group = state->menuGroup()) return group;
    return nullptr;
}

const CameraOverride* RootGameState::currentCameraOverride() {
    bool anyGroup = false;
    return CameraOverrideOnActivePath(anyGroup);
}

// A group without a live camera does not end the search: its ancestors are tried next. The flag is
// only ever raised here, so callers must pass it in as false.
const CameraOverride* RootGameState::CameraOverrideOnActivePath(bool& anyGroup) {
    for (GameState* state = GetDeepestActiveState(); state; state = state->parent())
        if (IVurnMenuGroup* group = state->menuGroup()) {
            anyGroup = true;
            const CameraOverride* cameraOverride = group->cameraOverride();
            if (cameraOverride && cameraOverride->camera) return cameraOverride;
        }
    return nullptr;
}

// Returns true when a loading cover was snapped on or the switch was made. A switch may take
// several calls, each resuming from the cover's state.
bool RootGameState::TryAndTransitionToDesiredState() {
    GameStateManager* manager = GameStateManager::Instance();
    // Without a transitioner there is nothing to cover the screen with: a switch
    // then proceeds as if the screen were covered at once.
    IScreenTransitioner* cover = manager ? manager->screenTransitioner() : nullptr;
    bool result = false;

    const bool loading = ActiveChildIsLoadingState();
    if (loading && cover && !cover->IsTransitioning()) {
        cover->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::FadeOut);
        cover->SetColor(engine::Color::black);
        cover->SetAllowScreenOut(false);
        result = true;
    }
    if (activeChildIndex == desiredChildIndex) {
        if (!loading && cover) cover->SetAllowScreenOut(true);
        return result;
    }

    if (cover && !cover->IsTransitioning()) {
        cover->SetColor(engine::Color::black);
        cover->SetAllowScreenOut(false);
        cover->TransitionInAndOut(GameStateManager::ScenesLoadedLongEnoughForTransitionIn() ? ScreenInType::FadeIn
                                                                                            : ScreenInType::SnapOn,
                                  ScreenOutType::FadeOut);
    }
    // The switch waits until the screen is fully covered. With a fade, the first call starts it
    // and returns here, and a later one passes once ScreenInDone holds. If screen-out is already
    // allowed, that cover must finish first, after which a new one is started above.
    if (cover && (cover->AllowScreenOut() || !cover->ScreenInDone())) return result;

    engine::Handle<RootGameState> self(this);
    CheckIsActiveChangedOnAllChildren();
    if (!self) return result;
    GameState* target = GetChild(desiredChildIndex);
    const GameStateActivationAbility ability = target ? target->CanBecomeActive() : GameStateActivationAbility::Unable;
    if (!self) return result;
    // The active child is dropped before falling back. BecomeActive can re-enter this method,
    // hence the flag, which is cleared only if this object survived the call.
    if (ability == GameStateActivationAbility::Unable) {
        SetActiveChildIndex(-1);
        // The world menu's branch answering Unable itself must not ask for it again.
        GameState* worldMenu = GameStates::WorldMenu.Get();
        if (worldMenu && !fallingBackToWorldMenu) {
            fallingBackToWorldMenu = true;
            worldMenu->BecomeActive();
            if (self) fallingBackToWorldMenu = false;
        }
        return result;
    }
    // An answer that is neither Unable nor Ready changes nothing: the desired index stays pending,
    // the screen stays covered and the next update asks again.
    if (ability == GameStateActivationAbility::Ready) {
        SetActiveChildIndex(desiredChildIndex);
        CheckIsActiveChangedOnAllChildren();
        if (cover && self) cover->SetAllowScreenOut(true);
        result = true;
    }
    return result;
}

void RootGameState::ChangeDesiredActiveChild(int childIndex) {
    GameState* child = GetChild(childIndex);
    // Early after scene loading, a child that is ready goes straight to the base class, bypassing
    // the cover handling.
    if (!GameStateManager::ScenesLoadedLongEnoughForTransitionIn() && child &&
        child->CanBecomeActive() == GameStateActivationAbility::Ready) {
        GameState::ChangeDesiredActiveChild(childIndex);
        return;
    }
    // The wish is recorded first because the attempt reads it. If the attempt cannot finish now,
    // UpdateGameStates repeats it each frame.
    desiredChildIndex = childIndex;
    TryAndTransitionToDesiredState();
}

} // namespace vurn
