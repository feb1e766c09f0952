#pragma once
// Transform helpers: walks over a transform's children, null-safe child lookups and rect transforms.
#include <string>
#include <string_view>

#include "core/collections/EnumeratorIterator.h"
#include "core/collections/IntRange.h"
#include "core/collections/ListPool.h"
#include "core/scene/AxisFlag.h"
#include "engine/Object.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace vurn {

// The direct children of a transform, forwards or backwards. The child count is
// read live at every step: a forwards walk that destroys the current child at
// once skips the next one, a backwards walk visits each remaining child once.
struct EachChildTransformEnumerator : RangeForEnumerator<EachChildTransformEnumerator> {
    engine::Handle<engine::Transform> transform;
    IntRange::Enumerator rangeEnum;

    EachChildTransformEnumerator() = default;
    explicit EachChildTransformEnumerator(engine::Handle<engine::Transform> transform_)
        : EachChildTransformEnumerator(std::move(transform_), 1) {}
    // Walks 0 .. the child count at construction in direction (+1 or -1).
    EachChildTransformEnumerator(engine::Handle<engine::Transform> transform_, int direction);
    EachChildTransformEnumerator(engine::Handle<engine::Transform> transform_, IntRange::Enumerator rangeEnum_)
        : transform(std::move(transform_)), rangeEnum(rangeEnum_) {
        rangeEnum.Reset();
    }

    void Reset() { rangeEnum.Reset(); }
    bool MoveNext();
    engine::Transform* Current() const;
    int Index() const { return rangeEnum.Current(); }
    // The live child count; 0 when the transform is missing.
    int Count() const;
    EachChildTransformEnumerator GetEnumerator() const { return *this; }
    // A restarted walk over all children of the same transform, the other way round.
    EachChildTransformEnumerator Reversed() const;
};

// A transform and all of its descendants, depth first, each before its
// children, children in index order. SkipChildren keeps the next step out of
// the current transform's children. The walk never leaves the root's subtree.
struct AllChildrenTransformsRecursiveEnumerator : RangeForEnumerator<AllChildrenTransformsRecursiveEnumerator> {
    engine::Handle<engine::Transform> transform;
    engine::Handle<engine::Transform> current;
    bool started = false;
    bool skipChildren = false;

    AllChildrenTransformsRecursiveEnumerator() = default;
    explicit AllChildrenTransformsRecursiveEnumerator(engine::Handle<engine::Transform> root)
        : transform(std::move(root)) {}

    void Reset() {
        current.Reset();
        started = false;
        skipChildren = false;
    }
    bool MoveNext();
    engine::Transform* Current() const { return current.Get(); }
    void SkipChildren() { skipChildren = true; }
    // A restarted walk over the same root.
    AllChildrenTransformsRecursiveEnumerator GetEnumerator() const {
        return AllChildrenTransformsRecursiveEnumerator(transform);
    }
};

// Null-safe transform helpers: a missing (null or destroyed) transform reads as
// having no children and no parent. The four rectangle operations need live
// arguments.
class TransformUtils {
public:
    using TransformRef = engine::Handle<engine::Transform>;

    static int GetChildCountOrZero(const TransformRef& transform);
    // Null when childIndex is outside 0 .. GetChildCountOrZero(parent) - 1.
    static engine::Transform* GetChildOrNull(const TransformRef& parent, int childIndex);
    // The own active flag of the child; false when there is no such child.
    static bool IsChildActiveAtIndex(const TransformRef& parent, int childIndex);
    // The first direct child with exactly this name.
    static engine::Transform* FindDirectChild(const TransformRef& transform, std::string_view name);
    // The child after it under the same parent; null for the last child, a root or a missing transform.
    static engine::Transform* GetNextSibling(const TransformRef& transform);
    // True when the transform is alive, has a parent and is its last child.
    static bool IsLastSibling(const TransformRef& transform);
    // The parent of the component's transform.
    static engine::Transform* GetParent(const engine::Handle<engine::Component>& component);
    // The transform, its parent and so on up to the root; nothing is borrowed
    // for a missing transform. The caller disposes the block.
    static ListPool<engine::Transform*>::OnDemandBlock GetTransformsToRoot(const TransformRef& transform);
    // Names from the root down joined by "/"; empty for a missing transform.
    static std::string GetPath(const TransformRef& transform);
    // Destroys the children at once, last first; true when any was destroyed.
    static bool DestroyChildren(const TransformRef& trans);
    static bool DestroyChildrenImmediate(const TransformRef& trans) { return DestroyChildren(trans); }

    static EachChildTransformEnumerator EachChildTransform(const TransformRef& transform) {
        return EachChildTransformEnumerator(transform);
    }
    static EachChildTransformEnumerator EachChildTransformStartingAt(const TransformRef& transform, int index);
    static AllChildrenTransformsRecursiveEnumerator AllChildrenTransformsRecursive(const TransformRef& transform) {
        return AllChildrenTransformsRecursiveEnumerator(transform);
    }

    // Copies a's layout onto applyTo; the size only on the allowed axes.
    static void ApplyRectTransform(engine::RectTransform* applyTo, const engine::RectTransform* a,
                                   AxisFlag allowedSizeAxes = AxisFlag::All);
    // applyTo becomes the blend of a and b at t (not clamped, except for the pivot).
    static void LerpRectTransform(engine::RectTransform* applyTo, const engine::RectTransform* a,
                                  const engine::RectTransform* b, float t, AxisFlag allowedSizeAxes = AxisFlag::All);
    // otherTransform's rectangle in baseTransform's local space; corners are not
    // reordered, so rotation or mirroring can give a negative size.
    static engine::Rect GetRelativeBoundsOfRectTransform(const engine::Transform* baseTransform,
                                                         const engine::RectTransform* otherTransform);
    // The rectangle in screen pixels, for elements of a canvas drawn straight onto the screen.
    static engine::Rect RectTransformToScreenSpace(const engine::RectTransform* transform);

private:
    static std::string& pathStringBuilder();
};

} // namespace vurn
