#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Settings of the time-reactive objects (no fields).
class TimeReactiveObjectSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<TimeReactiveObjectSystemSettings>& f) { f.Base<GameSettings>(); }
};

class TimeReactiveObjectSystemSettingsAssetReference : public GameSettingsAssetReference<TimeReactiveObjectSystemSettings> {
public:
    TimeReactiveObjectSystemSettingsAssetReference() : GameSettingsAssetReference<TimeReactiveObjectSystemSettings>("Time Reactive Object System Settings") {}
};

namespace detail {
inline const engine::RegisterType<TimeReactiveObjectSystemSettings, GameSettings> timeReactiveObjectSystemSettingsRegistration{"vurn::TimeReactiveObjectSystemSettings"};
inline const engine::RegisterType<TimeReactiveObjectSystemSettingsAssetReference, AssetReference<>> timeReactiveObjectSystemSettingsAssetReferenceRegistration{"vurn::TimeReactiveObjectSystemSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class TimeReactiveObjectSystem
    : public SettingsOnlyGameSystem<TimeReactiveObjectSystemSettings, TimeReactiveObjectSystemSettingsAssetReference> {
public:
    engine::Handle<TimeReactiveObjectSystemSettings>& _timeReactiveObjectSystemSettings = loadedSettings;
};

} // namespace vurn
