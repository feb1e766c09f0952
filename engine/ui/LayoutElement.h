#pragma once
// Sizes set by hand for the layout system: min, preferred and flexible per
// axis (-1: unset, left to other elements on the object), the priority
// among the object's elements, and a flag that takes the object out of its
// parent group's layout. A change marks the enclosing layout for rebuild.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    static void DescribeFields(FieldList<LayoutElement>& f);
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(m_ignoreLayout, value); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return m_minWidth; }
    void SetMinWidth(float value) { Set(m_minWidth, value); }
    float minHeight() const override { return m_minHeight; }
    void SetMinHeight(float value) { Set(m_minHeight, value); }
    float preferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float value) { Set(m_preferredWidth, value); }
    float preferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float value) { Set(m_preferredHeight, value); }
    float flexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float value) { Set(m_flexibleWidth, value); }
    float flexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float value) { Set(m_flexibleHeight, value); }
    int layoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int value) { Set(m_layoutPriority, value); }

    void OnDidApplyAnimationProperties() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

    // Marks the layout this element takes part in for rebuild (while active).
    void SetDirty();

private:
    template <class T>
    void Set(T& field, T value) {
        if (detail::ChangeValue(field, value)) SetDirty();
    }

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

namespace detail {
inline const RegisterType<LayoutElement, MonoBehaviour> layoutElementRegistration{"engine::LayoutElement"};
} // namespace detail

} // namespace engine
