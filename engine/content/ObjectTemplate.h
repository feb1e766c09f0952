#pragma once
// Object templates and Instantiate.
//
// An object template is an asset holding a tree of scene objects that belongs
// to no scene (GameObject::CreateDetached): named objects with transforms,
// components and their listed fields, ordered children, and references between
// its objects and components and to other assets. Instantiate deep-copies a
// template (or a live object); the copy's references to objects and components
// of the original point at the copy's own, references to anything else stay.
//
// Components are copied through the type registry: a component type must be
// registered (RegisterType<MyBehaviour, engine::MonoBehaviour>) and list its
// fields (DescribeFields); unregistered components are not copied (error logged).
//
// JSON form of a tree (an asset file's "data" is {"root": <tree>}):
//   {"fileID":1,"name":"Menu","active":true,"hideFlags":0,"layer":0 (optional),
//    "transform":{"fileID":2,"localPosition":{..},"localRotation":{..},"localScale":{..},
//                 "rect":{"anchorMin":..,"anchorMax":..,"pivot":..,"sizeDelta":..,"anchoredPosition":{x,y,z}}},
//    "components":[{"fileID":3,"type":"vurn::Spinner","enabled":true,"data":{<fields>}}],
//    "children":[<tree>, ...]}
// "rect" appears only for rectangle transforms. Inside a tree a reference to one
// of its own objects or components is {"fileID": n}; anything else is resolved
// by the reading context (by default {"instanceID": id} among live assets).

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

// Owns a detached tree of scene objects; destroys it with itself.
class TemplateTree {
public:
    TemplateTree() = default;
    ~TemplateTree() { Reset(); }
    TemplateTree(const TemplateTree&) = delete;
    TemplateTree& operator=(const TemplateTree&) = delete;

    GameObject* Get() const { return root.Get(); }
    // Takes a detached root; the previous tree is destroyed.
    void Reset(GameObject* detachedRoot = nullptr);

private:
    Handle<GameObject> root;
};

class ObjectTemplate : public Asset {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string name) : Asset(std::move(name)) {}

    // The template's root object (detached; never in a scene). Null when empty.
    GameObject* Root() const { return root.Get(); }
    // Takes ownership of a detached root object as this template's content.
    void SetRoot(GameObject* detachedRoot) { root.Reset(detachedRoot); }

    // A template holding a copy of a live object's tree.
    static std::unique_ptr<ObjectTemplate> FromObject(const GameObject& source);

    static void DescribeFields(FieldList<ObjectTemplate>& f) {
        f.Base<Asset>();
        f.Add("root", &ObjectTemplate::root);
    }

private:
    TemplateTree root;
};

// Writes a tree; objects outside it go through the context.
Json WriteObjectTreeJson(const GameObject& root, JsonWriteContext& context);
// Builds a detached tree from JSON; null with context.error set (and nothing
// left behind) when the text is not a valid tree.
GameObject* BuildObjectTree(const Json& in, JsonReadContext& context);

template <>
struct JsonTraits<TemplateTree> {
    static void Write(const TemplateTree& value, Json& out, JsonWriteContext& context) {
        if (GameObject* root = value.Get()) out = WriteObjectTreeJson(*root, context);
        else out = nullptr;
    }
    static bool Read(TemplateTree& value, const Json& in, JsonReadContext& context) {
        if (in.is_null()) {
            value.Reset();
            return true;
        }
        GameObject* built = BuildObjectTree(in, context);
        if (!built) return false;
        value.Reset(built);
        return true;
    }
};

// A copy of original's tree as a root of the active scene, at original's world
// position and rotation. Null for a missing original, and for a copy that its
// own callbacks destroyed as it entered the scene.
GameObject* Instantiate(const GameObject* original);
// A copy under parent: at original's local values in parent's space, or at its
// world pose when instantiateInWorldSpace. A null parent acts as above.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
// A copy at a world position and rotation, under parent when one is given.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

GameObject* Instantiate(const ObjectTemplate* original);
GameObject* Instantiate(const ObjectTemplate* original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const ObjectTemplate* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
struct InstantiatePlacement {
    Transform* parent = nullptr;
    bool worldSpace = false;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
};
// Copies original's whole object; returns the copy of `counterpart` (an object
// or component of original's tree), or the copy's root when it is null.
Object* InstantiateTree(const GameObject* original, const Object* counterpart, const InstantiatePlacement& placement);
} // namespace detail

// Copies the component's object and returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
    if (!original || !original->gameObject()) return nullptr;
    detail::InstantiatePlacement placement;
    placement.parent = parent;
    placement.worldSpace = parent ? instantiateInWorldSpace : true;
    return dynamic_cast<T*>(detail::InstantiateTree(original->gameObject(), original, placement));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    if (!original || !original->gameObject()) return nullptr;
    detail::InstantiatePlacement placement;
    placement.parent = parent;
    placement.hasPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return dynamic_cast<T*>(detail::InstantiateTree(original->gameObject(), original, placement));
}

namespace detail {
inline const RegisterType<ObjectTemplate, Asset> objectTemplateRegistration{"engine::ObjectTemplate"};
inline const RegisterType<GameObject, Object> gameObjectRegistration{"engine::GameObject"};
inline const RegisterType<Component, Object> componentRegistration{"engine::Component"};
inline const RegisterType<Transform, Component> transformRegistration{"engine::Transform"};
inline const RegisterType<RectTransform, Transform> rectTransformRegistration{"engine::RectTransform"};
inline const RegisterType<Behaviour, Component> behaviourRegistration{"engine::Behaviour"};
inline const RegisterType<MonoBehaviour, Behaviour> monoBehaviourRegistration{"engine::MonoBehaviour"};
} // namespace detail

} // namespace engine
