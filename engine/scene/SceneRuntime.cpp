// SceneRuntime: registering objects, activation, the behaviours' callbacks and destruction.
#include "engine/scene/SceneRuntime.h"

#include <algorithm>

#include "engine/scene/FastCast.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneWorld.h"

namespace engine::detail {

namespace {
// Grows whenever a parent or a sibling order changes anywhere.
std::uint64_t g_hierarchyStamp = 0;
} // namespace

// Null means the engine is not running, which is exactly what Running tests. Entry points such as
// CreateObject and RequestLoad check it before they touch scene state.
std::unique_ptr<World> g_world;
TimeState g_time;

double RealNow() {
    if (!g_world) return 0.0;
    // A virtual clock returns the stored virtualNow, so real waiting does not advance it.
    // Otherwise the result is the seconds since realStart on the steady clock, which changes to
    // the system time do not move.
    if (g_world->config.clock == ClockMode::Virtual) return g_world->virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_world->realStart).count();
}

std::map<std::string, SceneManager::SceneBuilder>& Builders() {
    // Built on first use, so a static initializer in another file can already register a scene. It
    // is separate from g_world, so replacing the world leaves the registrations in place.
    static std::map<std::string, SceneManager::SceneBuilder> builders;
    return builders;
}

// Gates the callbacks: a detached object gets no Awake or OnEnable, even when its active flags are
// set.
bool InSceneAndActive(const GameObject* go) {
    return go && !go->IsDetached() && go->activeInHierarchy();
}

void AppendSubtreeHandles(GameObject* go, std::vector<Handle<GameObject>>& out) {
    ForEachInSubtree(go, [&](GameObject* o) { out.emplace_back(o); });
}

std::vector<Handle<GameObject>> SubtreeHandles(GameObject* go) {
    std::vector<Handle<GameObject>> out;
    AppendSubtreeHandles(go, out);
    return out;
}

bool SceneRuntime::Running() { return g_world != nullptr; }

// Behaviour registry and activation ----------------------------------------

void SceneRuntime::Register(Behaviour* b) {
    // A slot of 0 or more means already registered. SetSceneRecursive relies on this when it
    // registers the behaviours of an object that merely changes scene, so they keep their sequence
    // and appear once.
    if (!g_world || b->m_slot >= 0) return;
    b->m_executionOrder = b->DefaultExecutionOrder();
    // The sequence breaks ties between equal execution orders, so such behaviours run in the order
    // they were registered.
    b->m_sequence = g_world->nextSequence++;
    b->m_slot = static_cast<int>(g_world->behaviours.size());
    g_world->behaviours.push_back(b);
    g_world->behavioursDirty = true;
    g_world->passSlotsStale = true;
}

void SceneRuntime::Unregister(Behaviour* b) {
    if (!g_world || b->m_slot < 0) return;
    auto& list = g_world->behaviours;
    // The entry is nulled, not erased, because a walk by index may be in progress and erasing
    // would shift later behaviours into slots already passed. SortBehaviours drops the nulls
    // later.
    if (b->m_slot < static_cast<int>(list.size()) && list[static_cast<std::size_t>(b->m_slot)] == b)
        list[static_cast<std::size_t>(b->m_slot)] = nullptr;
    b->m_slot = -1;
    g_world->behavioursDirty = true;
}

void SceneRuntime::SortBehaviours() {
    // Does nothing while a walk is running, since reordering would make it skip or repeat
    // behaviours. The dirty flag stays set, so a later call does the work.
    if (!g_world || !g_world->behavioursDirty || g_world->iterating > 0) return;
    auto& list = g_world->behaviours;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Lower execution order comes first, then lower sequence. For example, behaviours with (order,
    // sequence) of (0, 1), (-5, 2) and (0, 3) end up with sequences 2, 1, 3.
    std::stable_sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->m_executionOrder != b->m_executionOrder) return a->m_executionOrder < b->m_executionOrder;
        return a->m_sequence < b->m_sequence;
    });
    // Removing nulls and sorting moves entries, so each slot must be rewritten; Unregister finds a
    // behaviour through its slot alone.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->m_slot = static_cast<int>(i);
    g_world->behavioursDirty = false;
    g_world->passSlotsStale = true;
}

