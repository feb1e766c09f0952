// Adds the standard game systems to the game in their fixed order.
#include "framework/game/StandardGameSystems.h"

#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/bundles/AssetBundleSystem.h"
#include "framework/game/AudioSystem.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/Game.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/HardwareSettingsAsset.h"
#include "framework/game/References.h"
#include "framework/game/SaveDataLoader.h"
#include "framework/game/ScreenSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/game/SpriteAtlasLoadingSystem.h"
#include "framework/game/TimeReactiveObjectSystem.h"
#include "framework/game/VurnPrePooler.h"

namespace vurn {

// Each system is added at its place in this list, so moving a line changes the order in which the
// game receives them.
void AddStandardGameSystemsTo(Game& game) {
    game.AddGameSystem<AssetBundleSystem>();
    game.AddGameSystem<AssetLoadingSystem>();
    // The adder must be installed before this function runs; when there is none, the translation
    // system is left out and the other systems keep their order.
    if (auto* translations = engine::ProcessInstance<ITranslationSystemAdder>::Get())
        translations->AddTranslationSystem(game);
    game.AddGameSystem<HardwareSettingsAsset::LoadSystem>();
    game.AddGameSystem<FontAssetSystem>();
    game.AddGameSystem<GlobalReferencesLoadingSystem>();
    game.AddGameSystem<BuildSettingsSystem>();
    // Its constructor subscribes to atlas requests, so a request raised before the system exists
    // is not queued by it.
    game.AddGameSystem<SpriteAtlasLoadingSystem>();
    game.AddGameSystem<SoundEffectAssets::LoadSystem>();
    game.AddGameSystem<SaveDataLoader>();
    game.AddGameSystem<VurnPrePooler>();
    game.AddGameSystem<TimeReactiveObjectSystem>();
    // ScreenSleepPreventer looks this system up through the game and takes no lock when it is
    // absent.
    game.AddGameSystem<ScreenSystem>();
    game.AddGameSystem<AudioSystem>();
    game.AddGameSystem<References::LoadSystem>();
    // Optional in the same way as the translations, and reached through an interface, so this
    // source does not include that system's header.
    if (auto* renderToTexture = engine::ProcessInstance<ISceneObjectsToRenderTextureAdder>::Get())
        renderToTexture->AddSceneObjectsToRenderTexture(game);
}

} // namespace vurn
