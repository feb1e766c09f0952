// LayoutRebuilder: finding layout roots, pooling their rebuilders, and the pass itself.
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Finds the outermost rect a change affects, queues one pooled rebuilder for it, and runs the four
// walks that make up a layout pass. A mark climbs through the parent groups, takes a rebuilder
// from the pool and registers it; Rebuild() does the work and LayoutComplete() returns the
// rebuilder. The pool is shared by all of these steps, and its running count tells the marking
// code that a pass is under way. Groups that change during a pass wait in a separate list, which
// is turned into ordinary marks before canvases render.
struct LayoutRebuilderPool {
    std::vector<std::unique_ptr<LayoutRebuilder>> owned;
    std::vector<LayoutRebuilder*> free;
    // Registered with the canvas update registry, one per root.
    std::vector<LayoutRebuilder*> pending;
    // Groups marked during a pass. Handles, because a rect may be destroyed before the list is
    // flushed.
    std::vector<Handle<RectTransform>> nextFrame;
    // The list FlushNextFrame() is walking, kept apart from nextFrame so the two can trade buffers
    // and keep their capacity.
    std::vector<Handle<RectTransform>> flushing;
    // Passes running now (a controller may force a nested one).
    int running = 0;

    // Reuses the most recently released rebuilder first. The raw pointers in the other lists stay
    // valid when owned grows, because each rebuilder is its own heap object.
    LayoutRebuilder* Take(RectTransform* root) {
        LayoutRebuilder* r = nullptr;
        if (free.empty()) {
            owned.push_back(std::make_unique<LayoutRebuilder>());
            r = owned.back().get();
        } else {
            r = free.back();
            free.pop_back();
        }
        r->m_root = root;
        return r;
    }
    void Release(LayoutRebuilder* r) {
        // An empty root is also what marks a rebuilder as dead, so one that stayed in pending
        // after its release would be released again by ReclaimDead().
        r->m_root = nullptr;
        free.push_back(r);
    }
    // A root destroyed while waiting is dropped by the registry without a
    // LayoutComplete; its rebuilder comes back here.
    void ReclaimDead() {
        for (std::size_t i = 0; i < pending.size();) {
            if (pending[i]->m_root) {
                ++i;
                continue;
            }
            // Unregistered before it goes back to the pool, so the registry does not keep an entry
            // for a rebuilder that may soon serve another root.
            CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(pending[i]);
            Release(pending[i]);
            // The last entry fills the gap and i stays put so that it gets checked too: removing A
            // from [A, B, C] leaves [C, B], and C is looked at next.
            pending[i] = pending.back();
            pending.pop_back();
        }
    }
};

namespace {

LayoutRebuilderPool& RebuilderPool() {
    static LayoutRebuilderPool pool;
    return pool;
}

template <class I>
I* AsEnabled(Component* c) {
    auto* i = FastCast<I>(c);
    if (!i) return nullptr;
    // Components that are not Behaviours cannot be disabled and always pass this test.
    if (const Behaviour* b = AsBehaviour(c); b && !b->isActiveAndEnabled()) return nullptr;
    return i;
}

template <class I>
bool HasEnabled(const GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (AsEnabled<I>(go->GetComponentAtIndex(i))) return true;
    return false;
}

RectTransform* ActiveRectChild(const RectTransform* rect, int i) {
    RectTransform* child = AsRectTransform(rect->GetChild(i));
    // An inactive child ends the walk there, so nothing below it is calculated or placed.
    return child && child->gameObject()->activeInHierarchy() ? child : nullptr;
}

// Children first: a group's sizes come from its children's. Only below
// objects with controllers: the control pass goes no deeper either.
void PerformLayoutCalculation(RectTransform* rect, void (*action)(ILayoutElement&)) {
    GameObject* go = rect->gameObject();
    // Without a controller the object is a leaf of the pass: its own elements report sizes, but
    // its children are not visited.
    if (!HasEnabled<ILayoutController>(go)) {
        for (int i = 0; i < go->componentCount(); ++i)
            if (auto* e = AsEnabled<ILayoutElement>(go->GetComponentAtIndex(i))) action(*e);
        return;
    }
    for (int i = 0; i < rect->childCount(); ++i)
        if (RectTransform* child = ActiveRectChild(rect, i)) PerformLayoutCalculation(child, action);
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* e = AsEnabled<ILayoutElement>(go->GetComponentAtIndex(i))) action(*e);
}

