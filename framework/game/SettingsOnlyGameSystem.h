#pragma once
// A game system that only loads and keeps its settings until its own work arrives.
#include <memory>

#include "engine/Object.h"
#include "framework/game/GameSystem.h"

namespace vurn {

// The shape of a game system whose own work arrives with a later layer: it
// loads its settings through a TSettingsRef and keeps them. A system names
// the kept settings as its design does with a reference to `loadedSettings`,
// and overrides only what differs.
template <class TSettings, class TSettingsRef>
class SettingsOnlyGameSystem : public GameSystem {
public:
    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override { return SettingsRef(); }
    void Init(IGameSettings* gameSettings) override { loadedSettings = dynamic_cast<TSettings*>(gameSettings); }
    void UpdateInitialised() override { NothingToUpdate(); }
    void Shutdown() override {}

protected:
    // The reference the settings are loaded through; a new one unless the system keeps its own.
    virtual std::shared_ptr<IGameSettingsAssetReference> SettingsRef() { return std::make_shared<TSettingsRef>(); }

    engine::Handle<TSettings> loadedSettings;
};

} // namespace vurn
