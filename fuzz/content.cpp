// Content JSON (asset files of settings, templates, charts) read into the
// registered type it names, then written back.
#include "chart/ClipInfo.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/FeverTimeData.h"
#include "chart/SplinePathData.h"
#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackInfo.h"
#include "chart/WorldReferences.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/Engine.h"
// Every registered type of the framework, the chart model and the text layer,
// so the text may name any of them.
#include "framework/assets/AssetLoadingSystemSettings.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/LoadingHandleAsset.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/bundles/AssetBundleSystem.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/game/AudioSystem.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/GameSettings.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/HardwareSettingsAsset.h"
#include "framework/game/References.h"
#include "framework/game/SaveDataLoader.h"
#include "framework/game/ScreenSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/game/SpriteAtlasLoadingSystem.h"
#include "framework/game/TimeReactiveObjectSystem.h"
#include "framework/game/VurnPrePooler.h"
#include "fuzz/FuzzSupport.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "text/TranslationSystemSettings.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

// Runs once before the first input, so all inputs share one engine. The virtual clock moves only
// by the step given to it, which keeps runs repeatable.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Virtual;
    config.runLoadHooks = false;
    return engine::Engine::Boot(config) ? 0 : 1;
}

// Each input goes through reading, writing back, and, for a template, being instantiated, and then
// gives up what it made so that the next input starts without it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Asks for the base type, so the text may name any registered asset type and still be
    // accepted.
    auto asset = engine::ReadAssetJson(fuzz::Text(data, size), *engine::TypeRegistry::Of<engine::Asset>());
    if (!asset) return 0;
    (void)engine::WriteAssetJson(*asset.value);
    // A template can be read without a root, and then there is nothing to instantiate. The copy is
    // destroyed at once.
    if (auto* tree = dynamic_cast<engine::ObjectTemplate*>(asset.value.get()); tree && tree->Root())
        engine::DestroyImmediate(engine::Instantiate(tree));
    // Released before the frame below, so that the frame runs after the asset is gone and any use
    // of it left behind can show.
    asset.value.reset();
    // A step of zero seconds runs a frame without moving the clock, so time does not build up from
    // input to input.
    engine::Engine::StepFrame(0.0);
    return 0;
}
