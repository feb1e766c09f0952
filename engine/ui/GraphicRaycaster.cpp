// GraphicRaycaster: which of a canvas's graphics lie under a screen point, and how they sort.
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Looked up on each call rather than cached, so a canvas added or removed later is seen at once.
// The callers here all handle null.
Canvas* GraphicRaycaster::canvas() const { return gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr; }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    if (!c || c->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->worldCamera();
}

// Outside overlay mode, and without a canvas, the base class decides the priority.
int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

// Takes the root canvas's render order, so a nested canvas ranks with the root it is drawn under.
int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* c = canvas();
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

// Never null: a raycaster without a canvas, on the root canvas itself, or under a root that has no
// raycaster answers with itself.
const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    const Canvas* c = canvas();
    const Canvas* root = c ? c->rootCanvas() : nullptr;
    if (!root || root == c) return this;
    const auto* raycaster = root->gameObject()->GetComponent<GraphicRaycaster>();
    return raycaster ? raycaster : this;
}

// Without a camera the viewer is taken to look along world +z: a graphic turned 180 degrees about
// y gives -1 and fails, and an edge-on one gives 0 and fails too. With a camera the line from its
// near plane to the graphic is compared instead, and there edge-on passes.
bool GraphicRaycaster::FacesViewer(const Graphic& graphic, const Camera* camera) const {
    const Transform* t = graphic.transform();
    if (!camera) return Vector3::Dot(Vector3::forward, t->forward()) > 0.0f;
    const Transform* eye = camera->transform();
    const Vector3 nearPoint = eye->position() + eye->forward() * camera->nearClipPlane;
    return Vector3::Dot(t->position() - nearPoint, t->forward()) >= 0.0f;
}

// Appends to the list and leaves earlier entries alone, so several raycasters can share one.
// m_hits is scratch space kept between calls to save allocations, so calls on one raycaster must
// not overlap.
void GraphicRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& resultAppendList) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const std::vector<Graphic*>& graphics = GraphicRegistry::GetGraphicsForCanvas(c);
    if (graphics.empty()) return;
    Camera* camera = eventCamera();
    if (camera && !camera->pixelRect().Contains(screenPosition)) return;

    m_hits.clear();
    for (const Graphic* g : graphics) {
        // Not drawn (depth -1, culled) or not taking rays.
        if (!g->raycastTarget() || !g->isActiveAndEnabled() || g->depth() == -1) continue;
        if (g->canvasRenderer() && g->canvasRenderer()->cull()) continue;
        if (g->Raycast(screenPosition, camera)) m_hits.push_back(g);
    }
    // Deepest in draw order comes first, as it was drawn last and lies on top. Being stable, the
    // sort keeps equal depths in registration order.
    std::stable_sort(m_hits.begin(), m_hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f)) : Ray();
    for (const Graphic* g : m_hits) {
        if (ignoreReversedGraphics && !FacesViewer(*g, camera)) continue;
        const Transform* t = g->transform();
        const Vector3 forward = t->forward();
        float distance = 0.0f;
        if (camera) {
            const float along = Vector3::Dot(forward, ray.direction);
            // A ray parallel to the graphic's plane never meets it, and the division below would
            // be by zero.
            if (along == 0.0f) continue;
            // Distance along the ray to the graphic's plane: facing +z and 10 ahead, a ray with
            // direction z of 0.8 gives 10 / 0.8 = 12.5. A negative value lies behind the origin.
            distance = Vector3::Dot(forward, t->position() - ray.origin) / along;
            if (distance < 0.0f) continue;
        }
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.distance = distance;
        hit.screenPosition = screenPosition;
        // Position in the shared list, so it goes on counting from hits that were there before
        // this call.
        hit.index = static_cast<float>(resultAppendList.size());
        hit.depth = g->depth();
        hit.sortingLayer = c->sortingLayerID();
        hit.sortingOrder = c->sortingOrder();
        hit.worldPosition = camera ? ray.origin + ray.direction * distance : Vector3(screenPosition.x, screenPosition.y, 0.0f);
        hit.worldNormal = -forward;
        resultAppendList.push_back(hit);
    }
    m_hits.clear();
}

} // namespace engine