// Brings a behaviour's callbacks in line with its current state. Callers change the state first
// (active flag, enabled flag, parent or scene) and then call this, which works out from the flags
// which of Awake, OnEnable and OnDisable is due. Calling it again with nothing changed calls none
// of them.
void SceneRuntime::Refresh(Behaviour* b) {
    if (!b || !b->gameObject()) return;
    Handle<Behaviour> guard(b);
    GameObject* go = b->gameObject();
    bool live = !b->m_destroying && !go->m_destroying;
    bool active = live && InSceneAndActive(go);
    if (active && !b->m_awoken) {
        // Set before the call, so an Awake that triggers another Refresh of the same behaviour
        // does not run Awake twice. The enabled flag is not asked: a disabled behaviour on an
        // active object still awakes.
        b->m_awoken = true;
        Guarded(b, "Awake", [&] { b->Awake(); });
        if (!guard) return;
        // Awake may have deactivated or begun destroying the object, so the earlier answer is
        // stale and OnEnable must not rest on it.
        active = !b->m_destroying && !go->m_destroying && InSceneAndActive(go);
    }
    bool shouldEnable = active && b->m_enabled && b->m_awoken;
    if (shouldEnable && !b->m_onEnableCalled) {
        b->m_onEnableCalled = true;
        g_world->passSlotsStale = true;
        Guarded(b, "OnEnable", [&] { b->OnEnable(); });
    } else if (!shouldEnable && b->m_onEnableCalled) {
        b->m_onEnableCalled = false;
        Guarded(b, "OnDisable", [&] { b->OnDisable(); });
    }
    if (!guard) return;
    // Routines stop when the object goes inactive, leaves the scene or is being destroyed. The
    // enabled flag is left out of the test, so disabling only the behaviour gets OnDisable but
    // keeps its routines running.
    if (!(!b->m_destroying && !go->m_destroying && InSceneAndActive(go))) SceneRuntime::StopRoutines(b);
}

namespace {

// The handle lists of the subtree refreshes in progress, one pair per depth
// (a callback of one refresh may start another), kept between refreshes so a
// warm one allocates nothing.
struct RefreshLists {
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Behaviour>> behaviours;
};

class RefreshListsInUse {
public:
    RefreshListsInUse() {
        // Each nesting depth has its own pair: a refresh started by a callback at depth 0 uses
        // lists[1] and leaves the outer loop's handles alone. The pairs are held by pointer, so
        // growing the outer vector does not move one that is in use.
        if (depth == lists.size()) lists.push_back(std::make_unique<RefreshLists>());
        mine = lists[depth++].get();
    }
    ~RefreshListsInUse() {
        // Emptied, so the lists keep no destroyed object's anchor alive.
        mine->objects.clear();
        mine->behaviours.clear();
        // Depth works as a stack, so these objects must end in the reverse order of their
        // creation; as local variables they do.
        --depth;
    }
    RefreshListsInUse(const RefreshListsInUse&) = delete;
    RefreshListsInUse& operator=(const RefreshListsInUse&) = delete;
    RefreshLists& operator*() const { return *mine; }

private:
    static inline std::vector<std::unique_ptr<RefreshLists>> lists;
    static inline std::size_t depth = 0;
    RefreshLists* mine;
};

} // namespace

void SceneRuntime::RefreshSubtree(GameObject* go) {
    RefreshListsInUse inUse;
    RefreshLists& lists = *inUse;
    // The whole subtree is captured as handles before any callback runs. Callbacks may destroy or
    // re-parent objects, and a destroyed one then yields null instead of a dangling pointer.
    AppendSubtreeHandles(go, lists.objects);
    for (const Handle<GameObject>& object : lists.objects) {
        GameObject* o = object.Get();
        if (!o) continue;
        // One behaviour list serves every object in turn, so it must be emptied or the previous
        // object's behaviours would be refreshed again.
        lists.behaviours.clear();
        AppendComponentHandles(o, lists.behaviours);
        for (const Handle<Behaviour>& behaviour : lists.behaviours)
            if (behaviour) Refresh(behaviour.Get());
    }
}

void SceneRuntime::SetSceneRecursive(GameObject* go, int handle) {
    ForEachInSubtree(go, [&](GameObject* o) {
        // Only marks and registers; it calls no callbacks. SetParent and MoveToScene follow it
        // with RefreshSubtree, which then sees the new scene on every object. Handle 0 marks the
        // subtree as being in no scene, so nothing is registered for it.
        o->m_sceneHandle = handle;
        if (handle != 0)
            for (int i = 0; i < o->componentCount(); ++i)
                if (Behaviour* b = AsBehaviour(o->GetComponentAtIndex(i))) Register(b);
    });
}

