#pragma once
// The instances of one feedback template: idle (disabled) or active (enabled and animating).
#include "core/collections/UnorderedArray.h"
#include "engine/Object.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
} // namespace engine

namespace vurn {

// One pool per feedback template. Every instance is in exactly one of
// `active` and `unused`, and is enabled in the scene exactly while active.
class FeedbackPool {
public:
    struct Instance {
        bool isActive = false;
        // Its position in `instances`.
        int index = -1;
        engine::Handle<engine::GameObject> sceneObject;
        engine::Handle<engine::Animation> animation;

        friend bool operator==(const Instance&, const Instance&) = default;
    };

    // A scene object or an object template.
    engine::Handle<engine::Object> feedbackObject;
    // Where new instances are made; the template's own parent when unset.
    engine::Handle<engine::Transform> parentOverride;
    UnorderedArray<int> active{8};
    UnorderedArray<int> unused{8};
    UnorderedArray<Instance> instances{8};

    // An enabled instance, made first when none is idle. An idle instance
    // destroyed from outside (with its parent, say) is dropped, never enabled;
    // the empty record when no instance can be made.
    Instance GetNewInstance();
    // An idle instance added to `unused`; false when the template is gone.
    bool CreateNewInstanceObject();
    // Nothing for an index that is not active.
    void DeactivateInstance(int index);
    // Whether the template still exists; a pool whose template died is dropped.
    bool TemplateExists() const { return feedbackObject.Get() != nullptr; }
    // Destroys every instance still alive (the pool is being dropped).
    void DestroyInstances();

private:
    // Takes a dead instance out of the books; its slot is refilled by a new object.
    bool ReviveInstance(int index);
    engine::Transform* ParentForNewInstances() const;
};

} // namespace vurn
