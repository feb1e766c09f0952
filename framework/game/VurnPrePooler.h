#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The pool size per template name.
class VurnPrePoolerSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<VurnPrePoolerSettings>& f) { f.Base<GameSettings>(); }
};

// One shared reference; a new game (made once per run) starts it afresh.
class VurnPrePoolerSettingsAssetReference : public GameSettingsAssetReference<VurnPrePoolerSettings> {
public:
    VurnPrePoolerSettingsAssetReference() : GameSettingsAssetReference<VurnPrePoolerSettings>("Vurn Pre Pooler Settings") {}

    static std::shared_ptr<VurnPrePoolerSettingsAssetReference>& settingsAssetReference() {
        static std::shared_ptr<VurnPrePoolerSettingsAssetReference> shared = std::make_shared<VurnPrePoolerSettingsAssetReference>();
        return shared;
    }
};

namespace detail {
inline const engine::RegisterType<VurnPrePoolerSettings, GameSettings> vurnPrePoolerSettingsRegistration{"vurn::VurnPrePoolerSettings"};
inline const engine::RegisterType<VurnPrePoolerSettingsAssetReference, AssetReference<>> vurnPrePoolerSettingsAssetReferenceRegistration{"vurn::VurnPrePoolerSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class VurnPrePooler : public SettingsOnlyGameSystem<VurnPrePoolerSettings, VurnPrePoolerSettingsAssetReference> {
public:
    VurnPrePooler() { VurnPrePoolerSettingsAssetReference::settingsAssetReference() = std::make_shared<VurnPrePoolerSettingsAssetReference>(); }

    engine::Handle<VurnPrePoolerSettings>& settings = loadedSettings;

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override {
        return VurnPrePoolerSettingsAssetReference::settingsAssetReference();
    }
};

} // namespace vurn
