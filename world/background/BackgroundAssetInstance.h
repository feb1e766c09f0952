#pragma once
// A placed copy of a background template, and the counter-checked reference holders keep to it.
// Only what the layers' pools need: the spawner that activates copies comes later.

#include <memory>

#include "engine/Object.h"
#include "engine/scene/Component.h"

namespace vurn {

class BackgroundActiveLayer;

class BackgroundAssetInstance : public engine::Behaviour {
public:
    // Shared by every copy of one template; marking it changed keeps its copies out of the pools.
    struct TemplateHandle {
        int changeCount = 0;
    };

    // What a copy is made from. None without a template object.
    struct SpawnState {
        engine::Handle<BackgroundActiveLayer> layer;
        engine::Handle<engine::Object> templateObject;
    };

    // What holders keep instead of a pointer: reads as empty once the copy is
    // gone or was activated, deactivated or parked since the reference was taken.
    class Reference {
    public:
        Reference() = default;
        explicit Reference(BackgroundAssetInstance* instance);
        BackgroundAssetInstance* Instance() const { return m_instance.Get(); }
        BackgroundAssetInstance* Value() const;
        bool TemplateChanged() const;

    private:
        engine::Handle<BackgroundAssetInstance> m_instance;
        int m_createOrDeleteCount = 0;
    };

    engine::Handle<BackgroundActiveLayer> activeLayer;
    engine::Handle<engine::Object> templateObject;
    std::shared_ptr<TemplateHandle> templateHandle;
    int seenTemplateChangeCount = 0;
    bool spawnedInGameScene = true;
    bool canBeReclaimed = false;
    bool isActivated = false;
    int createOrDeleteCount = 0;

    // The copy's template was marked changed since it was made.
    bool TemplateChanged() const { return templateHandle && templateHandle->changeCount != seenTemplateChangeCount; }
    void ActivateAsset();
    void DeactivateAsset();

    // Gives a copy up: parked by its layer when poolable, else destroyed. Nothing for none.
    static void DestroyAssetInstance(BackgroundAssetInstance* instance);
};

} // namespace vurn
