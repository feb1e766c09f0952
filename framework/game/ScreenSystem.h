#pragma once
// Keeps the screen awake while at least one holder asks for it.
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Settings of the screen system (no fields).
class ScreenSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<ScreenSystemSettings>& f) { f.Base<GameSettings>(); }
};

class ScreenSystemSettingsAssetReference : public GameSettingsAssetReference<ScreenSystemSettings> {
public:
    ScreenSystemSettingsAssetReference() : GameSettingsAssetReference<ScreenSystemSettings>("Screen System Settings") {}
};

namespace detail {
inline const engine::RegisterType<ScreenSystemSettings, GameSettings> screenSystemSettingsRegistration{"vurn::ScreenSystemSettings"};
inline const engine::RegisterType<ScreenSystemSettingsAssetReference, AssetReference<>> screenSystemSettingsAssetReferenceRegistration{"vurn::ScreenSystemSettingsAssetReference"};
} // namespace detail

// Keeps the screen awake while at least one holder asks for it.
class ScreenSystem : public SettingsOnlyGameSystem<ScreenSystemSettings, ScreenSystemSettingsAssetReference> {
public:
    engine::Handle<ScreenSystemSettings>& settings = loadedSettings;

    void AddScreenAwakeLock();
    // A remove without a matching add is logged and ignored, so it cannot
    // cancel a later holder's lock.
    void RemoveScreenAwakeLock();
    int ScreenAwakeLockCount() const { return _screenAwakeLockCount; }

private:
    int _screenAwakeLockCount = 0;
};

} // namespace vurn
