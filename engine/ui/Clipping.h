#pragma once
// Rect clipping: a clipper (a rect mask) gives the graphics below it a clip
// rectangle in their canvas's space and culls those wholly outside it. The
// registry runs every enabled clipper once a frame, after the layout and
// before the graphics rebuild.
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Component;
class RectMask2D;
class RectTransform;

class IClipper {
public:
    virtual ~IClipper() = default;
    virtual void PerformClipping() = 0;
};

// Something a clipper can clip; implemented by components.
class IClippable {
public:
    virtual ~IClippable() = default;
    // Finds its clipper again (a mask above came, went or moved).
    virtual void RecalculateClipping() = 0;
    // Culled when the clip rectangle is not valid or misses it wholly.
    virtual void Cull(const Rect& clipRect, bool validRect) = 0;
    // In the space of clippableCanvas(); an invalid rectangle clips nothing.
    virtual void SetClipRect(const Rect& clipRect, bool validRect) = 0;
    virtual RectTransform* clippableRect() const = 0;
    // The canvas whose space its clip rectangle is in (its sorting root).
    virtual Canvas* clippableCanvas() const = 0;
};

class ClipperRegistry {
public:
    static void Register(IClipper* clipper);
    static void Unregister(IClipper* clipper);
    // Every registered clipper clips, in the order registered.
    static void Cull();
};

namespace ClipUtilities {
// The canvas that batches what lies at `component`: its nearest canvas's sorting root.
Canvas* SortingRootOf(const Component* component);
// The nearest enabled rect mask on the object or above it, up to its sorting root; null when none.
RectMask2D* GetRectMaskForClippable(const Component* clippable);
// Tells every clippable on the object and below it to find its clipper again.
void NotifyRectMaskStateChanged(const Component* mask);
// The smallest rectangle of `space`'s local plane holding the rect transform.
Rect RectInCanvasSpace(const RectTransform* rect, const Canvas* space);
} // namespace ClipUtilities

} // namespace engine
