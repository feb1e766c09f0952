// ScreenSystem: the screen-awake locks.
#include "framework/game/ScreenSystem.h"

#include "engine/Log.h"
#include "engine/application/Screen.h"

namespace vurn {

void ScreenSystem::AddScreenAwakeLock() {
    // Only the first lock changes the engine's timeout and only the last removal restores it: two
    // adds and one remove leave the count at 1, so the screen stays awake.
    if (_screenAwakeLockCount == 0) engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    ++_screenAwakeLockCount;
}

void ScreenSystem::RemoveScreenAwakeLock() {
    if (_screenAwakeLockCount <= 0) {
        engine::Log::Warning("ScreenSystem: screen awake lock removed without a matching add");
        return;
    }
    --_screenAwakeLockCount;
    if (_screenAwakeLockCount == 0) engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
}

} // namespace vurn
