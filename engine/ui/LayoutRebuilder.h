#pragma once
// Runs layout passes. A change marks the outermost layout root above it
// (the highest object of an unbroken chain of layout groups, or the object
// itself when it has layout controllers); each root is rebuilt once in the
// frame's layout rebuild, before any graphic rebuilds. A pass computes the
// elements' horizontal inputs bottom up (children before their group), lets
// the controllers set widths top down (an object's self controllers before
// its other controllers, then its children), then does the same vertically.
// Marks made while a pass runs are dropped: the pass is laying that rect
// out already. Rebuilders are pooled: marking allocates nothing once warm.
#include "engine/Object.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

class RectTransform;

class LayoutRebuilder final : public ICanvasElement {
public:
    // Marks the layout rect takes part in for the next layout rebuild; does
    // nothing when no layout controls it.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Runs a pass with layoutRoot as its root now (not waiting for the frame).
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);

    // ICanvasElement: the pass runs in the Layout phase.
    void Rebuild(CanvasUpdate executing) override;
    Transform* transform() const override;
    bool IsDestroyed() const override { return !m_root; }
    void LayoutComplete() override;

    // Roots waiting for the frame's rebuild, for tests.
    static int pendingCount();

private:
    friend struct LayoutRebuilderPool;
    static void MarkLayoutRootForRebuild(RectTransform* root);

    Handle<RectTransform> m_root;
};

namespace detail {
// For a layout group: marks rect now or, while a pass runs (which drops
// marks), at the start of the next canvas update, so that a root group
// resized by its own pass is checked once more.
void MarkGroupLayoutForRebuild(RectTransform* rect);
} // namespace detail

} // namespace engine
