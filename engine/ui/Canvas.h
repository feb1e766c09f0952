#pragma once
// Where interface elements are drawn: a canvas lays out and draws the
// graphics below it. A root canvas in a screen space drives its own
// RectTransform (the screen's size over the scale factor); a world-space one
// is placed like any object. Nested canvases draw in their parent's order
// unless they override the sorting.
//
// Each frame, just before rendering (drawn or headless): the root canvases
// take the screen's size, willRenderCanvases is raised, the layout and
// graphic rebuilds run (CanvasUpdateRegistry). A sorting root puts its
// renderers in draw order (only when its hierarchy changed) and batches them
// when a camera or the overlay pass first draws it after that, so a canvas
// nothing draws (a headless frame) is neither collected nor batched.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Camera;
class CanvasBatcher;
class CanvasRenderer;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    static void DescribeFields(FieldList<Canvas>& f);
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a ScreenSpaceCamera canvas (without one it acts as an
    // overlay) and the one a WorldSpace canvas takes events through.
    Camera* worldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // A ScreenSpaceCamera canvas's distance in front of its camera, in world units.
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float value);

    // Screen pixels per canvas unit of a root screen-space canvas; a nested
    // canvas reports its root's. Values <= 0 are ignored.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at scale factor 1.
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; }
    bool pixelPerfect = false;

    // A nested canvas that overrides sorting draws by its own order, not its parent's.
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value);
    int sortingLayerID() const { return m_sortingLayerID; }
    void SetSortingLayerID(int value);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int value);

    bool isRootCanvas() const { return rootCanvas() == this; }
    // The outermost enabled canvas this one is drawn within (this one when none).
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one; null for a root.
    Canvas* parentCanvas() const;
    // Whether this canvas sorts and batches on its own: a root, or overriding sorting.
    bool isSortingRoot() const { return isRootCanvas() || m_overrideSorting; }
    // The screen pixels it covers.
    Rect pixelRect() const;
    // Its place among the sorting roots as last drawn (0 first); -1 before.
    int renderOrder() const { return m_renderOrder; }

    // The canvas renderers this canvas (as a sorting root) draws, in order:
    // depth first through its hierarchy, nested canvases that do not
    // override sorting included in place. Kept until the hierarchy changes
    // or a canvas renderer is made or destroyed.
    const std::vector<CanvasRenderer*>& renderersInOrder();
    // Someone below changed what is drawn (a renderer came or went).
    void SetOrderDirty() { m_orderDirty = true; }
    // The meshes this sorting root draws: batched again (if anything drawn
    // changed) on the first ask after each frame's canvas update; null before.
    const CanvasBatcher* batches();

    // Raised once per frame before the canvases rebuild and draw.
    static Event<>& willRenderCanvases();
    // Runs the rebuilds now (layout, then graphics), as the frame would.
    static void ForceUpdateCanvases();
    // The enabled canvases that sort on their own, in draw order
    // (overlays after the others; then by sorting layer and order).
    static const std::vector<Canvas*>& sortingRoots();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void DriveRootRect();
    void CollectInOrder(class Transform* t);
    // The sorting roots the drawing pass walks, in draw order (CanvasBatches.cpp).
    static void ListForDrawing(const std::vector<Canvas*>& roots);
    // Grows with every frame's canvas update.
    static std::uint64_t& updateSerial();
    static void FrameUpdate();
    // Subscribes FrameUpdate to the engine's frame, once per process.
    static void HookFrame();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    bool m_overrideSorting = false;
    int m_sortingLayerID = 0;
    int m_sortingOrder = 0;
    int m_renderOrder = -1;
    bool m_orderDirty = true;
    std::uint64_t m_orderStamp = 0;
    std::uint64_t m_rendererStamp = 0;
    // The canvas update that last listed this canvas as a sorting root, and the one it was batched after.
    std::uint64_t m_listedUpdate = 0;
    std::uint64_t m_batchedUpdate = 0;
    std::vector<CanvasRenderer*> m_renderers;
    std::unique_ptr<CanvasBatcher> m_batches;
};

namespace detail {
inline const RegisterType<Canvas, Behaviour> canvasRegistration{"engine::Canvas"};
} // namespace detail

} // namespace engine
