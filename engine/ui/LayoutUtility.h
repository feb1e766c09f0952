#pragma once
// The sizes the layout system gives a rect transform, from the layout
// elements on its object: the element with the highest layoutPriority that
// sets a value (0 or more) decides it; equal priorities take the largest.
// Disabled elements and unset (negative) values count for nothing. Valid
// after the elements' CalculateLayoutInput* ran (a layout rebuild does that).
namespace engine {

class ILayoutElement;
class RectTransform;

class LayoutUtility {
public:
    // axis 0 is the width, 1 the height. A null rect has 0 for everything.
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);

    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    using Property = float (*)(const ILayoutElement&);
    // One value by the rule above; defaultValue when no element sets it.
    // source, when given, receives the deciding element (null when none).
    static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                   const ILayoutElement** source = nullptr);
};

} // namespace engine