namespace {
std::vector<GameObject*>* RootsOf(int handle) {
    if (!g_world) return nullptr;
    auto it = g_world->scenes.find(handle);
    return it == g_world->scenes.end() ? nullptr : &it->second.roots;
}
} // namespace

void SceneRuntime::RemoveRoot(GameObject* go) {
    if (auto* roots = RootsOf(go->m_sceneHandle)) {
        auto it = std::find(roots->begin(), roots->end(), go);
        if (it != roots->end()) roots->erase(it);
    }
}

void SceneRuntime::AddRoot(GameObject* go, int handle) {
    if (auto* roots = RootsOf(handle)) roots->push_back(go);
}

void SceneRuntime::NotifyChildrenChanged(Transform* t) {
    // Null is accepted because SetParent passes whatever its parent handles still hold, including
    // a parent that was absent or has been destroyed by a callback.
    if (!t || t->gameObject()->m_destroying) return;
    RefreshListsInUse inUse;
    RefreshLists& lists = *inUse;
    AppendComponentHandles(t->gameObject(), lists.behaviours);
    for (const Handle<Behaviour>& b : lists.behaviours)
        if (b && b->m_onEnableCalled) Guarded(b.Get(), "OnTransformChildrenChanged", [&] { b->OnTransformChildrenChanged(); });
}

// Deletes the subtree without callbacks; the caller has run them.
void SceneRuntime::DeleteSubtree(GameObject* go) {
    // Children go first, from the back, so each removal is a cheap pop. The child is unlinked from
    // both sides before the recursion, so it no longer points to a parent that is about to go.
    while (go->transform()->childCount() > 0) {
        Transform* last = go->transform()->GetChild(go->transform()->childCount() - 1);
        go->transform()->m_children.pop_back();
        last->m_parent = nullptr;
        DeleteSubtree(last->gameObject());
    }
    for (int i = 0; i < go->componentCount(); ++i)
        if (Behaviour* b = AsBehaviour(go->GetComponentAtIndex(i))) {
            // Must come before the object is freed, as the behaviour list holds raw pointers that
            // later walks would follow.
            Unregister(b);
            SceneRuntime::StopRoutines(b);
        }
    if (!g_world) return;
    auto it = g_world->objects.find(go);
    if (it == g_world->objects.end()) return;
    // Out of the table first: component destructors may look objects up.
    std::unique_ptr<GameObject> owned = std::move(it->second);
    g_world->objects.erase(it);
    owned.reset();
}

void SceneRuntime::SendApplicationMessage(const char* what, const std::function<void(Behaviour*)>& fn) {
    if (!g_world) return;
    // While this count is above zero SortBehaviours leaves the list alone, so index i stays
    // meaningful. Behaviours registered by a callback are appended and the growing size is read
    // each round, so they can receive this same message.
    g_world->iterating++;
    for (std::size_t i = 0; i < g_world->behaviours.size(); ++i) {
        Behaviour* b = g_world->behaviours[i];
        if (!b || !b->m_awoken || b->m_destroying || !InSceneAndActive(b->gameObject())) continue;
        Guarded(b, what, [&] { fn(b); });
    }
    g_world->iterating--;
    // Catches up on the clean-up put off during the walk; it still waits if an outer walk is
    // running.
    SortBehaviours();
}

// ---- Objects ----------------------------------------------------------------

