// LayoutElement: hand-set layout sizes.
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// No longer active, yet the group it sat in must close the gap.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

} // namespace engine
