// Spawning background copies: the process-wide tables, template handles, the hidden
// pre-instantiated copies, the per-frame reclaimable lists and giving copies up.
#include <map>
#include <utility>

#include "core/time/Time.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"

namespace vurn {
namespace {

// Keyed by instance ids, never by address: a later object may reuse a destroyed one's address.
struct InstanceTables {
    // Records are only appended or cleared together, never removed singly. One whose holder object
    // has died stays here and is passed over by GetActiveLayerData, which then adds a fresh record
    // for the same layer.
    std::vector<BackgroundAssetInstance::ActiveLayerData> activeLayerData;
    // The key is (layer id, template id), so a reclaimed copy already belongs to the layer and
    // template that are asked for.
    std::map<std::pair<int, int>, BackgroundAssetInstance::ReclaimableList> reclaimableInstances;
    std::map<int, std::shared_ptr<TemplateHandle>> templateHandles;
};

// Built on first use, so the tables exist even if something reaches them during static
// initialisation.
InstanceTables& Tables() {
    static InstanceTables tables;
    return tables;
}

// Null becomes 0, so everything without a layer shares one key instead of needing a separate path.
int IdOf(const engine::Object* object) { return object ? object->GetInstanceID() : 0; }

// Indexing creates an empty list for a new pair. That suits adding entries; TryGrabReclaimable
// uses find instead, so a mere query leaves no list behind.
BackgroundAssetInstance::ReclaimableList& ListFor(BackgroundActiveLayer* layer, engine::Object* templateObject) {
    return Tables().reclaimableInstances[{IdOf(layer), IdOf(templateObject)}];
}

// A template may already carry the component on its root, and then its copy does too. Reusing it
// avoids a second instance component on the same object.
BackgroundAssetInstance* AddInstanceComponent(engine::GameObject* object) {
    auto* instance = object->GetComponent<BackgroundAssetInstance>();
    return instance ? instance : object->AddComponent<BackgroundAssetInstance>();
}

} // namespace

// Accepts either a template asset or a plain scene object. Null or any other type gives null,
// which callers take as "nothing to spawn".
engine::GameObject* BackgroundAssetInstance::TemplateRoot(engine::Object* templateObject) {
    if (auto* asset = dynamic_cast<engine::ObjectTemplate*>(templateObject)) return asset->Root();
    return dynamic_cast<engine::GameObject*>(templateObject);
}

// Users of one template share one handle, so a single count in OnTemplateChanged reaches them all.
// The table and the callers own the handle jointly.
std::shared_ptr<TemplateHandle> BackgroundAssetInstance::GetTemplateHandle(engine::Object* templateObject) {
    if (!templateObject) return nullptr;
    std::shared_ptr<TemplateHandle>& handle = Tables().templateHandles[IdOf(templateObject)];
    if (!handle) handle = std::make_shared<TemplateHandle>(templateObject);
    return handle;
}

TemplateHandleRef TemplateHandleRef::ForTemplate(engine::Object* templateObject) {
    return TemplateHandleRef(BackgroundAssetInstance::GetTemplateHandle(templateObject));
}

// Only the count moves here. Copies already in use stay until a later spawn or reclaim asks
// TemplateChanged and replaces them. A template without a handle has no entry, and none is made.
void BackgroundAssetInstance::OnTemplateChanged(engine::Object* templateObject) {
    auto found = Tables().templateHandles.find(IdOf(templateObject));
    if (found != Tables().templateHandles.end() && found->second) ++found->second->changeCount;
}

double BackgroundAssetInstance::CurrentEditorTime() { return static_cast<double>(Time::realtimeSinceStartup()); }

// The returned reference points into a vector, so a later call that appends a record can
// invalidate it. Read what you need from it at once, as TemplateHandle::Instantiate does.
BackgroundAssetInstance::ActiveLayerData& BackgroundAssetInstance::GetActiveLayerData(BackgroundActiveLayer* layer) {
    auto& records = Tables().activeLayerData;
    for (ActiveLayerData& record : records)
        if (record.layerId == IdOf(layer) && record.preInstantiationTransform) return record;

    engine::GameObject* holder = engine::GameObject::Create("Background PreInstantiation");
    holder->SetHideFlags(engine::HideFlags::DontSave);
    holder->SetLayer(layer ? layer->layer() : Layers::Background().Index());
    // Being inactive, the holder keeps everything beneath it inactive in the scene, whatever the
    // flags of the copies themselves.
    holder->SetActive(false);
    if (layer) (void)holder->transform()->SetParent(layer->transform(), false);
    records.push_back(ActiveLayerData{layer, IdOf(layer), holder->transform()});
    return records.back();
}

// Works in two stages: the first spawn for a layer builds a hidden, prepared copy, and every spawn
// then clones that one. Three spawns under one layer thus run the behaviour search below once and
// make three clones. A null result tells the caller to clone the template root directly.
BackgroundAssetInstance* TemplateHandle::Instantiate(const BackgroundSpawnState& state) {
    BackgroundActiveLayer* layer = state.activeLayer.Get();
    engine::Handle<BackgroundAssetInstance>& slot = preInstantiatedForLayer[layer ? layer->GetInstanceID() : 0];
    // The handle is empty on the first spawn for this layer and again once the hidden copy has
    // been destroyed, so both cases rebuild it here.
    if (!slot) {
        engine::GameObject* root = BackgroundAssetInstance::TemplateRoot(templateObject.Get());
        if (!root) return nullptr;
        engine::Transform* holder = BackgroundAssetInstance::GetActiveLayerData(layer).preInstantiationTransform.Get();
        engine::GameObject* copy = engine::Instantiate(root, holder, false);
        if (!copy) return nullptr;
        // The holder's inactive state does not extend to clones placed under another parent, so
        // the copy gets its own inactive flag as well.
        copy->SetActive(false);
        BackgroundAssetInstance* pre = AddInstanceComponent(copy);
        if (!pre) return nullptr;
        pre->FindBehavioursAndApplyLayer(layer, true, true, templateObject.Get());
        // Stored only after the setup has finished, so an early return above leaves the slot empty
        // and the next spawn tries again.
        slot = pre;
    }
    BackgroundAssetInstance* source = slot.Get();
    BackgroundAssetInstance* clone = engine::Instantiate(source, state.worldPoint.position(),
                                                         state.worldPoint.rotation(), state.parentTransform.Get());
    if (!clone) return nullptr;
    // The prepared values are taken over whole, then the fields that would still point at the
    // hidden copy are redirected to the clone. Any new field that refers to the copy itself needs
    // the same treatment.
    clone->readOnlyValues = source->readOnlyValues;
    clone->readOnlyValues.instance = clone->gameObject();
    clone->readOnlyValues.instanceTransform = clone->transform();
    // CanActivateForInstance turns away behaviours whose copy is not an actual instance; this sets
    // the clone apart from its hidden source.
    clone->readOnlyValues.isActualInstance = true;
    clone->spawnState = state;
    return clone;
}

// Tries reuse first and builds a new copy only when neither the reclaimable list nor the layer's
// pool has one. An empty Reference means nothing was spawned, so callers must check it.
BackgroundAssetInstance::Reference BackgroundAssetInstance::InstantiateBackgroundAsset(const SpawnState& state) {
    if (!state.CanCreate()) return {};
    if (BackgroundAssetInstance* pooled = GrabFromPool(state)) {
        pooled->RecreateAsset(state);
        return Reference(pooled);
    }
    engine::Object* templateObject = state.templateObject.Get();
    engine::GameObject* root = TemplateRoot(templateObject);
    if (!root || state.IsScaleAboutZero()) return {};

    std::shared_ptr<TemplateHandle> handle = GetTemplateHandle(templateObject);
    BackgroundAssetInstance* copy = nullptr;
    {
        // Holds until the end of this block. Enable callbacks fired during cloning then find
        // CanActivate false, instead of activating behaviours before the copy has its spawn state
        // and layer.
        auto building = BackgroundBehaviour::AllowBehaviourActivation.SetValue(false);
        root->SetActive(true);
        copy = handle->Instantiate(state);
        // The fallback repeats on the clone what the prepared copy would have brought along:
        // component, spawn state and behaviour search.
        if (!copy) {
            engine::GameObject* object = engine::Instantiate(root, state.worldPoint.position(),
                                                             state.worldPoint.rotation(), state.parentTransform.Get());
            if (object) copy = AddInstanceComponent(object);
            if (copy) {
                object->SetHideFlags(engine::HideFlags::DontSave | engine::HideFlags::NotEditable);
                copy->spawnState = state;
                copy->FindBehavioursAndApplyLayer(state.activeLayer.Get(), true, true, templateObject);
            }
        }
        if (!copy) return {};
        if (BackgroundActiveLayer* layer = copy->activeLayer()) layer->AddUsedAsset(templateObject);
    }
    // Has to come after the block above, when behaviours are allowed to activate again.
    copy->ActivateAsset();
    return Reference(copy);
}

// Updates the copy a caller already holds. If template and parent are unchanged it is recreated in
// place; otherwise it is offered for reuse, and destroyed if the spawn did not pick it. When the
// state cannot create, the old copy is still given up and the reference ends empty.
void BackgroundAssetInstance::InstantiateBackgroundAsset(Reference& reference, const SpawnState& state) {
    BackgroundAssetInstance* held = reference.Value();
    if (held && held->TemplateChanged()) {
        DestroyAssetInstance(held);
        reference = Reference();
        held = nullptr;
    }
    if (held && held->templateObject() == state.templateObject.Get() && held->instanceTransform() &&
        held->instanceTransform()->parent() == state.parentTransform.Get() && state.CanCreate()) {
        held->RecreateAsset(state);
        reference = Reference(held);
        return;
    }
    const Reference old = reference;
    // Put at the end of its list, the old copy is the first candidate. If copy A only changes
    // parent, the spawn takes A back and moves it; if the template differs, another list is
    // searched and A is destroyed below.
    MakeNextReclaimable(old.Value());
    reference = InstantiateBackgroundAsset(state);
    if (BackgroundAssetInstance* oldValue = old.Value(); oldValue != reference.Value()) DestroyAssetInstance(oldValue);
}

void BackgroundAssetInstance::DestroyAssetInstance(BackgroundAssetInstance* instance) {
    if (!instance) return;
    BackgroundActiveLayer* layer = instance->activeLayer();
    if (layer && layer->isBeingDestroyed()) return;  // the layer's teardown takes its whole tree
    // A copy of a changed template is never pooled, as it would come back with outdated content.
    // If the layer declines the copy, it is destroyed as usual.
    if (layer && instance->spawnedInGameScene() && !instance->TemplateChanged() && layer->AllowPooling &&
        layer->AddInstanceToGraveyard(instance))
        return;
    // Deactivated now: a copy that never woke up gets no destroy callback, and would stay counted.
    instance->DeactivateAsset();
    if (instance->spawnedInGameScene()) engine::Destroy(instance->gameObject());
    else engine::DestroyImmediate(instance->gameObject());
}

// Destroys the holders and with them the hidden copies beneath; copies in use are not touched
// here. The holders must go before their records are cleared, since the records are the way to
// find them.
void BackgroundAssetInstance::DestroyAllInstances() {
    InstanceTables& tables = Tables();
    for (ActiveLayerData& record : tables.activeLayerData)
        if (engine::Transform* holder = record.preInstantiationTransform.Get()) engine::Destroy(holder->gameObject());
    tables.activeLayerData.clear();
    tables.reclaimableInstances.clear();
    tables.templateHandles.clear();
}

// Finds the list through the instance's current layer and template, so these must not change
// between adding and removing an entry.
void BackgroundAssetInstance::SetAssetReclaimable(BackgroundAssetInstance* instance, bool reclaimable) {
    if (!instance) return;
    auto& list = ListFor(instance->activeLayer(), instance->templateObject()).list;
    int index = -1;
    for (int i = 0; i < list.Length && index < 0; ++i)
        if (list.Values[static_cast<std::size_t>(i)].Get() == instance) index = i;
    if (reclaimable) {
        if (index < 0) list.Add(engine::Handle<BackgroundAssetInstance>(instance));
        else std::swap(list.Values[static_cast<std::size_t>(index)], list.Values[static_cast<std::size_t>(list.Length - 1)]);
    } else if (index >= 0) {
        list.RemoveAt(index);
    }
}

void BackgroundAssetInstance::MakeNextReclaimable(BackgroundAssetInstance* instance) {
    if (!instance) return;
    instance->canBeReclaimed = true;
    SetAssetReclaimable(instance, true);
}

BackgroundAssetInstance* BackgroundAssetInstance::TryGrabReclaimable(const SpawnState& state) {
    auto found = Tables().reclaimableInstances.find({IdOf(state.activeLayer.Get()), IdOf(state.templateObject.Get())});
    if (found == Tables().reclaimableInstances.end()) return nullptr;
    auto& list = found->second.list;
    while (list.Length > 0) {
        BackgroundAssetInstance* instance = list.Pop().Get();
        // A dead entry, or one whose end-of-frame destroy is already pending, is dropped.
        if (!instance || instance->gameObject()->IsDestroyPending()) continue;
        // The entry has left the list, so the flag must follow; otherwise
        // DestroyUnclaimedAssetsInTransform could destroy a copy that has just been put to use.
        instance->canBeReclaimed = false;
        if (!instance->TemplateChanged()) return instance;
        DestroyAssetInstance(instance);
    }
    return nullptr;
}

// Copies offered for reuse go before the layer's pool. Without a layer there is no pool, and the
// list under layer id 0 is the only source.
BackgroundAssetInstance* BackgroundAssetInstance::GrabFromPool(const SpawnState& state) {
    if (BackgroundAssetInstance* reclaimed = TryGrabReclaimable(state)) return reclaimed;
    if (BackgroundActiveLayer* layer = state.activeLayer.Get()) return layer->GrabFromPool(state);
    return nullptr;
}

} // namespace vurn
