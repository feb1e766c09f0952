#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"

namespace vurn {

// Build-wide references; installed as the one instance.
class GlobalReferences : public GameSettings {
public:
    static GlobalReferences* Instance() { return s_instance.Get(); }
    // Ignores a missing object and a repeat of the installed one.
    static void SetInstance(GlobalReferences* instance) {
        if (!instance || instance == s_instance.Get()) return;
        s_instance = instance;
    }

    static void DescribeFields(engine::FieldList<GlobalReferences>& f) { f.Base<GameSettings>(); }

private:
    static inline engine::Handle<GlobalReferences> s_instance;
};

class GlobalReferencesAssetReference : public GameSettingsAssetReference<GlobalReferences> {
public:
    GlobalReferencesAssetReference() : GameSettingsAssetReference<GlobalReferences>("Global References") {}
};

namespace detail {
inline const engine::RegisterType<GlobalReferences, GameSettings> globalReferencesRegistration{"vurn::GlobalReferences"};
inline const engine::RegisterType<GlobalReferencesAssetReference, AssetReference<>> globalReferencesAssetReferenceRegistration{"vurn::GlobalReferencesAssetReference"};
} // namespace detail

class GlobalReferencesLoadingSystem : public GameSystem {
public:
    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return std::make_shared<GlobalReferencesAssetReference>();
    }
    void Init(IGameSettings* gameSettings) override {
        GlobalReferences::SetInstance(dynamic_cast<GlobalReferences*>(gameSettings));
    }
    void UpdateInitialised() override {}
    void Shutdown() override {}
};

} // namespace vurn
