#pragma once
// What the menu hints ask of the tour, the results screen, the home menus and the server facade.
#include "engine/SeamRegistry.h"
#include "engine/scene/Event.h"
#include "framework/states/GameStateManager.h"

namespace engine {
class Toggle;
class Transform;
}

namespace vurn {

enum class TutorialHintName : std::int32_t;

// Base: no blocking menu, no shields, career locked, no target controls, the
// game states from the state tree, nothing uploaded, no menu moves.
class ITutorialMenuServices {
public:
    virtual ~ITutorialMenuServices() = default;
    virtual bool AnyBlockingMenusUp() { return false; }
    virtual int ShieldCount() { return 0; }
    virtual bool IsCareerUnlocked() { return false; }
    virtual bool IsGameStateActive(GameStateManager::GameState state);
    // The loaded chart has tour user data whose starting checkpoint's first section is a song.
    virtual bool PlayStartsOnASong();
    // The control a hint points at (the shield hint's is the shield toggle's); none when its menu is missing.
    virtual engine::Transform* HintTarget(TutorialHintName /*hint*/) { return nullptr; }
    virtual engine::Toggle* ShieldToggle() { return nullptr; }
    virtual void UploadTutorialDataToServer() {}
    // The home tab bar to the level select (a level-up change) and the top bar to the current unlock item.
    virtual void GoToUpgradeMenus() {}
    // Raised when the results screen's buttons appear.
    virtual engine::Event<>& OnResultsButtonsAppeared();
};

inline const bool kTutorialMenuServicesSeam = engine::RegisterSeam<ITutorialMenuServices>(
    "ITutorialMenuServices", "ui/tutorials/TutorialSeams.h",
    "the tour's blocking menus, shields and career, the hint target controls, the results buttons and the tutorial upload",
    "no shield or career hint starts, hints have no control, nothing is uploaded");

} // namespace vurn
