#pragma once
// Answers the engine's requests for late-bound sprite atlases.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/SpriteAtlas.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The late-bound sprite atlases.
class SpriteAtlasLoadingSettings : public GameSettings {
public:
    std::vector<engine::Handle<engine::SpriteAtlas>> atlases;

    static void DescribeFields(engine::FieldList<SpriteAtlasLoadingSettings>& f) {
        f.Base<GameSettings>();
        f.Add("atlases", &SpriteAtlasLoadingSettings::atlases);
    }
};

class SpriteAtlasLoadingSettingsAssetReference : public GameSettingsAssetReference<SpriteAtlasLoadingSettings> {
public:
    SpriteAtlasLoadingSettingsAssetReference() : GameSettingsAssetReference<SpriteAtlasLoadingSettings>("Sprite Atlas Loading Settings") {}
};

namespace detail {
inline const engine::RegisterType<SpriteAtlasLoadingSettings, GameSettings> spriteAtlasLoadingSettingsRegistration{"vurn::SpriteAtlasLoadingSettings"};
inline const engine::RegisterType<SpriteAtlasLoadingSettingsAssetReference, AssetReference<>> spriteAtlasLoadingSettingsAssetReferenceRegistration{"vurn::SpriteAtlasLoadingSettingsAssetReference"};
} // namespace detail

// Answers the engine's requests for late-bound sprite atlases; requests made
// before the settings are in wait for Init.
class SpriteAtlasLoadingSystem
    : public SettingsOnlyGameSystem<SpriteAtlasLoadingSettings, SpriteAtlasLoadingSettingsAssetReference> {
public:
    struct CallbackWhenInitialized {
        std::string tag;
        engine::SpriteAtlasManager::AtlasCallback callback;
    };

    SpriteAtlasLoadingSystem();
    ~SpriteAtlasLoadingSystem() override;

    engine::Handle<SpriteAtlasLoadingSettings>& Settings = loadedSettings;

    void Init(IGameSettings* gameSettings) override;
    void Shutdown() override;
    // Calls `callback` once per atlas named `tag`; without settings the request waits.
    void RequestAtlas(const std::string& tag, const engine::SpriteAtlasManager::AtlasCallback& callback);

    int QueuedRequestCount() const { return static_cast<int>(callbacksWhenInitialized.size()); }

private:
    std::vector<CallbackWhenInitialized> callbacksWhenInitialized;
    engine::EventToken atlasRequestedToken;
};

} // namespace vurn
