// SpriteAtlasLoadingSystem: answering sprite atlas requests once its settings are in.
#include "framework/game/SpriteAtlasLoadingSystem.h"

namespace vurn {

SpriteAtlasLoadingSystem::SpriteAtlasLoadingSystem() {
    // The handler captures `this`, so it must be unsubscribed before the object goes away.
    // Subscribing here rather than in Init lets earlier requests reach the queue.
    atlasRequestedToken = engine::SpriteAtlasManager::atlasRequested().Subscribe(
        [this](const std::string& tag, engine::SpriteAtlasManager::AtlasCallback callback) {
            RequestAtlas(tag, callback);
        });
}

// Covers a system that is destroyed without Shutdown having run.
SpriteAtlasLoadingSystem::~SpriteAtlasLoadingSystem() {
    engine::SpriteAtlasManager::atlasRequested().Unsubscribe(atlasRequestedToken);
}

void SpriteAtlasLoadingSystem::RequestAtlas(const std::string& tag,
                                            const engine::SpriteAtlasManager::AtlasCallback& callback) {
    SpriteAtlasLoadingSettings* settings = Settings.Get();
    if (!settings) {
        callbacksWhenInitialized.push_back({tag, callback});
        return;
    }
    if (!callback) return;
    for (const auto& atlas : settings->atlases) {
        // The loop does not stop at a match, and a tag that matches no atlas leaves the callback
        // uncalled.
        if (atlas && atlas->GetName() == tag) callback(atlas.Get());
    }
}

void SpriteAtlasLoadingSystem::Init(IGameSettings* gameSettings) {
    // Has to run first: it fills `loadedSettings`, which `Settings` refers to, and without it
    // RequestAtlas would queue each request again.
    SettingsOnlyGameSystem::Init(gameSettings);
    std::vector<CallbackWhenInitialized> queued = std::move(callbacksWhenInitialized);
    callbacksWhenInitialized.clear();
    if (Settings) {
        for (const auto& request : queued) RequestAtlas(request.tag, request.callback);
    }
}

void SpriteAtlasLoadingSystem::Shutdown() {
    engine::SpriteAtlasManager::atlasRequested().Unsubscribe(atlasRequestedToken);
}

} // namespace vurn
