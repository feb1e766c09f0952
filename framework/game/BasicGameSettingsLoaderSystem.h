#pragma once
// A game system whose whole job is to hand one settings object to a static owner.
#include <memory>
#include <string>

#include "framework/game/GameSystem.h"

namespace vurn {

// A game system whose whole job is to hand one settings object to a static owner.
template <class TGameSettingsAssetType>
class BasicGameSettingsLoaderSystem : public GameSystem {
public:
    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return GetSettingsRef("Tour", "tour");
    }
    void Init(IGameSettings* gameSettings) override {
        InitSettings(dynamic_cast<TGameSettingsAssetType*>(gameSettings));
    }
    void UpdateInitialising() override {}
    void UpdateInitialised() override { NothingToUpdate(); }
    void Shutdown() override {}

    virtual void InitSettings(TGameSettingsAssetType* settings) = 0;
    virtual std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string& skuName,
                                                                        const std::string& skuBundleCategory) = 0;
};

} // namespace vurn
