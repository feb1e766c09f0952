// Object templates: recording object trees as JSON and instantiating them.
#include "engine/content/ObjectTemplate.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Numbers every object, transform and component of a tree in walk order.
struct TreeIds {
    // Keyed by address as an Object pointer, so a GameObject, its transform and its components
    // each get their own entry. Ids start at 1 and mean something only within one walk.
    std::unordered_map<const Object*, int> ids;
    int next = 1;
    void Add(const Object* object) { ids.emplace(object, next++); }
    // Depth first: the object, then its components by index (the transform is one of them), then
    // each child's whole subtree. A root with its transform and one more component, in that order,
    // plus a child with only a transform, gives root 1, transform 2, component 3, child 4, child's
    // transform 5.
    void Walk(const GameObject& object) {
        Add(&object);
        for (int i = 0; i < object.componentCount(); ++i) Add(object.GetComponentAtIndex(i));
        for (Transform* child : object.transform()->Children()) Walk(*child->gameObject());
    }
};

// Writes one object and, through recursion, everything below it. Every object reached must already
// be numbered in ids, since at() throws for an unknown one. The keys written here are those
// MakeNode and Fill look up, so the two sides have to change together.
Json WriteNode(const GameObject& object, const TreeIds& ids, JsonWriteContext& context) {
    Json node = Json::object();
    node["fileID"] = ids.ids.at(&object);
    node["name"] = object.GetName();
    node["active"] = object.activeSelf();
    node["hideFlags"] = static_cast<unsigned>(object.hideFlags());
    // Layer 0 is left out to keep the JSON small; Fill starts from 0 when the key is missing, so
    // the value survives the round trip.
    if (object.layer() != 0) node["layer"] = object.layer();

    const Transform* transform = object.transform();
    // t refers into node and is finished with before node gets its next key; components and
    // children below follow the same pattern.
    Json& t = node["transform"];
    t = Json::object();
    t["fileID"] = ids.ids.at(transform);
    t["localPosition"] = ToJsonValue(transform->localPosition(), context);
    t["localRotation"] = ToJsonValue(transform->localRotation(), context);
    t["localScale"] = ToJsonValue(transform->localScale(), context);
    // The presence of the "rect" key is also what tells MakeNode to create the rect kind of
    // transform, so it must be written for each RectTransform, even one with default values.
    if (auto* rect = dynamic_cast<const RectTransform*>(transform)) {
        Json& r = t["rect"];
        r = Json::object();
        r["anchorMin"] = ToJsonValue(rect->anchorMin(), context);
        r["anchorMax"] = ToJsonValue(rect->anchorMax(), context);
        r["pivot"] = ToJsonValue(rect->pivot(), context);
        r["sizeDelta"] = ToJsonValue(rect->sizeDelta(), context);
        r["anchoredPosition"] = ToJsonValue(rect->anchoredPosition3D(), context);
    }

    Json& components = node["components"];
    components = Json::array();
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAtIndex(i);
        // The transform has its own entry above, and MakeNode rejects a transform in the component
        // list, so writing it here would make the whole tree unreadable.
        if (component == transform) continue;
        const TypeInfo* type = TypeRegistry::OfObject(*component);
        // Only this component is dropped and the rest of the tree is still written. Its id stays
        // in ids, so a reference to it is written as a fileID that no node carries, which Fill
        // reads back as null.
        if (!type) {
            Log::Error("Component of an unregistered type is not copied, on " + object.GetName() + ": " +
                       typeid(*component).name());
            continue;
        }
        Json entry = Json::object();
        entry["fileID"] = ids.ids.at(component);
        entry["type"] = type->FullName();
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component)) entry["enabled"] = behaviour->enabled();
        // The cast to const void* gives the start of the complete object, not of its Component
        // base, which can lie at another address. Fill makes the same cast before it reads the
        // data back.
        entry["data"] = ToJsonValue(*type, dynamic_cast<const void*>(component), context);
        components.push_back(std::move(entry));
    }

    Json& children = node["children"];
    children = Json::array();
    for (Transform* child : transform->Children()) children.push_back(WriteNode(*child->gameObject(), ids, context));
    return node;
}

// What phase two needs of each node once phase one has made its objects.
struct BuiltNode {
    // Points into the JSON given to Build, which must stay alive and unchanged until Fill is done.
    const Json* json;
    GameObject* object;
};
struct BuiltComponent {
    const Json* json;
    Component* component;
    const TypeInfo* type;
};

