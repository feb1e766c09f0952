#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The audio output watchdog's frame counts.
class AudioSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<AudioSystemSettings>& f) { f.Base<GameSettings>(); }
};

class AudioSystemSettingsAssetReference : public GameSettingsAssetReference<AudioSystemSettings> {
public:
    AudioSystemSettingsAssetReference() : GameSettingsAssetReference<AudioSystemSettings>("Audio System Settings") {}
};

namespace detail {
inline const engine::RegisterType<AudioSystemSettings, GameSettings> audioSystemSettingsRegistration{"vurn::AudioSystemSettings"};
inline const engine::RegisterType<AudioSystemSettingsAssetReference, AssetReference<>> audioSystemSettingsAssetReferenceRegistration{"vurn::AudioSystemSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class AudioSystem : public SettingsOnlyGameSystem<AudioSystemSettings, AudioSystemSettingsAssetReference> {
public:
    engine::Handle<AudioSystemSettings>& _audioSystemSettings = loadedSettings;
};

} // namespace vurn
