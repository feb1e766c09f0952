// CopyRectTransform: anchors and offsets followed every frame.
#include "ui/layout/CopyRectTransform.h"

#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// Mirrors a source rectangle's anchors and offsets onto the component's own rectangle through the
// handle Awake caches; Update and LateUpdate run the same copy.
void CopyRectTransform::DescribeFields(engine::FieldList<CopyRectTransform>& f) {
    f.Add("fromTransform", &CopyRectTransform::fromTransform);
}

void CopyRectTransform::Awake() { myTransform = GetComponent<engine::RectTransform>(); }

void CopyRectTransform::CopyTransform() {
    const engine::RectTransform* from = fromTransform.Get();
    engine::RectTransform* mine = myTransform.Get();
    if (!from || !mine) return;
    // Pivot, rotation and scale are not copied, so those stay under this rectangle's own control.
    mine->SetAnchorMin(from->anchorMin());
    mine->SetAnchorMax(from->anchorMax());
    mine->SetOffsetMin(from->offsetMin());
    mine->SetOffsetMax(from->offsetMax());
}

} // namespace vurn