// Builds in two phases. MakeNode first creates all objects and components and notes their fileIDs;
// Fill then reads their values. A reference may point to an object later in the tree, so no
// component data can be read before everything exists. One builder serves one Build, as its lists
// are not cleared.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonReadContext& context) : context(context) {}

    // A null root means MakeNode has already destroyed what it made. If Fill fails, the tree is
    // complete but half filled, so it is destroyed here. The caller gets either a whole tree or
    // null with the error in the context.
    GameObject* Build(const Json& in) {
        GameObject* root = MakeNode(in, nullptr);
        if (root && Fill()) return root;
        if (root) DestroyImmediate(root);
        return nullptr;
    }

private:
    bool Fail(std::string message) { return context.Fail(std::move(message)); }

    // An id is optional: an object without one is still built, but nothing in the tree can refer
    // to it. Objects, transforms and components share one number space, so a component with the id
    // of any transform is an error.
    bool Register(const Json& node, Object* object) {
        auto it = node.find("fileID");
        if (it == node.end()) return true;
        int id = 0;
        if (!detail::ReadObjectId(*it, id)) return Fail("fileID is not an integer");
        if (!byId.emplace(id, object).second) return Fail("fileID " + std::to_string(id) + " used twice");
        return true;
    }

    // A missing key leaves out as it was and counts as success; only a value of the wrong type
    // fails.
    bool ReadString(const Json& node, const char* key, std::string& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_string()) return Fail(std::string(key) + " is not a string");
        out = it->get<std::string>();
        return true;
    }

    // Far deeper than any real hierarchy, and shallow enough that building,
    // walking and destroying the tree (all recursive) stay within the stack.
    static constexpr int kMaxDepth = 512;

    // Creates the object for node, then its components, then its children, reading only what
    // creation needs: name, transform kind, types and ids. The root has depth 0, so a node at
    // depth 512 is still accepted and one at 513 fails before anything is created for it.
    GameObject* MakeNode(const Json& node, Transform* parent, int depth = 0) {
        if (depth > kMaxDepth) {
            Fail("the tree is nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return nullptr;
        }
        if (!node.is_object()) {
            Fail("an object of the tree is not a JSON object");
            return nullptr;
        }
        std::string name;
        if (!ReadString(node, "name", name)) return nullptr;
        // Stands in for a missing transform entry, so the checks below need no special case: it
        // has no "rect", giving a plain transform, and no fileID, giving nothing to register.
        static const Json none = Json::object();
        auto transformIt = node.find("transform");
        const Json& transform = transformIt == node.end() ? none : *transformIt;
        if (!transform.is_object()) {
            Fail("transform of '" + name + "' is not an object");
            return nullptr;
        }
        TransformKind kind = transform.contains("rect") ? TransformKind::Rect : TransformKind::Plain;
        GameObject* object = GameObject::CreateDetached(name, kind);
        if (!object) {
            Fail("object '" + name + "' could not be created");
            return nullptr;
        }
        // From here on the object hangs in the tree, so a failure frees it with the root.
        if (parent) object->transform()->SetParent(parent, false);
        // Recorded before the children are made, so nodes lists each parent ahead of its children
        // and Fill sets them in that order.
        nodes.push_back({&node, object});
        if (!Register(node, object) || !Register(transform, object->transform())) return Abandon(object, parent);

        static const TypeAllowList componentTypes = TypeAllowList().AllowDerived(TypeRegistry::Of<Component>());
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Fail("components of '" + name + "' is not an array");
                return Abandon(object, parent);
            }
            for (const Json& entry : *it) {
                // The order of the tests matters: reading "type" from a const JSON object is only
                // valid once the key is known to exist.
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                    Fail("a component of '" + name + "' has no type");
                    return Abandon(object, parent);
                }
                const std::string& typeName = entry["type"].get_ref<const std::string&>();
                const TypeInfo* type = detail::ResolveCreatableType(typeName, componentTypes,
                                                                    TypeRegistry::Of<Component>(), context);
                if (!type) return Abandon(object, parent);
                // CreateDetached has already given the object its transform, of the kind the
                // "rect" key asked for.
                if (type->IsA<Transform>()) {
                    Fail("a transform cannot be added as a component, on '" + name + "'");
                    return Abandon(object, parent);
                }
                // Until release() below, made owns the new object, so the failing return frees it.
                // The cast comes first because AddComponent takes a Component pointer, not an
                // Object one.
                std::unique_ptr<Object> made = type->CreateObject();
                auto* component = dynamic_cast<Component*>(made.get());
                if (!component) {
                    Fail("type '" + type->FullName() + "' cannot be created");
                    return Abandon(object, parent);
                }
                // Ownership passes from made to the unique_ptr built in the next statement;
                // without the release, both would delete the same component.
                made.release();
                if (!object->AddComponent(std::unique_ptr<Component>(component))) {
                    Fail("component '" + type->FullName() + "' could not be added to '" + name + "'");
                    return Abandon(object, parent);
                }
                components.push_back({&entry, component, type});
                if (!Register(entry, component)) return Abandon(object, parent);
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Fail("children of '" + name + "' is not an array");
                return Abandon(object, parent);
            }
            for (const Json& child : *it)
                if (!MakeNode(child, object->transform(), depth + 1)) return Abandon(object, parent);
        }
        return object;
    }

    // A child's failure is reported through the root, which Build destroys.
    GameObject* Abandon(GameObject* object, Transform* parent) {
        // Only the root is destroyed here. A failing child returns null, its parent then abandons
        // itself too, and so on up to the root, whose destruction takes the attached children with
        // it. The pointers left in nodes, components and byId must not be used after that.
        if (!parent) DestroyImmediate(object);
        return nullptr;
    }

    // A missing key keeps what value already holds, so callers load it with the default or the
    // current setting first. On failure the key is added to the error path.
    template <class V>
    bool ReadValue(const Json& node, const char* key, V& value) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!JsonTraits<V>::Read(value, *it, context)) return context.FailIn(key);
        return true;
    }

    // Sets flags, layer, transform and active state of all objects first, then the enabled state
    // and data of all components. By now byId is complete, so references inside the data can be
    // resolved in any direction.
    bool Fill() {
        // References to the tree's own objects go by fileID; the rest to the caller's resolver.
        JsonReadContext inner;
        // An object with a "fileID" key is taken as a reference inside the tree and never reaches
        // the caller's resolver. References written by the caller's own writer must therefore have
        // another shape.
        inner.resolveReference = [this](const Json& in) {
            if (in.is_object()) {
                if (auto it = in.find("fileID"); it != in.end()) {
                    int id = 0;
                    if (!detail::ReadObjectId(*it, id))
                        return Result<Object*>::Failure(ErrorCode::BadData, "fileID is not an integer");
                    auto found = byId.find(id);
                    // An id that belongs to nothing in the tree becomes a null reference, not an
                    // error. This is what happens to references to components WriteNode had to
                    // skip.
                    return Result<Object*>::Success(found == byId.end() ? nullptr : found->second);
                }
            }
            Object* out = nullptr;
            if (!context.ResolveReference(in, out)) return Result<Object*>::Failure(ErrorCode::BadData, context.error);
            return Result<Object*>::Success(out);
        };

        for (const BuiltNode& node : nodes) {
            const Json& json = *node.json;
            bool active = true;
            unsigned hideFlags = 0;
            if (!ReadValue(json, "active", active) || !ReadValue(json, "hideFlags", hideFlags))
                return FailAt(node.object);
            node.object->SetHideFlags(static_cast<HideFlags>(hideFlags));
            int layer = 0;
            if (!ReadValue(json, "layer", layer)) return FailAt(node.object);
            node.object->SetLayer(layer);
            if (auto it = json.find("transform"); it != json.end() && !ReadTransform(*it, *node.object->transform()))
                return FailAt(node.object);
            node.object->SetActive(active);
        }
        for (const BuiltComponent& built : components) {
            const Json& entry = *built.json;
            if (auto it = entry.find("enabled"); it != entry.end()) {
                bool enabled = true;
                // The value is checked for every component that has the key, but applied only to a
                // Behaviour.
                if (!JsonTraits<bool>::Read(enabled, *it, context)) {
                    context.FailIn("enabled");
                    return FailAt(built.component->gameObject());
                }
                if (auto* behaviour = dynamic_cast<Behaviour*>(built.component)) behaviour->SetEnabled(enabled);
            }
            if (auto it = entry.find("data"); it != entry.end()) {
                void* owner = dynamic_cast<void*>(built.component);
                if (!FromJsonOverwrite(*built.type, owner, *it, inner)) {
                    // The data was read with inner, so its error and path are copied to context,
                    // where FailAt and the caller look for them.
                    context.error = inner.error;
                    context.errorPath = inner.errorPath;
                    return FailAt(built.component->gameObject(), built.type->FullName());
                }
            }
        }
        return true;
    }

    // Values start from the transform's current ones, so missing keys change nothing.
    bool ReadTransform(const Json& json, Transform& transform) {
        Vector3 position = transform.localPosition();
        Quaternion rotation = transform.localRotation();
        Vector3 scale = transform.localScale();
        if (!ReadValue(json, "localPosition", position) || !ReadValue(json, "localRotation", rotation) ||
            !ReadValue(json, "localScale", scale))
            return context.FailIn("transform");
        transform.SetLocalRotation(rotation);
        transform.SetLocalScale(scale);
        auto* rect = dynamic_cast<RectTransform*>(&transform);
        auto it = json.find("rect");
        // For a rect transform the anchored position decides where it sits, so localPosition is
        // read and checked but not applied. All five rect values are read before the first is set.
        if (rect && it != json.end()) {
            if (!it->is_object()) return Fail("rect is not an object");
            Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax(), pivot = rect->pivot(),
                    sizeDelta = rect->sizeDelta();
            Vector3 anchored = rect->anchoredPosition3D();
            if (!ReadValue(*it, "anchorMin", anchorMin) || !ReadValue(*it, "anchorMax", anchorMax) ||
                !ReadValue(*it, "pivot", pivot) || !ReadValue(*it, "sizeDelta", sizeDelta) ||
                !ReadValue(*it, "anchoredPosition", anchored))
                return context.FailIn("transform.rect");
            rect->SetAnchorMin(anchorMin);
            rect->SetAnchorMax(anchorMax);
            rect->SetPivot(pivot);
            rect->SetSizeDelta(sizeDelta);
            rect->SetAnchoredPosition3D(anchored);
        } else {
            transform.SetLocalPosition(position);
        }
        return true;
    }

    // Names the object, and the component type if given, in front of the error. For a type Hinge
    // on an object Door the message starts with "object 'Door' (Hinge): ". The full error has to
    // be taken before the path is cleared, or the path to the bad field would be lost.
    bool FailAt(const GameObject* object, const std::string& component = {}) {
        std::string where = "'" + (object ? object->GetName() : std::string()) + "'";
        if (!component.empty()) where += " (" + component + ")";
        std::string detail = context.FullError();
        context.errorPath.clear();
        context.error = "object " + where + ": " + detail;
        return false;
    }

    JsonReadContext& context;
    std::map<int, Object*> byId;
    std::vector<BuiltNode> nodes;
    std::vector<BuiltComponent> components;
};

} // namespace

