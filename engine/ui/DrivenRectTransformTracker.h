#pragma once
// Which values of which rect transforms a component drives (a layout group
// its children's anchors, positions and sizes; a size fitter its own size).
// The driver clears its record before each pass and adds what it drives;
// nothing stops other code writing a driven value, the driver simply
// overwrites it on its next pass.
#include <vector>

#include "engine/Object.h"

namespace engine {

class RectTransform;

enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1u << 1,
    AnchoredPositionY = 1u << 2,
    AnchoredPositionZ = 1u << 3,
    Rotation = 1u << 4,
    ScaleX = 1u << 5,
    ScaleY = 1u << 6,
    ScaleZ = 1u << 7,
    AnchorMinX = 1u << 8,
    AnchorMinY = 1u << 9,
    AnchorMaxX = 1u << 10,
    AnchorMaxY = 1u << 11,
    SizeDeltaX = 1u << 12,
    SizeDeltaY = 1u << 13,
    PivotX = 1u << 14,
    PivotY = 1u << 15,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchoredPosition3D = AnchoredPosition | AnchoredPositionZ,
    Scale = ScaleX | ScaleY | ScaleZ,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    Anchors = AnchorMin | AnchorMax,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
    All = AnchoredPosition3D | Rotation | Scale | Anchors | SizeDelta | Pivot,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasFlag(DrivenTransformProperties value, DrivenTransformProperties flag) {
    return (value & flag) == flag;
}

class DrivenRectTransformTracker {
public:
    // Records that driver drives these values of rect (a rect added again
    // has the values of all its records). A null rect is ignored.
    void Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties);
    // Forgets every record (the storage stays, so a pass that clears and adds
    // again each frame allocates nothing).
    void Clear();

    // What this tracker records for rect; None when it records nothing.
    DrivenTransformProperties drivenProperties(const RectTransform* rect) const;
    // The driver of rect's last record; null when none.
    const Object* driverOf(const RectTransform* rect) const;

private:
    struct Entry {
        Handle<RectTransform> rect;
        const Object* driver = nullptr;
        DrivenTransformProperties properties = DrivenTransformProperties::None;
    };
    std::vector<Entry> m_entries;
};

} // namespace engine
