#pragma once
// Something attached to a scene object, and the behaviours whose callbacks the engine runs.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
class SceneRuntime;
}

// Something attached to a scene object. The object owns its components; game
// code keeps Handle<T>s to them across frames.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Null only while the component is not yet attached.
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    // The scene object's name.
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The object itself first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The object itself first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class detail::SceneRuntime;
    GameObject* owner = nullptr;
    bool m_destroying = false;
};

// A component with an enabled flag and the engine's callbacks. The callbacks
// run only for objects in a scene (never for object templates):
// - Awake once, when the object is first active in the hierarchy;
// - OnEnable / OnDisable whenever "active in the hierarchy and enabled" changes;
// - Start once, at the start of the first frame the behaviour is enabled in;
// - Update every frame, LateUpdate after every frame's updates;
// - OnDestroy when it is destroyed, if Awake ran;
// - the application callbacks for every awake behaviour of an active object.
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled, in a scene, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait now; it is then resumed by the frame
    // loop. Fails (empty Coroutine, error logged) on an inactive object or an
    // object outside any scene. Disabling the behaviour does not stop its
    // routines; deactivating its object or destroying it does.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Update order: lower runs earlier; equal orders run in creation order.
    virtual int DefaultExecutionOrder() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base's Update and LateUpdate do nothing; once one has run, the frame
    // loop knows the behaviour does not override it and calls it no more.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    // After this transform's parent changed.
    virtual void OnTransformParentChanged() {}
    // After a child was added to or removed from this transform.
    virtual void OnTransformChildrenChanged() {}
    // After the rectangle of this object's RectTransform changed size or pivot
    // (its own values, or a parent's size it stretches with).
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class detail::SceneRuntime;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;
    bool m_updateIsEmpty = false;
    bool m_lateUpdateIsEmpty = false;
    int m_executionOrder = 0;
    int m_slot = -1;  // index in the frame loop's list; -1 when not listed
    unsigned long long m_sequence = 0;
};

// The base of game scripts.
class MonoBehaviour : public Behaviour {};

} // namespace engine

#include "engine/scene/GameObject.h"