GameObject* SceneRuntime::CreateObject(std::string name, TransformKind kind, Transform* parent, bool detached) {
    if (!g_world) {
        Log::Error("A scene object was created before the engine booted: " + name);
        return nullptr;
    }
    // A dying parent has already had its subtree listed for callbacks, so a child added now would
    // be deleted without them.
    if (parent && parent->gameObject()->m_destroying) {
        Log::Error("Cannot create '" + name + "' under an object that is being destroyed");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    transform->owner = go;
    go->m_transform = transform.get();
    // The transform must be the first component: Attach replaces index 0 when a RectTransform
    // takes over.
    go->m_components.push_back(std::move(transform));
    g_world->objects.emplace(go, std::move(owned));
    if (parent) {
        // A child takes its parent's scene, so a child of a detached parent is detached too,
        // whatever the detached argument says. Only parentless objects enter a root list.
        go->m_sceneHandle = parent->gameObject()->m_sceneHandle;
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        // The parent's callbacks may end it, and the new object with it.
        Handle<GameObject> guard(go);
        NotifyChildrenChanged(parent);
        if (!guard) return nullptr;
    } else if (!detached) {
        go->m_sceneHandle = g_world->activeScene;
        AddRoot(go, go->m_sceneHandle);
    }
    return go;
}

Component* SceneRuntime::Attach(GameObject* go, std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!g_world) {
        Log::Error("A component was added before the engine booted");
        return nullptr;
    }
    if (go->m_destroying) {
        Log::Error("Cannot add a component to '" + go->name() + "' while it is being destroyed");
        return nullptr;
    }
    if (component->owner) {
        Log::Error("A component can belong to one scene object only");
        return nullptr;
    }
    if (auto* newTransform = dynamic_cast<Transform*>(component.get())) {
        auto* rect = dynamic_cast<RectTransform*>(newTransform);
        Transform* old = go->m_transform;
        // The one accepted case is a RectTransform replacing a plain Transform. A plain Transform,
        // or a second RectTransform, is refused and the rejected component is freed on return.
        if (!rect || dynamic_cast<RectTransform*>(old)) {
            Log::Error("Cannot add another Transform to '" + go->name() + "'");
            return nullptr;
        }
        // The RectTransform takes the plain transform's place.
        Vector3 localPosition = old->localPosition();
        rect->owner = go;
        rect->m_localRotation = old->m_localRotation;
        rect->m_localScale = old->m_localScale;
        rect->m_parent = old->m_parent;
        rect->m_children = std::move(old->m_children);
        old->m_children.clear();
        // Children and parent must point to the new transform before the assignment to slot 0
        // below, which frees the old one. Replacing in the sibling list, not appending, keeps the
        // object's place among its siblings.
        for (Transform* child : rect->m_children) child->m_parent = rect;
        if (rect->m_parent) {
            auto& siblings = rect->m_parent->m_children;
            std::replace(siblings.begin(), siblings.end(), old, static_cast<Transform*>(rect));
        }
        rect->SetLocalPosition(localPosition);
        go->m_transform = rect;
        go->m_components[0] = std::move(component);
        return rect;
    }
    Component* raw = component.get();
    raw->owner = go;
    go->m_components.push_back(std::move(component));
    if (Behaviour* b = AsBehaviour(raw)) {
        // On a detached object the behaviour is only stored. It is registered and awoken later,
        // when SetSceneRecursive and RefreshSubtree bring the object into a scene.
        if (!go->IsDetached()) {
            // Awake or OnEnable may end the behaviour or its object at once.
            Handle<Component> guard(raw);
            Register(b);
            Refresh(b);
            return guard.Get();
        }
    }
    return raw;
}

