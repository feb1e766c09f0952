// VurnPrePooler: pool sizes per template, taking copies and refilling the pools.
#include "framework/game/VurnPrePooler.h"

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "framework/game/IDeepConstruct.h"

namespace vurn {

// Hands out copies of templates from pools filled ahead of time and records how large those pools
// need to be. Init creates the parent object, registers the templates listed in the settings and
// fills their pools. Registration copies the recorded size into the pool, RegeneratePools tops the
// pool up to it, and GetPooledInstance takes copies out for good. When a registered pool runs dry,
// the recorded size grows by one, which takes effect the next time the template is registered with
// a pooler, not in the running pool.
int VurnPrePoolerSettings::GetInstancesToPool(const std::string& name) {
    if (!name.empty()) {
        for (const auto& entry : refPoolSizes) {
            if (entry.assetName == name) return entry.size;
        }
    }
    refPoolSizes.push_back({name, 0});
    return 0;
}

// Registration has usually left a {name, 0} entry already, so two requests on a dry pool bring it
// to {name, 2}. A name not seen before starts at 1.
void VurnPrePoolerSettings::IncreasePoolSize(const std::string& name) {
    if (!name.empty()) {
        for (auto& entry : refPoolSizes) {
            if (entry.assetName == name) {
                ++entry.size;
                return;
            }
        }
    }
    refPoolSizes.push_back({name, 1});
}

int VurnPrePoolerSettings::GetInstancesToPool(const engine::GameObject* template_) {
    return template_ ? GetInstancesToPool(template_->name()) : 0;
}
int VurnPrePoolerSettings::GetInstancesToPool(SceneObjectAssetReference* reference) {
    return reference ? GetInstancesToPool(reference->AssetName()) : 0;
}
void VurnPrePoolerSettings::IncreasePoolSize(const engine::GameObject* template_) {
    if (template_) IncreasePoolSize(template_->name());
}
void VurnPrePoolerSettings::IncreasePoolSize(SceneObjectAssetReference* reference) {
    if (reference) IncreasePoolSize(reference->AssetName());
}

void VurnPrePooler::Init(IGameSettings* gameSettings) {
    SettingsOnlyGameSystem::Init(gameSettings);
    engine::GameObject* parent = engine::GameObject::Create("VurnPrePooler");
    if (!parent) return;
    // Pooled copies are made under this object, so keeping it across scene loads keeps them as
    // well.
    engine::DontDestroyOnLoad(parent);
    m_parentTransform = parent->transform();
    // Without settings there is nothing to pool; the pooler still hands out copies.
    if (!settings) return;
    // A copy, so the loop does not depend on the settings' list staying unchanged while templates
    // register.
    const auto templates = settings->templatesToPool;
    for (const auto& template_ : templates) RegisterPooledObject(template_.Get());
    RegeneratePools();
}

// The result points into the vector, so a later registration can invalidate it.
const VurnPrePooler::Poolable* VurnPrePooler::FindPoolable(const engine::GameObject* template_) const {
    for (const auto& [key, poolable] : poolables) {
        if (key.Get() == template_) return &poolable;
    }
    return nullptr;
}

const VurnPrePooler::Poolable* VurnPrePooler::FindPoolable(const SceneObjectAssetReference* reference) const {
    for (const auto& [key, poolable] : referencedPoolables) {
        if (key == reference) return &poolable;
    }
    return nullptr;
}

// Registering the same template again changes nothing. The new pool stays empty until the next
// RegeneratePools.
void VurnPrePooler::RegisterPooledObject(engine::GameObject* template_) {
    if (!template_ || FindPoolable(template_)) return;
    Poolable poolable;
    poolable.poolAmount = settings ? settings->GetInstancesToPool(template_) : 0;
    poolables.emplace_back(engine::Handle<engine::GameObject>(template_), std::move(poolable));
}

void VurnPrePooler::RegisterPooledTemplate(engine::GameObject* template_) {
    if (!template_) return;
    if (settings) {
        auto& list = settings->templatesToPool;
        const bool listed =
            std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == template_; });
        // A listed template counts as registered by Init already.
        if (listed) return;
        list.emplace_back(template_);
    }
    RegisterPooledObject(template_);
}

void VurnPrePooler::RegisterPooledObject(SceneObjectAssetReference* reference) {
    if (!reference || FindPoolable(reference)) return;
    Poolable poolable;
    poolable.poolAmount = settings ? settings->GetInstancesToPool(reference) : 0;
    // Only asks for the load; RegeneratePools passes over the reference until its asset is there.
    // The entry keeps the raw pointer, so the reference must outlive its use by the pooler.
    reference->AttemptLoad();
    referencedPoolables.emplace_back(reference, std::move(poolable));
}

engine::GameObject* VurnPrePooler::MakeCopy(const engine::GameObject* template_) {
    engine::GameObject* copy = engine::Instantiate(template_, m_parentTransform.Get());
    if (!copy) return nullptr;
    std::vector<engine::Component*> components;
    copy->GetComponentsInChildren(components, true);
    // Components with a DeepConstruct step run it while the pool is being filled, so that work is
    // done before the copy is taken. It has to come before the copy is switched off below, as that
    // is the state in which copies wait.
    for (engine::Component* component : components) {
        if (auto* deep = dynamic_cast<IDeepConstruct*>(component)) deep->DeepConstruct();
    }
    copy->SetActive(false);
    return copy;
}

