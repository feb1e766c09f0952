#pragma once
// The activation states shared by background copies and their behaviours, and the
// per-template handle whose change count tells holders that a template was edited.

#include <map>
#include <memory>

#include "engine/EnumNames.h"
#include "engine/Object.h"

namespace vurn {

class BackgroundAssetInstance;
struct BackgroundSpawnState;

// The state of a copy (and of each behaviour in it). Unknown is only produced by NextActivationState.
enum class BackgroundActivationState {
    NeverActivated = 0,
    FirstActivation = 1,
    SubsequentActivation = 2,
    Activated = 3,
    Deactivating = 4,
    Deactivated = 5,
    Unknown = 6,
};

// One per template object: its change count and its hidden pre-instantiated copy per layer.
class TemplateHandle {
public:
    explicit TemplateHandle(engine::Object* templateObject_) : templateObject(templateObject_) {}

    // A hidden copy made once per layer, then cloned; null when none could be made.
    BackgroundAssetInstance* Instantiate(const BackgroundSpawnState& spawnState);

    engine::Handle<engine::Object> templateObject;
    int changeCount = 0;
    // Keyed by the layer's instance id (0 for no layer).
    std::map<int, engine::Handle<BackgroundAssetInstance>> preInstantiatedForLayer;
};

// A handle and the change count seen when it was taken.
struct TemplateHandleRef {
    std::shared_ptr<TemplateHandle> handle;
    int changeCount = 0;

    TemplateHandleRef() = default;
    explicit TemplateHandleRef(std::shared_ptr<TemplateHandle> handle_)
        : handle(std::move(handle_)), changeCount(handle ? handle->changeCount : 0) {}
    // Through BackgroundAssetInstance::GetTemplateHandle (none for no template).
    static TemplateHandleRef ForTemplate(engine::Object* templateObject);

    bool Changed() const { return handle ? changeCount != handle->changeCount : changeCount != 0; }
    int HandleChangeCount() const { return handle ? handle->changeCount : 0; }
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::BackgroundActivationState> {
    using S = vurn::BackgroundActivationState;
    static constexpr engine::EnumEntry<S> table[] = {
        {S::NeverActivated, "NeverActivated"}, {S::FirstActivation, "FirstActivation"},
        {S::SubsequentActivation, "SubsequentActivation"}, {S::Activated, "Activated"},
        {S::Deactivating, "Deactivating"}, {S::Deactivated, "Deactivated"}, {S::Unknown, "Unknown"},
    };
};