void SceneRuntime::DestroyObjectNow(GameObject* go) {
    if (!go || go->m_destroying) return;
    Handle<GameObject> root(go);
    std::vector<Handle<GameObject>> subtree = SubtreeHandles(go);
    // The whole subtree is marked before the first callback, so from there on CreateObject, Attach
    // and SetParent refuse to add to it, and a nested destroy of any part returns at once.
    for (auto& o : subtree) o->m_destroying = true;
    // OnDisable for the whole subtree, then OnDestroy.
    for (auto& o : subtree) {
        if (!o) continue;
        for (auto& b : ComponentHandles<Behaviour>(o.Get())) {
            if (!b) continue;
            if (b->m_onEnableCalled) {
                // Cleared before the call, so nothing run by OnDisable can bring about a second
                // one.
                b->m_onEnableCalled = false;
                Guarded(b.Get(), "OnDisable", [&] { b->OnDisable(); });
            }
            if (b) StopRoutines(b.Get());
        }
    }
    for (auto& o : subtree) {
        if (!o) continue;
        for (auto& b : ComponentHandles<Behaviour>(o.Get())) {
            // OnDestroy pairs with Awake: a behaviour whose object was never active gets neither.
            if (!b || !b->m_awoken || b->m_destroying) continue;
            b->m_destroying = true;
            Guarded(b.Get(), "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // A callback may have destroyed an ancestor, which deletes this subtree as well; go would then
    // dangle.
    if (!root) return;
    Transform* parent = go->transform()->m_parent;
    if (parent) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
        go->transform()->m_parent = nullptr;
    } else {
        RemoveRoot(go);
    }
    DeleteSubtree(go);
    // Comes after the deletion, so the parent's handlers see the child list without the removed
    // object.
    if (parent) NotifyChildrenChanged(parent);
}

void SceneRuntime::DestroyComponentNow(Component* component) {
    if (!component || component->m_destroying) return;
    GameObject* go = component->owner;
    if (!go) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Cannot destroy the Transform of '" + go->name() + "'; destroy the scene object instead");
        return;
    }
    Handle<Component> guard(component);
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->m_onEnableCalled) {
            b->m_onEnableCalled = false;
            Guarded(b, "OnDisable", [&] { b->OnDisable(); });
        }
        // OnDisable may have removed the component or its whole object. The check is repeated
        // after OnDestroy for the same reason, before b, component or go is used again.
        if (!guard) return;
        StopRoutines(b);
        if (b->m_awoken && !b->m_destroying) {
            b->m_destroying = true;
            Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
        if (!guard) return;
        Unregister(b);
    }
    component->m_destroying = true;
    auto& list = go->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void SceneRuntime::RequestDestroy(Object* object) {
    if (!object || !g_world) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // An object is queued once, however often its destruction is requested before it happens.
        // Nothing is destroyed here, so the caller can go on using the object for now.
        if (go->m_destroyPending || go->m_destroying) return;
        go->m_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Cannot destroy the Transform of '" + c->name() + "'; destroy the scene object instead");
            return;
        }
        if (c->m_destroying) return;
    }
    g_world->pendingDestroy.emplace_back(object);
}

void SceneRuntime::SetActive(GameObject* go, bool value) {
    if (go->m_activeSelf == value) return;
    go->m_activeSelf = value;
    // The flag is kept even for a detached object; its effect shows when the object enters a scene
    // and is refreshed.
    if (!g_world || go->IsDetached() || go->m_destroying) return;
    RefreshSubtree(go);
}

void SceneRuntime::SetEnabled(Behaviour* b, bool value) {
    if (b->m_enabled == value) return;
    b->m_enabled = value;
    if (g_world && b->gameObject() && !b->gameObject()->IsDetached()) Refresh(b);
}

// Through the kept lists: pooled copies are re-parented during play, which must not allocate.
void SceneRuntime::NotifyParentChanged(Transform* t) {
    RefreshListsInUse inUse;
    RefreshLists& lists = *inUse;
    AppendSubtreeHandles(t->gameObject(), lists.objects);
    for (const Handle<GameObject>& object : lists.objects) {
        GameObject* o = object.Get();
        if (!o) continue;
        lists.behaviours.clear();
        AppendComponentHandles(o, lists.behaviours);
        for (const Handle<Behaviour>& b : lists.behaviours)
            if (b && b->m_onEnableCalled) Guarded(b.Get(), "OnTransformParentChanged", [&] { b->OnTransformParentChanged(); });
    }
}

// Callers can keep the value and compare it later: an unchanged stamp means no SetParent or
// SetSiblingIndex has altered the hierarchy since.
std::uint64_t SceneRuntime::HierarchyStamp() { return g_hierarchyStamp; }

void SceneRuntime::NotifyRectDimensionsChanged(GameObject* go) {
    // By index: layout changes sizes often, and a handler may add components.
    for (int i = 0; go && i < go->componentCount(); ++i) {
        Behaviour* b = AsBehaviour(go->GetComponentAtIndex(i));
        if (b && b->m_onEnableCalled && b->m_enabled)
            Guarded(b, "OnRectTransformDimensionsChange", [&] { b->OnRectTransformDimensionsChange(); });
    }
}

