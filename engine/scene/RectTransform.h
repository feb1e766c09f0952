#pragma once
// The transform of an interface element, laid out in its parent's rectangle by anchors and pivot.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

// The transform of an interface element: a rectangle laid out inside its
// parent's rectangle by anchors (fractions of the parent rectangle), a pivot
// (fraction of its own rectangle) and a size delta.
//   size = parentRect.size * (anchorMax - anchorMin) + sizeDelta
//   localPosition.xy = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot)
//                      + anchoredPosition
// A parent that is not a RectTransform (or none) counts as a zero rectangle at
// its origin. localPosition follows the parent's rectangle; the stored values
// are the anchors, pivot, size delta and anchored position.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The local position follows the parent's rectangle, which this transform does not watch.
    RectTransform() : Transform(false) {}
    ~RectTransform() override = default;

    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const { return Vector2(m_anchoredPosition.x, m_anchoredPosition.y); }
    void SetAnchoredPosition(Vector2 value);
    // The anchored position with the local depth.
    Vector3 anchoredPosition3D() const { return m_anchoredPosition; }
    void SetAnchoredPosition3D(Vector3 value);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Both, as SetOffsetMin then SetOffsetMax, with one dimension notice: none when the size comes back
    // to what it was (a span moved along its parent).
    void SetOffsets(Vector2 min, Vector2 max);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // The parent's rect(), or a zero rectangle for a parent that is not a RectTransform.
    Rect parentRect() const;
    // Lower-left, upper-left, upper-right, lower-right, in local and in world space.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Keeps the anchors and sets sizeDelta so that the rect has this size on the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 value) override;

protected:
    void ParentChanged() override;

private:
    Vector2 AnchorReference() const;
    // After a stored value changed: the dimension notice when the rect changed.
    void Changed(const Rect& before);
    void SendDimensionsChanged();
    // The offset's new size delta and anchored position, without the notice; true when the size changed.
    bool StoreOffsetMin(Vector2 value);
    bool StoreOffsetMax(Vector2 value);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector3 m_anchoredPosition;
};

} // namespace engine
