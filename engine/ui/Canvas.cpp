// Canvas: root rectangles, sorting, draw order and the frame's rebuild.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/application/Screen.h"
#include "engine/content/Json.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Places root canvases on the screen or before their camera and decides what draws in which order.
// Enabling a canvas lists it and hooks FrameUpdate to the engine's before-render event, once.
// FrameUpdate sizes the roots, gathers the sorting roots, runs fades, the will-render event and
// the registry's update, then sorts and hands the list on for drawing. A canvas's own renderers
// are collected on request and kept until a dirty flag or a stamp calls for a new walk.
struct CanvasList {
    // In order of enabling, which the stable sort keeps for ties.
    std::vector<Handle<Canvas>> enabled;
    std::vector<Canvas*> sortingRoots;
};

CanvasList& Canvases() {
    static CanvasList list;
    return list;
}

Event<>& WillRender() {
    static Event<> event;
    return event;
}

// Overlays draw over everything else; then by layer and order; ties by when enabled.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool aOverlay = a->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    // When only b is an overlay, a goes first, so a camera canvas of order 100 is still drawn
    // before, and under, an overlay of order 0.
    if (aOverlay != bOverlay) return bOverlay;
    if (a->sortingLayerID() != b->sortingLayerID()) return a->sortingLayerID() < b->sortingLayerID();
    return a->sortingOrder() < b->sortingOrder();
}

} // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    DriveRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    DriveRootRect();
}

void Canvas::SetPlaneDistance(float value) {
    m_planeDistance = value;
    DriveRootRect();
}

// A nested canvas answers with its root's factor; its own m_scaleFactor has no say until it is a
// root itself.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? m_scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float value) {
    // The negated test refuses NaN too; DriveRootRect divides by the factor.
    if (!(value > 0.0f) || value == m_scaleFactor) return;
    m_scaleFactor = value;
    DriveRootRect();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? m_referencePixelsPerUnit : root->referencePixelsPerUnit();
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == m_overrideSorting) return;
    m_overrideSorting = value;
    // The parent's order gains or loses this canvas's renderers.
    if (Canvas* parent = parentCanvas()) parent->rootCanvas()->SetOrderDirty();
    // Any ancestor canvas may have collected this subtree, so each one has to collect again.
    for (Canvas* c = parentCanvas(); c; c = c->parentCanvas()) c->SetOrderDirty();
    m_orderDirty = true;
}

// Nothing to mark: FrameUpdate sorts by layer and order anew each time.
void Canvas::SetSortingLayerID(int value) { m_sortingLayerID = value; }
void Canvas::SetSortingOrder(int value) { m_sortingOrder = value; }

