#pragma once
// Fake game systems and settings references for driving Game without real bundles.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetReference.h"
#include "framework/game/Game.h"
#include "framework/game/GameSettingsAssetReference.h"

namespace vurn {

class GameTestSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<GameTestSettings>& f) { f.Base<GameSettings>(); }
};
namespace detail {
inline const engine::RegisterType<GameTestSettings, GameSettings> gameTestSettingsRegistration{
    "vurn::GameTestSettings"};
}

// A settings reference whose load results the test scripts.
class ScriptedSettingsReference : public AssetReference<>, public IGameSettingsAssetReference {
public:
    ScriptedSettingsReference() : AssetReference<>("test/scripted_b", "Scripted Settings") {}

    AssetLoadState startResult = AssetLoadState::Loading;
    AssetLoadState checkResult = AssetLoadState::Loaded;
    IGameSettings* settings = nullptr;

    IGameSettings* GetGameSettings() override { return assetLoadState() == AssetLoadState::Loaded ? settings : nullptr; }
    AssetReference<>* GetAssetReference() override { return this; }
    void FindAndApplyAssetReference(AssetReferenceCollection*) override {}
    void SetSettingsName(std::string) override {}

protected:
    AssetLoadState StartLoading() override { return startResult; }
    AssetLoadState CheckIfLoaded() override { return checkResult; }
};

// A real settings reference that keeps the place the test gives it.
class FixedSettingsReference : public GameSettingsAssetReference<GameTestSettings> {
public:
    FixedSettingsReference(std::string bundleName, std::string settingsAssetName)
        : fixedBundle(std::move(bundleName)), fixedAssetName(std::move(settingsAssetName)) {}
    void FindAndApplyAssetReference(AssetReferenceCollection*) override {
        Bundle(fixedBundle);
        AssetName(fixedAssetName);
    }

private:
    std::string fixedBundle;
    std::string fixedAssetName;
};

// Calls of every fake system, in the order they happened ("Shutdown 1", ...).
inline std::vector<std::string>& FakeSystemCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class FakeGameSystem : public GameSystem {
public:
    int index = 0;
    std::shared_ptr<IGameSettingsAssetReference> settingsRef = std::make_shared<ScriptedSettingsReference>();
    bool blocks = false;
    std::function<void()> onUpdateInitialising;

    bool requiredRefAsked = false;
    int initCalls = 0;
    IGameSettings* initSettings = nullptr;
    int updateInitialisingCalls = 0;
    int updateInitialisedCalls = 0;
    int shutdownCalls = 0;

    ScriptedSettingsReference* scripted() { return dynamic_cast<ScriptedSettingsReference*>(settingsRef.get()); }

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        requiredRefAsked = true;
        return settingsRef;
    }
    bool BlockSubsequentSystemsFromInitialising() const override { return blocks && !IsInitialized(); }
    void Init(IGameSettings* gameSettings) override {
        ++initCalls;
        initSettings = gameSettings;
    }
    void UpdateInitialising() override {
        ++updateInitialisingCalls;
        if (onUpdateInitialising) onUpdateInitialising();
    }
    void UpdateInitialised() override {
        ++updateInitialisedCalls;
        FakeSystemCalls().push_back("UpdateInitialised " + std::to_string(index));
    }
    void Shutdown() override {
        ++shutdownCalls;
        FakeSystemCalls().push_back("Shutdown " + std::to_string(index));
    }
};

template <int N>
class FakeGameSystemOf : public FakeGameSystem {};

} // namespace vurn
