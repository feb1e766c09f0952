#pragma once
// Take-only pools of inactive template copies, refilled at loading moments, and their sizes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "framework/assets/SceneObjectAssetReference.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The pool size per template name.
class VurnPrePoolerSettings : public GameSettings {
public:
    struct PoolSizeReferences {
        std::string assetName;
        int size = 0;

        static void DescribeFields(engine::FieldList<PoolSizeReferences>& f) {
            f.Add("assetName", &PoolSizeReferences::assetName);
            f.Add("size", &PoolSizeReferences::size);
        }
    };

    // The templates registered at start-up.
    std::vector<engine::Handle<engine::GameObject>> templatesToPool;
    // Matched by exact name; the first entry of a name counts.
    std::vector<PoolSizeReferences> refPoolSizes;

    // The recorded size; a template without an entry gets {name, 0}.
    int GetInstancesToPool(const engine::GameObject* template_);
    int GetInstancesToPool(SceneObjectAssetReference* reference);
    void IncreasePoolSize(const engine::GameObject* template_);
    void IncreasePoolSize(SceneObjectAssetReference* reference);

    static void DescribeFields(engine::FieldList<VurnPrePoolerSettings>& f) {
        f.Base<GameSettings>();
        f.Add("templatesToPool", &VurnPrePoolerSettings::templatesToPool);
        f.Add("refPoolSizes", &VurnPrePoolerSettings::refPoolSizes);
    }

private:
    int GetInstancesToPool(const std::string& name);
    void IncreasePoolSize(const std::string& name);
};

// One shared reference; a new game (made once per run) starts it afresh.
class VurnPrePoolerSettingsAssetReference : public GameSettingsAssetReference<VurnPrePoolerSettings> {
public:
    VurnPrePoolerSettingsAssetReference() : GameSettingsAssetReference<VurnPrePoolerSettings>("Vurn Pre Pooler Settings") {}

    static std::shared_ptr<VurnPrePoolerSettingsAssetReference>& settingsAssetReference() {
        static std::shared_ptr<VurnPrePoolerSettingsAssetReference> shared = std::make_shared<VurnPrePoolerSettingsAssetReference>();
        return shared;
    }
};

namespace detail {
inline const engine::RegisterType<VurnPrePoolerSettings, GameSettings> vurnPrePoolerSettingsRegistration{"vurn::VurnPrePoolerSettings"};
inline const engine::RegisterType<VurnPrePoolerSettingsAssetReference, AssetReference<>> vurnPrePoolerSettingsAssetReferenceRegistration{"vurn::VurnPrePoolerSettingsAssetReference"};
} // namespace detail

// Take-only pools of inactive template copies, refilled to their sizes by
// RegeneratePools at loading moments. A dry pool hands out a new copy and
// raises the template's recorded size.
class VurnPrePooler : public SettingsOnlyGameSystem<VurnPrePoolerSettings, VurnPrePoolerSettingsAssetReference> {
public:
    struct Poolable {
        std::vector<engine::Handle<engine::GameObject>> pool;  // the last pushed goes first
        int poolAmount = 10;
    };

    VurnPrePooler() { VurnPrePoolerSettingsAssetReference::settingsAssetReference() = std::make_shared<VurnPrePoolerSettingsAssetReference>(); }

    engine::Handle<VurnPrePoolerSettings>& settings = loadedSettings;

    void Init(IGameSettings* gameSettings) override;

    void RegisterPooledObject(engine::GameObject* template_);
    void RegisterPooledObject(SceneObjectAssetReference* reference);
    // Also adds the template to the settings' start-up list.
    void RegisterPooledTemplate(engine::GameObject* template_);
    void RegeneratePools();
    void CleanUp() {}

    engine::GameObject* GetPooledInstance(engine::GameObject* template_);
    engine::GameObject* GetPooledInstance(engine::GameObject* template_, engine::Transform* parent);
    // The reference must be registered first.
    engine::GameObject* GetPooledInstance(SceneObjectAssetReference* reference);
    engine::GameObject* GetPooledInstance(SceneObjectAssetReference* reference, engine::Transform* parent);
    // A new copy of the reference's loaded asset; null while it is not loaded.
    static engine::GameObject* Instantiate(SceneObjectAssetReference* reference);

    engine::Transform* parentTransform() const { return m_parentTransform.Get(); }
    // The pool of a registered template (null when it is not registered).
    const Poolable* FindPoolable(const engine::GameObject* template_) const;
    const Poolable* FindPoolable(const SceneObjectAssetReference* reference) const;

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override {
        return VurnPrePoolerSettingsAssetReference::settingsAssetReference();
    }

private:
    engine::GameObject* MakeCopy(const engine::GameObject* template_);
    static engine::GameObject* TakeFrom(Poolable& poolable);
    static void Place(engine::GameObject* copy, const engine::GameObject* template_, engine::Transform* parent);

    // In registration order.
    std::vector<std::pair<engine::Handle<engine::GameObject>, Poolable>> poolables;
    std::vector<std::pair<SceneObjectAssetReference*, Poolable>> referencedPoolables;
    engine::Handle<engine::Transform> m_parentTransform;
};

} // namespace vurn
