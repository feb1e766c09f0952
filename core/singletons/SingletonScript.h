#pragma once
// The base of a behaviour of which one instance lives at a time, found by its
// object's name or made on first use.
#include "core/singletons/PlainTypeName.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// T derives from SingletonScript<T>. The held instance is a weak handle, so a
// destroyed component reads as none. Main thread only.
template <class T>
class SingletonScript : public engine::MonoBehaviour {
public:
    // The held instance; else the component T of the active object named after
    // T (added when it has none); else a new object of that name carrying a T.
    static T* Instance() {
        if (T* held = Held()) return held;
        const std::string name = PlainTypeName(typeid(T));
        engine::GameObject* object = engine::GameObject::Find(name);
        if (!object) object = engine::GameObject::Create(name);
        if (!object) return nullptr;
        T* component = object->GetComponent<T>();
        if (!component) component = object->AddComponent<T>();
        if (component && !Held()) engine::ProcessInstance<T>::Install(component);
        return Held();
    }

protected:
    // A second instance removes its whole object; the first one stays.
    void Awake() override {
        T* held = Held();
        if (held && held != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        engine::ProcessInstance<T>::Install(static_cast<T*>(this));
    }
    void OnDestroy() override { engine::ProcessInstance<T>::Remove(static_cast<T*>(this)); }
    void OnApplicationQuit() override { engine::ProcessInstance<T>::Clear(); }

private:
    static T* Held() { return engine::ProcessInstance<T>::Get(); }
};

} // namespace vurn
