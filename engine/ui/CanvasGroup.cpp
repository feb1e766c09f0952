// CanvasGroup: shared alpha, interactability and ray blocking of a subtree.
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Json.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 is no change.
    value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    if (detail::ChangeValue(m_alpha, value)) Changed();
}

void CanvasGroup::SetInteractable(bool value) {
    if (detail::ChangeValue(m_interactable, value)) Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (detail::ChangeValue(m_blocksRaycasts, value)) Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (detail::ChangeValue(m_ignoreParentGroups, value)) Changed();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return m_blocksRaycasts; }

namespace {
// Shared by all groups, so a change in one makes each batcher read its alphas again at its next
// check.
std::uint64_t g_changeStamp = 0;
} // namespace

std::uint64_t CanvasGroup::changeStamp() { return g_changeStamp; }

void CanvasGroup::Changed() {
    // Raised before the message goes out, so whatever responds to it already sees the new stamp.
    ++g_changeStamp;
    if (gameObject()) detail::SendCanvasGroupChanged(gameObject());
}

// Disabled groups are passed over, and no object or no group means allowed. A group's own setting
// is tested before its ignore flag: an ignoring group that is interactable shields what is below
// it from a blocked parent, but one that is not still blocks.
bool detail::GroupsAllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        for (int i = 0; i < o->componentCount(); ++i) {
            auto* group = FastCast<const CanvasGroup>(o->GetComponentAtIndex(i));
            if (!group || !group->isActiveAndEnabled()) continue;
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::m_alpha);
    f.Add("interactable", &CanvasGroup::m_interactable);
    f.Add("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    f.Add("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

} // namespace engine
