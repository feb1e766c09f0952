#pragma once
// The rebuilds that run once per frame before the canvases draw: every
// element dirtied for layout (parents before children, in phases PreLayout,
// Layout, PostLayout), then every element dirtied for graphics (PreRender,
// LatePreRender). However often an element is dirtied in a frame it is
// rebuilt once; one dirtied while its own kind of rebuild runs is refused.
#include <vector>

namespace engine {

class Transform;

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4, MaxUpdateValue = 5 };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // Where the element sits (layout rebuilds run shallowest first); null when gone.
    virtual Transform* transform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // A destroyed element is dropped without a rebuild.
    virtual bool IsDestroyed() const = 0;
};

class CanvasUpdateRegistry {
public:
    // False (nothing registered) while a layout rebuild runs.
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
        return TryRegisterCanvasElementForLayoutRebuild(element);
    }
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // False while a graphic rebuild runs.
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
        return TryRegisterCanvasElementForGraphicRebuild(element);
    }
    static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // Called by an element as it is disabled or destroyed.
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static void DisableCanvasElementForRebuild(ICanvasElement* element) { UnRegisterCanvasElementForRebuild(element); }
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Runs the rebuilds now (the canvases call it each frame).
    static void PerformUpdate();
    // Elements waiting, for tests and the benchmark.
    static int pendingLayoutCount();
    static int pendingGraphicCount();
    // Drops every registration (engine shutdown).
    static void Reset();
};

} // namespace engine