// Starts above its own object, so a canvas is never its own parent, and passes over disabled
// canvases.
Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (int i = 0; i < go->componentCount(); ++i)
            if (auto* c = FastCast<Canvas>(go->GetComponentAtIndex(i)); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* up = root->parentCanvas()) root = up;
    return const_cast<Canvas*>(root);
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = root->worldCamera()) return cam->pixelRect();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::DriveRootRect() {
    RectTransform* rt = AsRectTransform(transform());
    // Nested, disabled and world-space canvases keep the rectangle they have.
    if (!rt || !isActiveAndEnabled() || !isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    const Rect pixels = pixelRect();
    const float scale = m_scaleFactor;
    rt->SetAnchorMin(Vector2(0.0f, 0.0f));
    rt->SetAnchorMax(Vector2(0.0f, 0.0f));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // A 1920x1080 overlay at scale 2 gets 960x540 units; the local scale of 2 brings that back to
    // the full screen.
    rt->SetSizeDelta(Vector2(pixels.width / scale, pixels.height / scale));
    // Set only on change: each set marks the transform changed.
    auto place = [rt](Vector3 scaleValue, Quaternion rotation, Vector3 position) {
        if (rt->localScale() != scaleValue) rt->SetLocalScale(scaleValue);
        if (rt->rotation() != rotation) rt->SetRotation(rotation);
        if (rt->position() != position) rt->SetPosition(position);
    };
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (!cam) {
        // One world unit is one screen pixel, origin bottom left.
        place(Vector3(scale, scale, scale), Quaternion::identity, Vector3(pixels.width * 0.5f, pixels.height * 0.5f, 0.0f));
        return;
    }
    // Fills the camera's view at the plane distance.
    const float distance = m_planeDistance;
    // The view's height in world units. At distance 100 with a 60 degree field of view it is 2 *
    // 100 * tan(30) = 115.5, so over 1080 pixels one pixel is about 0.107 units.
    const float viewHeight = cam->orthographic
                                 ? 2.0f * cam->orthographicSize
                                 : 2.0f * distance * std::tan(cam->fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float unitsPerPixel = pixels.height > 0.0f ? viewHeight / pixels.height : 1.0f;
    const float s = unitsPerPixel * scale;
    place(Vector3(s, s, s), cam->transform()->rotation(),
          cam->transform()->position() + cam->transform()->forward() * distance);
}

const std::vector<CanvasRenderer*>& Canvas::renderersInOrder() {
    // Collected again when this canvas is marked dirty or either shared stamp has moved since the
    // last walk; otherwise the kept list is returned.
    if (m_orderDirty || m_orderStamp != Transform::hierarchyStamp() || m_rendererStamp != CanvasRenderer::setStamp()) {
        m_orderDirty = false;
        m_orderStamp = Transform::hierarchyStamp();
        m_rendererStamp = CanvasRenderer::setStamp();
        m_renderers.clear();
        if (transform()) CollectInOrder(transform());
        for (std::size_t i = 0; i < m_renderers.size(); ++i) m_renderers[i]->SetAbsoluteDepth(static_cast<int>(i));
    }
    return m_renderers;
}

// Parents come before children, and siblings follow in child order: Panel, A, A's Icon and B get
// depths 0, 1, 2 and 3.
void Canvas::CollectInOrder(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // Its own object is exempt, or a canvas that overrides sorting would stop at itself and
    // collect nothing.
    if (t != transform()) {
        // A canvas below that sorts on its own draws its part itself.
        for (int i = 0; i < go->componentCount(); ++i)
            if (auto* c = FastCast<Canvas>(go->GetComponentAtIndex(i));
                c && c->isActiveAndEnabled() && c->m_overrideSorting)
                return;
    }
    if (auto* r = FindComponent<CanvasRenderer>(go)) m_renderers.push_back(r);
    for (int i = 0; i < t->childCount(); ++i) CollectInOrder(t->GetChild(i));
}

void Canvas::OnEnable() {
    HookFrame();
    auto& list = Canvases().enabled;
    // Removing itself first avoids a second entry and moves a re-enabled canvas to the end.
    std::erase_if(list, [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
    list.push_back(Handle<Canvas>(this));
    m_orderDirty = true;
    if (Canvas* parent = parentCanvas()) parent->rootCanvas()->SetOrderDirty();
    DriveRootRect();
    detail::SendCanvasHierarchyChanged(gameObject());
}

void Canvas::OnDisable() {
    std::erase_if(Canvases().enabled, [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
    if (Canvas* parent = parentCanvas()) parent->rootCanvas()->SetOrderDirty();
    // Not walked: its renderers may already be gone with their objects.
    m_renderers.clear();
    m_orderDirty = true;
    // No place in the draw order until FrameUpdate lists it again.
    m_renderOrder = -1;
    detail::SendCanvasHierarchyChanged(gameObject());
}

// A new parent can turn a root into a nested canvas or back, so the rectangle and order are worked
// out again.
void Canvas::OnTransformParentChanged() {
    m_orderDirty = true;
    DriveRootRect();
    detail::SendCanvasHierarchyChanged(gameObject());
}

Event<>& Canvas::willRenderCanvases() { return WillRender(); }

const std::vector<Canvas*>& Canvas::sortingRoots() { return Canvases().sortingRoots; }

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

std::uint64_t& Canvas::updateSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

void Canvas::FrameUpdate() {
    const std::uint64_t serial = ++updateSerial();
    auto& list = Canvases();
    // Dead handles go first: the loop below uses Get() without a null check.
    std::erase_if(list.enabled, [](const Handle<Canvas>& h) { return !h; });
    list.sortingRoots.clear();
    for (const Handle<Canvas>& h : list.enabled) {
        Canvas* c = h.Get();
        if (!c->isActiveAndEnabled()) continue;
        if (c->isRootCanvas()) c->DriveRootRect();
        if (c->isSortingRoot()) list.sortingRoots.push_back(c);
    }
    Graphic::UpdateFades();
    // Raised before the rebuild and the sort, so a handler's changes, such as a new sorting order,
    // count this frame.
    WillRender().Raise();
    CanvasUpdateRegistry::PerformUpdate();
    // Insertion sort: stable like std::stable_sort without its temporary buffer
    // (a frame allocates nothing), and the canvases are few.
    auto& roots = list.sortingRoots;
    // Orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && DrawsBefore(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    // Put in order and batched when first drawn (batches()): a headless frame, or one whose cameras
    // show none of them, collects and batches nothing.
    for (std::size_t i = 0; i < list.sortingRoots.size(); ++i) {
        Canvas* c = list.sortingRoots[i];
        if (!c->isActiveAndEnabled()) continue;  // disabled by a handler meanwhile
        // The index counts skipped canvases too, so the numbers may have gaps but keep their
        // order.
        c->m_renderOrder = static_cast<int>(i);
        c->m_listedUpdate = serial;
    }
    ListForDrawing(list.sortingRoots);
}

void Canvas::HookFrame() {
    // The static makes the subscription happen once, when the first canvas is enabled, and keeps
    // its token for the whole run.
    static const EventToken token = Engine::onBeforeRender().Subscribe([] { FrameUpdate(); });
    (void)token;
}

// Member pointers bypass the setters, so an enabled root's rectangle follows a value written this
// way at the next FrameUpdate. Renderer lists, stamps and render order are left out, being worked
// out at run time.
void Canvas::DescribeFields(FieldList<Canvas>& f) {
    f.Add("renderMode", &Canvas::m_renderMode);
    f.Add("worldCamera", &Canvas::m_worldCamera);
    f.Add("planeDistance", &Canvas::m_planeDistance);
    f.Add("scaleFactor", &Canvas::m_scaleFactor);
    f.Add("referencePixelsPerUnit", &Canvas::m_referencePixelsPerUnit);
    f.Add("pixelPerfect", &Canvas::pixelPerfect);
    f.Add("overrideSorting", &Canvas::m_overrideSorting);
    f.Add("sortingLayerID", &Canvas::m_sortingLayerID);
    f.Add("sortingOrder", &Canvas::m_sortingOrder);
}

} // namespace engine
