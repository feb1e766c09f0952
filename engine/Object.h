#pragma once
// The base of everything the engine owns, and the anchor its handles share to tell a dead object.
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it. The object clears `object` when it
// is destroyed, so a handle can tell a dead object without touching freed memory.
struct ObjectAnchor {
    Object* object = nullptr;
};

// Base of everything the engine owns (scene objects, components, assets).
// Engine objects are owned by the engine; game code keeps Handle<T>s to them,
// never raw pointers across frames.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int GetInstanceID() const { return instanceId; }

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }

private:
    std::string name;
    int instanceId;
    std::shared_ptr<ObjectAnchor> anchor;
};

// A weak reference to an engine object. Reads as missing once the object is
// destroyed; no dangling pointer can be reached through it.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            anchor = static_cast<const Object*>(object)->Anchor();
            pointer = object;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return anchor && anchor->object ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsMissing() const { return Get() == nullptr; }
    // True for a handle that was set to an object that has since been destroyed.
    bool WasDestroyed() const { return anchor && !anchor->object; }
    void Reset() {
        anchor.reset();
        pointer = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<const ObjectAnchor> anchor;
    T* pointer = nullptr;
};

// The engine's notion of a missing object: null or already destroyed.
template <class T>
bool IsMissing(const Handle<T>& handle) {
    return handle.IsMissing();
}

} // namespace engine
