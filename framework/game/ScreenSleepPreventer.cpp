// ScreenSleepPreventer: a screen-awake lock while enabled.
#include "framework/game/ScreenSleepPreventer.h"

#include "engine/content/JsonTraits.h"
#include "framework/game/Game.h"
#include "framework/game/ScreenSystem.h"

namespace vurn {

namespace {
ScreenSystem* Screens() {
    Game* game = Game::Instance();
    return game ? game->GetSystem<ScreenSystem>() : nullptr;
}
} // namespace

// With no game or no screen system yet, this returns without a lock and nothing retries later, so
// the component adds none until it is next enabled.
void ScreenSleepPreventer::OnEnable() {
    ScreenSystem* screens = Screens();
    if (!screens) return;
    screens->AddScreenAwakeLock();
    // Set only once the count has really gone up.
    holdsLock = true;
}

void ScreenSleepPreventer::OnDisable() {
    ScreenSystem* screens = Screens();
    if (!screens || !holdsLock) return;
    screens->RemoveScreenAwakeLock();
    holdsLock = false;
}

} // namespace vurn