// Parents first: a group places its children before they place theirs. An
// object's own size (self controllers) is settled before it places children.
// Below an object without controllers any group is a root of its own.
void PerformLayoutControl(RectTransform* rect, void (*action)(ILayoutController&)) {
    GameObject* go = rect->gameObject();
    bool any = false;
    // Pass 0 runs the self controllers and pass 1 the others, whatever the component order on the
    // object. The test below skips a controller whose kind does not match the pass.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            auto* controller = AsEnabled<ILayoutController>(c);
            if (!controller || (FastCast<ILayoutSelfController>(c) != nullptr) != (pass == 0)) continue;
            action(*controller);
            any = true;
        }
    if (!any) return;
    for (int i = 0; i < rect->childCount(); ++i)
        if (RectTransform* child = ActiveRectChild(rect, i)) PerformLayoutControl(child, action);
}

void FlushNextFrame() {
    auto& pool = RebuilderPool();
    // flushing was left empty by the previous flush, so nextFrame starts empty again after the
    // swap.
    pool.flushing.swap(pool.nextFrame);
    for (const Handle<RectTransform>& rect : pool.flushing)
        if (rect) LayoutRebuilder::MarkLayoutForRebuild(rect.Get());
    pool.flushing.clear();
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    // The test covers forced passes, counted in running, as well as the registry's own layout
    // phase.
    if (RebuilderPool().running > 0 || CanvasUpdateRegistry::IsRebuildingLayout()) return;
    RectTransform* root = rect;
    for (;;) {
        RectTransform* parent = AsRectTransform(root->parent());
        // One parent without an enabled group ends the climb. For a button in a row in a column in
        // a plain panel, the root is the column, even if a group sits above the panel.
        if (!parent || !HasEnabled<ILayoutGroup>(parent->gameObject())) break;
        root = parent;
    }
    // No parent group and no controller of its own: there is nothing to lay out. After a climb
    // this test is not needed, because the root was reached through its enabled group.
    if (root == rect && !HasEnabled<ILayoutController>(rect->gameObject())) return;
    MarkLayoutRootForRebuild(root);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* root) {
    auto& pool = RebuilderPool();
    // Runs first so that rebuilders of destroyed roots can be reused by Take() below.
    pool.ReclaimDead();
    for (const LayoutRebuilder* r : pool.pending)
        if (r->m_root.Get() == root) return;
    LayoutRebuilder* r = pool.Take(root);
    // The registry can refuse the rebuilder. It joins pending only when accepted, since otherwise
    // no LayoutComplete() would ever take it out.
    if (CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(r))
        pool.pending.push_back(r);
    else
        pool.Release(r);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->gameObject()) return;
    // This rebuilder never enters pending or the registry, so it is released by hand, and a
    // rebuild already waiting for the same root still runs later. Nested calls each take their
    // own.
    LayoutRebuilder* r = RebuilderPool().Take(layoutRoot);
    r->Rebuild(CanvasUpdate::Layout);
    RebuilderPool().Release(r);
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    RectTransform* root = m_root.Get();
    if (executing != CanvasUpdate::Layout || !root) return;
    auto& pool = RebuilderPool();
    // A count and not a flag: when a nested pass ends, the value drops from 2 to 1 and marks are
    // still held off for the outer pass.
    ++pool.running;
    // Widths are set before vertical inputs are calculated because a height can depend on the
    // width, as with wrapped text. Each control walk needs the sizes from the calculation just
    // before it.
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    --pool.running;
}

Transform* LayoutRebuilder::transform() const { return m_root.Get(); }

void LayoutRebuilder::LayoutComplete() {
    auto& pool = RebuilderPool();
    auto it = std::find(pool.pending.begin(), pool.pending.end(), this);
    // A rebuilder that is not pending was already released; releasing it again would put it in the
    // free list twice and hand it to two roots.
    if (it == pool.pending.end()) return;
    *it = pool.pending.back();
    pool.pending.pop_back();
    pool.Release(this);
}

int LayoutRebuilder::pendingCount() {
    RebuilderPool().ReclaimDead();
    return static_cast<int>(RebuilderPool().pending.size());
}

namespace detail {
void MarkGroupLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    if (RebuilderPool().running == 0 && !CanvasUpdateRegistry::IsRebuildingLayout()) {
        LayoutRebuilder::MarkLayoutForRebuild(rect);
        return;
    }
    // Static, so the subscription is made once, by the first mark that has to wait.
    static const EventToken token = Canvas::willRenderCanvases().Subscribe([] { FlushNextFrame(); });
    (void)token;
    auto& list = RebuilderPool().nextFrame;
    // Keeps a rect listed once, however often it changes during the pass.
    for (const Handle<RectTransform>& h : list)
        if (h.Get() == rect) return;
    list.push_back(Handle<RectTransform>(rect));
}
} // namespace detail

} // namespace engine