bool SceneRuntime::SetParent(Transform* t, Transform* newParent, bool worldPositionStays) {
    if (newParent == t->m_parent) return true;
    GameObject* go = t->gameObject();
    // Without this check the hierarchy would become a loop, and walks up or down it would not end.
    if (newParent && newParent->IsChildOf(t)) {
        Log::Error("Cannot parent '" + go->name() + "' under itself or one of its children");
        return false;
    }
    if (go->m_destroying || (newParent && newParent->gameObject()->m_destroying)) {
        Log::Error("Cannot change the parent of '" + go->name() + "' while it or the new parent is being destroyed");
        return false;
    }
    // The world values must be read while the old parent is still linked; afterwards the same
    // calls would answer relative to the new one.
    Vector3 worldPosition = t->position();
    Quaternion worldRotation = t->rotation();
    Vector3 worldScale = t->lossyScale();
    ++g_hierarchyStamp;

    Transform* oldParent = t->m_parent;
    if (oldParent) {
        auto& siblings = oldParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    } else {
        RemoveRoot(go);
    }
    t->m_parent = newParent;
    // An object that loses its parent becomes a root of the scene it is already in; one that gains
    // a parent takes over that parent's scene.
    int sceneHandle = go->m_sceneHandle;
    if (newParent) {
        newParent->m_children.push_back(t);
        sceneHandle = newParent->gameObject()->m_sceneHandle;
    } else {
        AddRoot(go, sceneHandle);
    }

    if (worldPositionStays) {
        Quaternion parentRotation = newParent ? newParent->rotation() : Quaternion::identity;
        t->m_localRotation = Quaternion::Inverse(parentRotation) * worldRotation;
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
        // Local scale is world scale over parent scale: a world scale of 6 under a parent scale of
        // 2 gives 3. On an axis where the parent's scale is 0 the world value is kept, which
        // avoids a division by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        t->m_localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z));
        t->SetPosition(worldPosition);
    }
    t->LocalValuesChanged();
    t->ParentChanged();

    // Comes before RefreshSubtree, since Awake and OnEnable depend on the object being in a scene
    // and a behaviour should be registered by then.
    if (sceneHandle != go->m_sceneHandle) SetSceneRecursive(go, sceneHandle);
    // The callbacks below may destroy any of the three.
    Handle<Transform> guard(t), oldGuard(oldParent), newGuard(newParent);
    RefreshSubtree(go);
    if (guard) NotifyParentChanged(t);
    NotifyChildrenChanged(oldGuard.Get());
    NotifyChildrenChanged(newGuard.Get());
    return true;
}

int SceneRuntime::GetSiblingIndex(const Transform* t) {
    const std::vector<GameObject*>* roots = nullptr;
    if (t->m_parent) {
        auto& siblings = t->m_parent->m_children;
        auto it = std::find(siblings.begin(), siblings.end(), t);
        // Index 0 doubles as the answer when the object is in no list, so 0 alone does not prove
        // that it is first.
        return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
    }
    roots = RootsOf(t->gameObject()->m_sceneHandle);
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), t->gameObject());
    return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The limit is the size after removal, so the last place stays reachable. In [A, B, C], moving
    // A to index 2 leaves [B, C] and gives [B, C, A]; index 9 gives the same, and -1 puts A first.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
} // namespace

void SceneRuntime::SetSiblingIndex(Transform* t, int index) {
    ++g_hierarchyStamp;
    if (t->m_parent) {
        MoveWithin(t->m_parent->m_children, t, index);
        NotifyChildrenChanged(t->m_parent);
    } else if (auto* roots = RootsOf(t->gameObject()->m_sceneHandle)) {
        MoveWithin(*roots, t->gameObject(), index);
    }
}

bool SceneRuntime::MoveToScene(GameObject* go, int sceneHandle) {
    if (!go || !g_world) return false;
    if (!SceneValid(sceneHandle)) {
        Log::Error("Cannot move '" + go->name() + "' to a scene that is not loaded");
        return false;
    }
    if (go->transform()->parent()) {
        Log::Error("Only a root object can move to another scene: " + go->name());
        return false;
    }
    if (go->m_destroying) return false;
    // Already being there counts as success, and returning early keeps the object's place among
    // the roots, which removing and adding would change to last.
    if (go->m_sceneHandle == sceneHandle) return true;
    RemoveRoot(go);
    AddRoot(go, sceneHandle);
    SetSceneRecursive(go, sceneHandle);
    RefreshSubtree(go);
    return true;
}

void SceneRuntime::MakeSurvivor(GameObject* go) {
    if (!go || !g_world) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->name());
        return;
    }
    MoveToScene(go, g_world->survivorScene);
}

void SceneRuntime::Forget(Behaviour* b) {
    Unregister(b);
    StopRoutines(b);
}

void SceneRuntime::CollectSceneObjects(std::vector<GameObject*>& out) {
    out.clear();
    if (!g_world) return;
    // Walks down from the root lists, so survivors are included while detached objects, which are
    // in no root list, are not.
    for (auto& [handle, scene] : g_world->scenes)
        for (GameObject* root : scene.roots) ForEachInSubtree(root, [&](GameObject* o) { out.push_back(o); });
}

