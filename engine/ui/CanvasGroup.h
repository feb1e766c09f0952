#pragma once
// Settings shared by a subtree of the interface: an alpha that multiplies
// its graphics, whether its selectables take input, and whether it takes
// pointer rays at all. Groups multiply down the hierarchy unless one
// ignores its parents.
#include <cstdint>

#include "engine/ui/MeshModifiers.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    static void DescribeFields(FieldList<CanvasGroup>& f);
    float alpha() const { return m_alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Grows whenever any group changes a value or is enabled or disabled, so
    // a canvas knows its inherited alphas may differ.
    static std::uint64_t changeStamp();

    // Rays hit what lies below only while it blocks them.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    void OnTransformParentChanged() override { Changed(); }

private:
    void Changed();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

namespace detail {
// Whether the groups from `go` up allow interaction (an ignoring group ends the walk).
bool GroupsAllowInteraction(const GameObject* go);
} // namespace detail

namespace detail {
inline const RegisterType<CanvasGroup, MonoBehaviour> canvasGroupRegistration{"engine::CanvasGroup"};
} // namespace detail

} // namespace engine
