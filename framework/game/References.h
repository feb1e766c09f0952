#pragma once
// The career references (set lists) and their loader.
#include <memory>

#include "engine/ProcessInstance.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/BasicGameSettingsLoaderSystem.h"

namespace vurn {

// The career references (set lists); installed as the one instance by its loader.
class References : public GameSettings {
public:
    static References* Instance() { return engine::ProcessInstance<References>::Get(); }

    class LoadSystem;

    static void DescribeFields(engine::FieldList<References>& f) { f.Base<GameSettings>(); }
};

class References::LoadSystem : public BasicGameSettingsLoaderSystem<References> {
public:
    void InitSettings(References* settings) override { engine::ProcessInstance<References>::Install(settings); }
    std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string&, const std::string&) override {
        return std::make_shared<GameSettingsAssetReference<References>>("Career References");
    }
};

namespace detail {
inline const engine::RegisterType<References, GameSettings> referencesRegistration{"vurn::References"};
} // namespace detail

} // namespace vurn
