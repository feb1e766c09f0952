// Clipping: the clipper registry and the walks that find a clippable's mask and canvas.
#include "engine/ui/Clipping.h"

#include <algorithm>
#include <vector>

#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Holds the registered clippers in one shared list and answers, by climbing parent transforms,
// which mask and which canvas apply to a component. Registration only records a clipper; the work
// happens when Cull calls PerformClipping on what is left after owners that are gone have been
// dropped. The climbs begin at the component's own object and treat a canvas that is a sorting
// root as the boundary.
struct Registered {
    Handle<Component> owner;
    IClipper* clipper = nullptr;
};

std::vector<Registered>& Clippers() {
    static std::vector<Registered> clippers;
    return clippers;
}

// Disabled canvases are passed over, so they neither count as a sorting root nor stop a mask
// search.
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* c = FastCast<Canvas>(go->GetComponentAtIndex(i)); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace

void ClipperRegistry::Register(IClipper* clipper) {
    if (!clipper) return;
    auto& list = Clippers();
    if (std::any_of(list.begin(), list.end(), [&](const Registered& r) { return r.clipper == clipper; })) return;
    // The handle follows the component's lifetime beside the raw pointer, so a clipper must also
    // be a Component to stay listed past the next Cull.
    list.push_back(Registered{Handle<Component>(dynamic_cast<Component*>(clipper)), clipper});
}

void ClipperRegistry::Unregister(IClipper* clipper) {
    std::erase_if(Clippers(), [&](const Registered& r) { return r.clipper == clipper; });
}

void ClipperRegistry::Cull() {
    auto& list = Clippers();
    // Must come before the loop: the raw clipper pointer of an owner that is gone cannot be
    // called.
    std::erase_if(list, [](const Registered& r) { return !r.owner; });
    // By index: a clipper may unregister another while clipping.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].clipper->PerformClipping();
}

Canvas* ClipUtilities::SortingRootOf(const Component* component) {
    if (!component || !component->transform()) return nullptr;
    for (Transform* t = component->transform(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject()); c && c->isSortingRoot()) return c;
    return nullptr;
}

RectMask2D* ClipUtilities::GetRectMaskForClippable(const Component* clippable) {
    if (!clippable || !clippable->transform()) return nullptr;
    for (Transform* t = clippable->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Masks are tested before the canvas, so a mask on the sorting root's own object still
        // applies.
        for (int i = 0; i < go->componentCount(); ++i) {
            auto* mask = FastCast<RectMask2D>(go->GetComponentAtIndex(i));
            if (mask && mask->isActiveAndEnabled() && mask != static_cast<const void*>(clippable)) return mask;
        }
        // Masks beyond a canvas that sorts on its own do not reach in.
        if (Canvas* c = EnabledCanvasOn(go); c && c->isSortingRoot()) return nullptr;
    }
    return nullptr;
}

void ClipUtilities::NotifyRectMaskStateChanged(const Component* mask) {
    if (!mask || !mask->gameObject()) return;
    std::vector<IClippable*> clippables;
    mask->gameObject()->GetComponentsInChildren(clippables);
    for (IClippable* c : clippables) c->RecalculateClipping();
}

Rect ClipUtilities::RectInCanvasSpace(const RectTransform* rect, const Canvas* space) {
    if (!rect) return Rect();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Without a space the corners stay in world coordinates.
    const Matrix4x4 toSpace = space && space->transform() ? space->transform()->worldToLocalMatrix() : Matrix4x4::identity;
    // Starts inside out so the first corner sets both ends; a 2 by 2 square turned 45 degrees
    // gives a box about 2.83 wide.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& w : corners) {
        const Vector3 p = toSpace.MultiplyPoint3x4(w);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace engine
