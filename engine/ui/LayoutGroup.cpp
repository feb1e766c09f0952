// LayoutGroup: the children a group lays out, its sizes, and child placement.
#include "engine/ui/LayoutGroup.h"

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Gathers the children a layout group arranges, turns alignment and padding into offsets, and
// writes the children's anchors, positions and sizes. The horizontal input step rebuilds the child
// list and empties the tracker, so it has to run before children are placed; nothing here
// refreshes either one for the vertical half of a pass. Placement records the driven properties in
// the tracker before it writes them. Changes to the group end in SetDirty(), which asks the
// rebuilder for another pass.
bool IgnoresLayout(const GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        auto* ignorer = FastCast<const ILayoutIgnorer>(c);
        if (!ignorer) continue;
        // A component that is not a Behaviour has no enabled state to test, so its answer counts;
        // a disabled Behaviour is skipped and cannot take the object out of the layout.
        if (auto* b = FastCast<const Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        if (ignorer->ignoreLayout()) return true;
    }
    return false;
}

} // namespace

RectTransform* LayoutGroup::rectChild(int index) const {
    // An index inside the list can still give nullptr: the list holds handles, and a child may
    // have been destroyed since the last horizontal step.
    return index >= 0 && index < rectChildCount() ? m_rectChildren[index].Get() : nullptr;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = FastCast<RectTransform>(self->GetChild(i));
        // Skipped children take no slot, so list indexes can differ from sibling indexes: with
        // children A, B (inactive) and C, rectChild(1) is C.
        if (!child || !child->gameObject()->activeInHierarchy() || IgnoresLayout(child->gameObject())) continue;
        m_rectChildren.emplace_back(child);
    }
    // Cleared once per pass, before either axis is placed. Clearing again for the vertical axis
    // would lose the records the horizontal placement had just added.
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMinSize[axis] = totalMin;
    m_totalPreferredSize[axis] = totalPreferred;
    m_totalFlexibleSize[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Axis 1 runs downwards, so Upper is 0 and Lower is 1. UpperRight, for example, gives 1 on
    // axis 0 and 0 on axis 1.
    switch (m_childAlignment) {
        case TextAnchor::UpperLeft: return 0.0f;
        case TextAnchor::UpperCenter: return axis == 0 ? 0.5f : 0.0f;
        case TextAnchor::UpperRight: return axis == 0 ? 1.0f : 0.0f;
        case TextAnchor::MiddleLeft: return axis == 0 ? 0.0f : 0.5f;
        case TextAnchor::MiddleCenter: return 0.5f;
        case TextAnchor::MiddleRight: return axis == 0 ? 1.0f : 0.5f;
        case TextAnchor::LowerLeft: return axis == 0 ? 0.0f : 1.0f;
        case TextAnchor::LowerCenter: return axis == 0 ? 0.5f : 1.0f;
        case TextAnchor::LowerRight: return 1.0f;
    }
    return 0.0f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* self = rectTransform();
    const float padding = axis == 0 ? static_cast<float>(m_padding.horizontal()) : static_cast<float>(m_padding.vertical());
    const float available = self ? self->rect().size()[axis] : 0.0f;
    // With 200 available, total padding 30, left padding 10 and content of 100, the surplus is 70,
    // and centring starts the content at 10 + 35 = 45. Content of 250 makes the surplus -80:
    // centred content then starts at -30 and overflows, while left-aligned content stays at 10.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    const float start = axis == 0 ? static_cast<float>(m_padding.left) : static_cast<float>(m_padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

namespace {
// Indexed by axis. Both entries hold Anchors because AnchorTopLeft() sets the anchors of both axes
// even when one axis is being placed.
constexpr DrivenTransformProperties kDrivenOnAxis[2] = {
    DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPositionX,
    DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPositionY,
};

// Top-left anchors: positions count from the group's left and top edges.
void AnchorTopLeft(RectTransform* rect) {
    rect->SetAnchorMin(Vector2(0.0f, 1.0f));
    rect->SetAnchorMax(Vector2(0.0f, 1.0f));
}

// The anchored position that puts the rect's near edge at pos: x grows
// rightwards from the left edge, y downwards from the top edge.
float AnchoredAlong(const RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    // The pivot counts from the left and from the bottom, hence 1 - pivot for the distance from
    // the top. For pos 10, size 100, pivot 0.25 and scale 1, x is 10 + 25 = 35 and y is -10 - 75 =
    // -85.
    return axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                     : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
}
} // namespace

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    m_Tracker.Add(this, rect, kDrivenOnAxis[axis]);
    AnchorTopLeft(rect);
    Vector2 position = rect->anchoredPosition();
    // sizeDelta can stand for the child's size here because both anchors were just put on the same
    // point. The other coordinate is written back as it was read.
    position[axis] = AnchoredAlong(rect, axis, pos, rect->sizeDelta()[axis], scaleFactor);
    rect->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxisWithSize(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    m_Tracker.Add(this, rect,
                  kDrivenOnAxis[axis] |
                      (axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY));
    AnchorTopLeft(rect);
    Vector2 sizeDelta = rect->sizeDelta();
    sizeDelta[axis] = size;
    rect->SetSizeDelta(sizeDelta);
    Vector2 position = rect->anchoredPosition();
    position[axis] = AnchoredAlong(rect, axis, pos, size, scaleFactor);
    rect->SetAnchoredPosition(position);
}

bool LayoutGroup::isRootLayoutGroup() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return true;
    const GameObject* go = parent->gameObject();
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        // Looks at the direct parent only. A self controller there does not count, since it sizes
        // its own rect and not this one.
        if (!FastCast<const ILayoutGroup>(c)) continue;
        if (auto* b = FastCast<const Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        return false;
    }
    return true;
}

void LayoutGroup::SetDirty() {
    // Goes through the group variant of marking, which keeps a mark made during a pass for the
    // next canvas update.
    if (IsActive()) detail::MarkGroupLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnDisable() {
    m_Tracker.Clear();
    // Marks directly, without the IsActive() test in SetDirty(). If an enabled group sits on the
    // parent, the mark climbs to it and the siblings are laid out again.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Only a root group is resized from outside the layout; a driven one is
// resized by its parent group, which lays it out right after.
void LayoutGroup::OnRectTransformDimensionsChange() {
    if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::DescribeFields(FieldList<LayoutGroup>& f) {
    f.Add("padding", &LayoutGroup::m_padding);
    f.Add("childAlignment", &LayoutGroup::m_childAlignment);
}

} // namespace engine
