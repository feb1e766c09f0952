#pragma once
// The career references (set lists) and their loader.
#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "framework/assets/AssetReference.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/BasicGameSettingsLoaderSystem.h"

namespace vurn {

// The career references; installed as the one instance by its loader. The set
// lists are progression's assets, named here untyped and resolved by progression.
class References : public GameSettings {
public:
    static References* Instance() { return engine::ProcessInstance<References>::Get(); }

    std::vector<AssetReference<>> setLists;
    std::vector<int> setListIdSaveOrder;
    int difficultyFillMaxAmount = 0;

    class LoadSystem;

    static void DescribeFields(engine::FieldList<References>& f) {
        f.Base<GameSettings>();
        f.Add("setLists", &References::setLists);
        f.Add("setListIdSaveOrder", &References::setListIdSaveOrder);
        f.Add("difficultyFillMaxAmount", &References::difficultyFillMaxAmount);
    }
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