// Fills up but never shrinks: with a poolAmount of 4 and three entries, one of them destroyed, two
// remain and two copies are made.
void VurnPrePooler::RegeneratePools() {
    for (auto& [template_, poolable] : poolables) {
        if (!template_) continue;
        // Copies destroyed by someone else no longer count.
        std::erase_if(poolable.pool, [](const auto& copy) { return !copy; });
        // The cast keeps the comparison signed; a negative poolAmount then makes no copies instead
        // of turning into a huge unsigned number.
        while (static_cast<int>(poolable.pool.size()) < poolable.poolAmount) {
            engine::GameObject* copy = MakeCopy(template_.Get());
            // A failed copy would leave the size unchanged and the loop running forever.
            if (!copy) break;
            poolable.pool.emplace_back(copy);
        }
    }
    for (auto& [reference, poolable] : referencedPoolables) {
        engine::ObjectTemplate* asset = reference->assetWithoutLoading();
        // A reference whose asset is not loaded yet keeps its pool as it is and is filled by a
        // later call.
        if (!asset || !asset->Root()) continue;
        std::erase_if(poolable.pool, [](const auto& copy) { return !copy; });
        while (static_cast<int>(poolable.pool.size()) < poolable.poolAmount) {
            engine::GameObject* copy = MakeCopy(asset->Root());
            if (!copy) break;
            poolable.pool.emplace_back(copy);
        }
    }
}

// Entries whose copy has been destroyed are dropped on the way to a live one. The copy handed out
// leaves the pool, which holds no handle to it afterwards.
engine::GameObject* VurnPrePooler::TakeFrom(Poolable& poolable) {
    while (!poolable.pool.empty()) {
        engine::GameObject* copy = poolable.pool.back().Get();
        poolable.pool.pop_back();
        if (!copy) continue;
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}

engine::GameObject* VurnPrePooler::GetPooledInstance(engine::GameObject* template_) {
    if (!template_) return nullptr;
    for (auto& [key, poolable] : poolables) {
        if (key.Get() != template_) continue;
        if (engine::GameObject* copy = TakeFrom(poolable)) return copy;
        if (settings) settings->IncreasePoolSize(template_);
        // Leaves the loop for the plain instantiation below, which also serves templates that were
        // never registered; those get no size recorded.
        break;
    }
    return engine::Instantiate(template_);
}

// Stricter than the template overload: an unregistered reference gives null. A waiting copy is
// handed out without asking for the asset, but a dry pool needs it loaded, and gives null without
// raising the size when it is not.
engine::GameObject* VurnPrePooler::GetPooledInstance(SceneObjectAssetReference* reference) {
    for (auto& [key, poolable] : referencedPoolables) {
        if (key != reference) continue;
        if (engine::GameObject* copy = TakeFrom(poolable)) return copy;
        engine::ObjectTemplate* asset = reference->assetWithoutLoading();
        if (!asset) return nullptr;
        if (settings) settings->IncreasePoolSize(reference);
        return engine::Instantiate(asset);
    }
    return nullptr;
}

void VurnPrePooler::Place(engine::GameObject* copy, const engine::GameObject* template_, engine::Transform* parent) {
    engine::Transform* transform = copy->transform();
    // The parent is set first because the local values written below are relative to it.
    transform->SetParent(parent, true);
    const engine::Transform* source = template_->transform();
    auto* rect = dynamic_cast<engine::RectTransform*>(transform);
    auto* sourceRect = dynamic_cast<const engine::RectTransform*>(source);
    if (rect && sourceRect) {
        // Anchors go before position and size, which are measured against them. If either side is
        // not a RectTransform, only the local position can be carried over.
        rect->SetAnchorMin(sourceRect->anchorMin());
        rect->SetAnchorMax(sourceRect->anchorMax());
        rect->SetAnchoredPosition3D(sourceRect->anchoredPosition3D());
        rect->SetSizeDelta(sourceRect->sizeDelta());
    } else {
        transform->SetLocalPosition(source->localPosition());
    }
    transform->SetLocalRotation(source->localRotation());
    transform->SetLocalScale(source->localScale());
}

engine::GameObject* VurnPrePooler::GetPooledInstance(engine::GameObject* template_, engine::Transform* parent) {
    engine::GameObject* copy = GetPooledInstance(template_);
    // A copy from the pool was activated by TakeFrom before this, so whatever runs on activation
    // still sees it under the pool's parent.
    if (copy) Place(copy, template_, parent);
    return copy;
}

engine::GameObject* VurnPrePooler::GetPooledInstance(SceneObjectAssetReference* reference, engine::Transform* parent) {
    engine::GameObject* copy = GetPooledInstance(reference);
    if (!copy) return nullptr;
    // Without a loaded root there is nothing to copy the placement from, and the copy is returned
    // where it is.
    if (engine::ObjectTemplate* asset = reference->assetWithoutLoading(); asset && asset->Root()) {
        Place(copy, asset->Root(), parent);
    }
    return copy;
}

// Goes past the pools: no waiting copy is taken and no size is recorded.
engine::GameObject* VurnPrePooler::Instantiate(SceneObjectAssetReference* reference) {
    engine::ObjectTemplate* asset = reference ? reference->assetWithoutLoading() : nullptr;
    return asset ? engine::Instantiate(asset) : nullptr;
}

} // namespace vurn
