// LayoutElement: hand-set layout sizes.
#include "engine/ui/LayoutElement.h"

#include "engine/content/Json.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// No longer active, yet the group it sat in must close the gap.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutElement::DescribeFields(FieldList<LayoutElement>& f) {
    f.Add("ignoreLayout", &LayoutElement::m_ignoreLayout);
    f.Add("minWidth", &LayoutElement::m_minWidth);
    f.Add("minHeight", &LayoutElement::m_minHeight);
    f.Add("preferredWidth", &LayoutElement::m_preferredWidth);
    f.Add("preferredHeight", &LayoutElement::m_preferredHeight);
    f.Add("flexibleWidth", &LayoutElement::m_flexibleWidth);
    f.Add("flexibleHeight", &LayoutElement::m_flexibleHeight);
    f.Add("layoutPriority", &LayoutElement::m_layoutPriority);
}

} // namespace engine