// ---- Scenes -----------------------------------------------------------------

bool SceneRuntime::SceneValid(int handle) { return g_world && g_world->scenes.count(handle) > 0; }

std::string SceneRuntime::SceneName(int handle) {
    if (!g_world) return {};
    auto it = g_world->scenes.find(handle);
    return it == g_world->scenes.end() ? std::string() : it->second.name;
}

const std::vector<GameObject*>* SceneRuntime::SceneRoots(int handle) { return RootsOf(handle); }

int SceneRuntime::ActiveScene() { return g_world ? g_world->activeScene : 0; }

int SceneRuntime::SceneByName(const std::string& name) {
    if (!g_world) return 0;
    for (auto& [handle, scene] : g_world->scenes)
        if (scene.name == name) return handle;
    return 0;
}

int SceneRuntime::SceneCount() {
    // The scene of surviving objects is not counted, as it is not a loaded scene of the build.
    return g_world ? static_cast<int>(g_world->scenes.size()) - 1 : 0;
}

int SceneRuntime::NewScene(const std::string& name) {
    // Handles only count up within a world, so a Scene value kept from an unloaded scene does not
    // come to name a newer one.
    int handle = g_world->nextSceneHandle++;
    SceneData data;
    data.name = name;
    data.loadTime = g_time.time;
    g_world->scenes.emplace(handle, std::move(data));
    return handle;
}

void SceneRuntime::DestroyRootsOf(int handle) {
    // Objects that the destroyed ones create meanwhile land in the same scene; keep going.
    for (int pass = 0; pass < 64; ++pass) {
        auto* roots = RootsOf(handle);
        if (!roots || roots->empty()) return;
        std::vector<Handle<GameObject>> copy;
        // DestroyObjectNow erases from the root list, so that list cannot be walked directly.
        // Handles also cover a root whose callbacks destroy another root further on.
        for (GameObject* go : *roots) copy.emplace_back(go);
        for (auto& go : copy)
            if (go) DestroyObjectNow(go.Get());
    }
    Log::Error("Scene objects kept creating objects while their scene was unloaded");
}

void SceneRuntime::LoadSceneNow(const std::string& name) {
    CallbackScope scope;
    SceneManager::SceneBuilder builder;
    auto found = Builders().find(name);
    // Copied out of the table, so callbacks or the builder itself may replace or remove the
    // registration without destroying the function being run. If the name was unregistered after
    // the request, the scene loads with no builder.
    if (found != Builders().end()) builder = found->second;
    int oldHandle = g_world->activeScene;
    if (oldHandle != 0) {
        DestroyRootsOf(oldHandle);
        SceneManager::sceneUnloaded.Raise(Scene(oldHandle));
        DestroyRootsOf(oldHandle);  // whatever the handlers made there
        // Objects that kept making objects while being destroyed go without callbacks.
        if (auto* roots = RootsOf(oldHandle))
            while (!roots->empty()) {
                GameObject* go = roots->back();
                roots->pop_back();
                DeleteSubtree(go);
            }
        g_world->scenes.erase(oldHandle);
    }
    int handle = NewScene(name);
    // The new scene must be active before the handlers and the builder run, as CreateObject puts
    // parentless objects into the active scene.
    g_world->activeScene = handle;
    SceneManager::activeSceneChanged.Raise(Scene(oldHandle), Scene(handle));
    if (builder) {
        try {
            builder(Scene(handle));
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Building scene '" + name + "' threw an unknown exception");
        }
    }
    SceneManager::sceneLoaded.Raise(Scene(handle), LoadSceneMode::Single);
}

bool SceneRuntime::RequestLoad(const std::string& name) {
    if (!g_world) {
        Log::Error("Scene '" + name + "' cannot load before the engine boots");
        return false;
    }
    if (!Builders().count(name)) {
        Log::Error("Scene '" + name + "' cannot load: no scene of that name is registered");
        return false;
    }
    if (g_world->inFrame) {
        g_world->hasPendingLoad = true;
        // One pending name is kept, so the last request in a frame wins: asking for A and then B
        // leaves only B, though both calls return true.
        g_world->pendingLoad = name;
    } else {
        LoadSceneNow(name);
    }
    return true;
}

} // namespace engine::detail
