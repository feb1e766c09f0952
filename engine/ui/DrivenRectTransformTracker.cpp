// DrivenRectTransformTracker: the record of values a driver owns.
#include "engine/ui/DrivenRectTransformTracker.h"

#include "engine/scene/RectTransform.h"

namespace engine {

// Appended without a search: a group adds each child once per axis, every pass.
void DrivenRectTransformTracker::Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
    if (!rect) return;
    m_entries.push_back(Entry{Handle<RectTransform>(rect), driver, properties});
}

void DrivenRectTransformTracker::Clear() { m_entries.clear(); }

DrivenTransformProperties DrivenRectTransformTracker::drivenProperties(const RectTransform* rect) const {
    DrivenTransformProperties all = DrivenTransformProperties::None;
    if (!rect) return all;
    for (const Entry& e : m_entries)
        if (e.rect.Get() == rect) all = all | e.properties;
    return all;
}

const Object* DrivenRectTransformTracker::driverOf(const RectTransform* rect) const {
    if (!rect) return nullptr;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->rect.Get() == rect) return it->driver;
    return nullptr;
}

} // namespace engine
