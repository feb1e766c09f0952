// FeedbackPool: making, handing out and taking back the instances of one feedback template.
#include "render/feedback/FeedbackPool.h"

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "framework/game/IDeepConstruct.h"
#include "play/Track.h"

namespace vurn {
namespace {

// The template handle is typed only as an Object, so the dynamic type selects the matching
// Instantiate. Any other type gives null, which callers treat as "no instance can be made".
engine::GameObject* Copy(const engine::Object& feedbackTemplate, engine::Transform* parent) {
    if (const auto* sceneObject = dynamic_cast<const engine::GameObject*>(&feedbackTemplate))
        return engine::Instantiate(sceneObject, parent);
    if (const auto* objectTemplate = dynamic_cast<const engine::ObjectTemplate*>(&feedbackTemplate))
        return engine::Instantiate(objectTemplate, parent);
    return nullptr;
}

// Does the costly work while the instance is being made rather than when it is shown. Used for
// both new slots and revived ones, so the two are prepared alike.
engine::GameObject* MakeInstanceObject(const engine::Object& feedbackTemplate, engine::Transform* parent) {
    engine::GameObject* object = Copy(feedbackTemplate, parent);
    if (!object) return nullptr;
    std::vector<engine::Component*> components;
    object->GetComponentsInChildren(components, true);
    for (engine::Component* component : components) {
        if (auto* deep = dynamic_cast<IDeepConstruct*>(component)) deep->DeepConstruct();
        // Meshes made on demand (texts) are made now, so the instance's first showing in a play allocates nothing.
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) (void)renderer->GetMesh();
    }
    // Feedback shown at the wheel draws with the particles.
    const Track* track = Track::Instance();
    const engine::Transform* container = track ? track->wheelContainer.Get() : nullptr;
    // Depends on the parent chosen for the copy: only objects below the wheel container change
    // layer, others keep the template's.
    if (container && object->transform()->IsChildOf(container)) {
        const int layer = engine::LayerMask::NameToLayer("Particles");
        // A negative result means there is no layer of that name; the object then keeps its
        // layers.
        if (layer >= 0) {
            std::vector<engine::Transform*> all;
            object->GetComponentsInChildren(all, true);
            for (engine::Transform* t : all) t->gameObject()->SetLayer(layer);
        }
    }
    return object;
}

void Idle(FeedbackPool::Instance& instance) {
    if (engine::Animation* animation = instance.animation.Get()) animation->Stop();
    if (engine::GameObject* object = instance.sceneObject.Get()) object->SetActive(false);
}

} // namespace

// The override wins. Otherwise a scene object's copies become its siblings, while an object
// template has no place in the scene, so its copies get no parent.
engine::Transform* FeedbackPool::ParentForNewInstances() const {
    if (engine::Transform* parent = parentOverride.Get()) return parent;
    const auto* sceneObject = dynamic_cast<const engine::GameObject*>(feedbackObject.Get());
    return sceneObject ? sceneObject->transform()->parent() : nullptr;
}

bool FeedbackPool::CreateNewInstanceObject() {
    const engine::Object* feedbackTemplate = feedbackObject.Get();
    if (!feedbackTemplate) return false;
    engine::GameObject* object = MakeInstanceObject(*feedbackTemplate, ParentForNewInstances());
    if (!object) return false;
    Instance instance;
    // The length before the Add below is the slot the record will land in, so the first instance
    // gets index 0 and the second 1.
    instance.index = instances.Length;
    instance.sceneObject = object;
    instance.animation = object->GetComponent<engine::Animation>();
    if (engine::Animation* animation = instance.animation.Get()) animation->BindClips();
    // The copy may start out enabled, so it is stopped and hidden before it is listed as unused.
    Idle(instance);
    unused.Add(instance.index);
    instances.Add(std::move(instance));
    return true;
}

// Keeps the slot and its index, since the lists refer to instances by index; only the object and
// its animation are replaced.
bool FeedbackPool::ReviveInstance(int index) {
    Instance& instance = instances.GetElementRefOrDefault(index);
    const engine::Object* feedbackTemplate = feedbackObject.Get();
    if (!feedbackTemplate) return false;
    engine::GameObject* object = MakeInstanceObject(*feedbackTemplate, ParentForNewInstances());
    if (!object) return false;
    instance.sceneObject = object;
    instance.animation = object->GetComponent<engine::Animation>();
    if (engine::Animation* animation = instance.animation.Get()) animation->BindClips();
    Idle(instance);
    return true;
}

FeedbackPool::Instance FeedbackPool::GetNewInstance() {
    if (unused.Length == 0 && !CreateNewInstanceObject()) return {};
    // From here the index is in neither list, so each way out must put it into one of them.
    const int index = unused.Pop();
    Instance& instance = instances.GetElementRefOrDefault(index);
    // Destroyed from outside while idle: never enable what is gone.
    if (!instance.sceneObject.Get() && !ReviveInstance(index)) {
        // Put back so the slot is not lost; a later call can try to revive it again.
        unused.Add(index);
        return {};
    }
    active.Add(index);
    instance.isActive = true;
    instance.sceneObject->SetActive(true);
    // Returned by value: the caller holds a snapshot, and hands its index to DeactivateInstance to
    // give the instance back.
    return instance;
}

void FeedbackPool::DeactivateInstance(int index) {
    if (index < 0 || index >= instances.Length) return;
    Instance& instance = instances.GetElementRefOrDefault(index);
    // Makes a second call for the same instance harmless; otherwise its index would enter the
    // unused list twice and one object could be handed out to two users.
    if (!instance.isActive) return;
    instance.isActive = false;
    Idle(instance);
    active.Remove(index);
    unused.Add(index);
}

void FeedbackPool::DestroyInstances() {
    // Walks the slots rather than the lists, so idle and active instances are both destroyed.
    // Numbering starts again at 0 afterwards, so indices kept from before no longer identify their
    // instances.
    for (int i = 0; i < instances.Length; ++i) {
        Instance& instance = instances.GetElementRefOrDefault(i);
        if (engine::GameObject* object = instance.sceneObject.Get()) engine::Destroy(object);
        instance.isActive = false;
    }
    active.Clear();
    unused.Clear();
    instances.Clear();
}

} // namespace vurn
