#pragma once
#include <memory>

#include "engine/ProcessInstance.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/BasicGameSettingsLoaderSystem.h"

namespace vurn {

// The named sound effects; installed as the one instance.
class SoundEffectAssets : public GameSettingsFromTemplate {
public:
    static SoundEffectAssets* Instance() { return engine::ProcessInstance<SoundEffectAssets>::Get(); }
    // Ignores a missing object and a repeat of the installed one.
    static void SetInstance(SoundEffectAssets* instance) {
        engine::ProcessInstance<SoundEffectAssets>::Install(instance);
    }

private:

public:
    class LoadSystem;

    static void DescribeFields(engine::FieldList<SoundEffectAssets>& f) { f.Base<GameSettingsFromTemplate>(); }
};

class SoundEffectAssetsAssetReference : public GameSettingsFromTemplateAssetReference<SoundEffectAssets> {
public:
    SoundEffectAssetsAssetReference() : GameSettingsFromTemplateAssetReference<SoundEffectAssets>("Sound Effect Assets") {}
};

class SoundEffectAssets::LoadSystem : public BasicGameSettingsLoaderSystem<SoundEffectAssets> {
public:
    void InitSettings(SoundEffectAssets* settings) override { SetInstance(settings); }
    std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string&, const std::string&) override {
        return std::make_shared<SoundEffectAssetsAssetReference>();
    }
};

namespace detail {
inline const engine::RegisterType<SoundEffectAssets, GameSettingsFromTemplate> soundEffectAssetsRegistration{"vurn::SoundEffectAssets"};
inline const engine::RegisterType<SoundEffectAssetsAssetReference, AssetReference<>> soundEffectAssetsAssetReferenceRegistration{"vurn::SoundEffectAssetsAssetReference"};
} // namespace detail

} // namespace vurn
