// LayoutUtility: the winning value among an object's layout elements.
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Asks the layout elements on one object for a single size and settles which answer counts. The
// per-axis getters choose a width or height accessor and pass it in as a plain function pointer,
// so they share one selection rule. Nothing is cached: each call walks the components again and
// reads what the elements report at that moment.
float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                       const ILayoutElement** source) {
    if (source) *source = nullptr;
    // A missing rect or object gives 0, not defaultValue, which is used when the object exists but
    // no element sets a value.
    if (!rect || !rect->gameObject()) return 0.0f;
    const GameObject* go = rect->gameObject();
    float value = defaultValue;
    int bestPriority = 0;
    bool found = false;
    // By index: this runs for every child of every group in every pass.
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        auto* element = FastCast<const ILayoutElement>(c);
        if (!element) continue;
        if (auto* b = FastCast<const Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (found && priority < bestPriority) continue;
        const float v = property(*element);
        // Skipped before bestPriority changes, so an unset value does not block lower priorities.
        // With (priority 0, 50), (1, -1), (1, 30), the second is ignored and the third wins with
        // 30, though 50 is larger.
        if (!(v >= 0.0f)) continue;  // unset (NaN too)
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
            if (source) *source = element;
        } else if (v > value) {
            // Only a strictly larger value replaces the winner, so on an exact tie source stays
            // with the earlier component.
            value = v;
            if (source) *source = element;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred =
        axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // With a min of 80 and no preferred value, the result is 80.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace engine
