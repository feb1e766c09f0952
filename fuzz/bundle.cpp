// Bundle files as they come from the build or a download: the archive, its
// index, and every asset asked for under each type a caller may ask.
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Engine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Virtual;
    config.runLoadHooks = false;
    return engine::Engine::Boot(config) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzz::FreshFolder() / "bundle").string();
    if (!engine::FileSystem::WriteAllText(path, fuzz::Text(data, size))) return 0;
    auto opened = engine::AssetBundle::LoadFromFile(path);
    if (!opened) return 0;
    engine::AssetBundle* bundle = opened.value;
    const engine::TypeInfo* types[] = {
        engine::TypeRegistry::Of<engine::Asset>(), engine::TypeRegistry::Of<engine::TextAsset>(),
        engine::TypeRegistry::Of<engine::AssetBundleManifest>(), engine::TypeRegistry::Of<engine::ObjectTemplate>()};
    for (const auto& name : bundle->GetAllAssetNames()) {
        for (const engine::TypeInfo* type : types) {
            auto loaded = bundle->LoadAsset(name, *type);
            if (!loaded) continue;
            // What a caller does next: read it as the type it asked for.
            if (auto* text = dynamic_cast<engine::TextAsset*>(loaded.value)) (void)text->GetText().size();
            if (auto* manifest = dynamic_cast<engine::AssetBundleManifest*>(loaded.value))
                for (const auto& listed : manifest->GetAllAssetBundles()) {
                    (void)manifest->GetAllDependencies(listed);
                    (void)manifest->GetAssetBundleHash(listed);
                }
            if (auto* tree = dynamic_cast<engine::ObjectTemplate*>(loaded.value); tree && tree->Root())
                engine::DestroyImmediate(engine::Instantiate(tree));
        }
    }
    bundle->Unload(true);
    engine::Engine::StepFrame(0.0);
    return 0;
}