// The new root is stored before the old one is destroyed, so code run by that destruction already
// finds the new tree. Passing the current root again keeps it, and passing null just drops the old
// tree.
void TemplateTree::Reset(GameObject* detachedRoot) {
    GameObject* old = root.Get();
    root = Handle<GameObject>(detachedRoot);
    if (old && old != detachedRoot) DestroyImmediate(old);
}

// The whole tree is numbered before anything is written, because a component may refer to an
// object that comes later. References within the tree become {"fileID": n}; all others, null
// included, go to the caller's context.
Json WriteObjectTreeJson(const GameObject& root, JsonWriteContext& context) {
    TreeIds ids;
    ids.Walk(root);
    JsonWriteContext inner;
    inner.writeReference = [&](const Object* object) -> Json {
        if (object) {
            if (auto it = ids.ids.find(object); it != ids.ids.end()) {
                Json out = Json::object();
                out["fileID"] = it->second;
                return out;
            }
        }
        return context.WriteReference(object);
    };
    return WriteNode(root, ids, inner);
}

// The returned root is in no scene, and the caller has to place or destroy it. On failure the
// result is null, nothing of the tree is left, and context holds the reason.
GameObject* BuildObjectTree(const Json& in, JsonReadContext& context) {
    TreeBuilder builder(context);
    return builder.Build(in);
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::FromObject(const GameObject& source) {
    auto made = std::make_unique<ObjectTemplate>(source.GetName());
    // A copy that stays detached: built straight from the source's JSON.
    ObjectReferenceTable outside;
    // Writer and reader must come from the same table: references to objects outside the source
    // are written through it and looked up in it again when the copy is built.
    JsonWriteContext write = outside.Writer();
    Json tree = WriteObjectTreeJson(source, write);
    JsonReadContext read = outside.Reader();
    GameObject* root = BuildObjectTree(tree, read);
    if (!root) {
        Log::Error("Template could not be made from " + source.GetName() + ": " + read.FullError());
        return nullptr;
    }
    made->SetRoot(root);
    return made;
}

namespace detail {

// Copies by writing the original to JSON and building it again, then places the copy and enters it
// into a scene. Returns the copied root, or, if counterpart is given, the object in the copy that
// corresponds to it. Null means there was no original, the build failed, the copy did not survive
// its callbacks, or no match was found.
Object* InstantiateTree(const GameObject* original, const Object* counterpart, const InstantiatePlacement& placement) {
    if (!original) return nullptr;
    // Needed only to find the number of counterpart at the end; WriteObjectTreeJson does its own
    // numbering in the same walk order.
    TreeIds ids;
    ids.Walk(*original);

    // Objects outside the original keep being referenced as they are.
    ObjectReferenceTable outside;
    JsonWriteContext write = outside.Writer();
    Json tree = WriteObjectTreeJson(*original, write);
    JsonReadContext read = outside.Reader();
    GameObject* copy = BuildObjectTree(tree, read);
    if (!copy) {
        Log::Error("Instantiate failed for " + original->GetName() + ": " + read.FullError());
        return nullptr;
    }
    // Only the root is renamed, so a copy of "Door" is "Door(Clone)" while its children keep their
    // names.
    copy->SetName(original->GetName() + "(Clone)");
    // Entering a scene runs the copy's callbacks, which may end it at once.
    Handle<GameObject> alive(copy);

    Transform* from = original->transform();
    Transform* to = copy->transform();
    // The parent is set first and the pose after it, so the given position and rotation hold
    // whatever the parent's own pose is.
    if (placement.hasPose) {
        if (placement.parent) to->SetParent(placement.parent, false);
        to->SetPositionAndRotation(placement.position, placement.rotation);
    } else if (placement.parent && !placement.worldSpace) {
        // The copy keeps the original's local values under the new parent: local position (1,0,0)
        // under an unrotated, unscaled parent at (10,0,0) ends up at (11,0,0).
        to->SetParent(placement.parent, false);
    } else {
        // The copy has no parent yet, so the local values it took from the original would count as
        // world values. If the original has local position (1,0,0) under a plain parent at
        // (10,0,0), the copy would sit at 1 instead of 11 without this step.
        to->SetPositionAndRotation(from->position(), from->rotation());
        if (placement.parent) {
            // While the copy has no parent, its local scale is its world scale, so this must come
            // before SetParent, which then keeps the world pose. Without a parent the copy keeps
            // the original's local scale instead.
            to->SetLocalScale(from->lossyScale());
            to->SetParent(placement.parent, true);
        }
    }
    // Entering a scene last: the copy's callbacks see it complete.
    if (!placement.parent) SceneManager::MoveGameObjectToScene(copy, SceneManager::GetActiveScene());
    // The handle is checked, not the raw pointer, which would dangle if a callback had destroyed
    // the copy.
    if (!alive) return nullptr;

    if (!counterpart) return copy;
    auto id = ids.ids.find(counterpart);
    if (id == ids.ids.end()) return nullptr;
    // Walk order is the same in the copy, so the n-th object matches.
    TreeIds copyIds;
    copyIds.Walk(*copy);
    for (const auto& [object, number] : copyIds.ids)
        if (number == id->second) return const_cast<Object*>(object);
    return nullptr;
}

} // namespace detail

GameObject* Instantiate(const GameObject* original) {
    detail::InstantiatePlacement placement;
    // The cast is valid because without a counterpart InstantiateTree returns the copied root or
    // null, never a component.
    return static_cast<GameObject*>(detail::InstantiateTree(original, nullptr, placement));
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    detail::InstantiatePlacement placement;
    placement.parent = parent;
    placement.worldSpace = instantiateInWorldSpace;
    return static_cast<GameObject*>(detail::InstantiateTree(original, nullptr, placement));
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    detail::InstantiatePlacement placement;
    placement.parent = parent;
    // With a pose given, InstantiateTree does not look at worldSpace, so it stays at its default
    // here.
    placement.hasPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return static_cast<GameObject*>(detail::InstantiateTree(original, nullptr, placement));
}

// A null template becomes a null original, for which InstantiateTree returns null without logging;
// the two overloads below do the same.
GameObject* Instantiate(const ObjectTemplate* original) { return Instantiate(original ? original->Root() : nullptr); }

GameObject* Instantiate(const ObjectTemplate* original, Transform* parent, bool instantiateInWorldSpace) {
    return Instantiate(original ? original->Root() : nullptr, parent, instantiateInWorldSpace);
}

GameObject* Instantiate(const ObjectTemplate* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return Instantiate(original ? original->Root() : nullptr, position, rotation, parent);
}

} // namespace engine
