#pragma once
// Layout helpers: an element whose size follows its parent's other side at a
// ratio, and a fitter that sizes its rect from another rect's preferred size.
#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class AspectRatioLayoutElement : public engine::UIBehaviour, public engine::ILayoutElement {
public:
    enum class LayoutMode : std::int32_t { SetWidthBasedOnParentHeight = 0, SetHeightBasedOnParentWidth = 1 };

    LayoutMode layoutMode = LayoutMode::SetWidthBasedOnParentHeight;
    float ratio = 1.0f;
    float FlexibleHeight = -1.0f;
    float FlexibleWidth = -1.0f;

    engine::RectTransform* RectTransform() const;
    // The parent's rectangle size; (0, 0) for a parent that is not a rect transform.
    engine::Vector2 ParentSize() const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return preferredWidth(); }
    float preferredWidth() const override;
    float flexibleWidth() const override { return FlexibleWidth; }
    float minHeight() const override { return preferredHeight(); }
    float preferredHeight() const override;
    float flexibleHeight() const override { return FlexibleHeight; }
    int layoutPriority() const override { return 2; }

    static void DescribeFields(engine::FieldList<AspectRatioLayoutElement>& f);

private:
    mutable engine::Handle<engine::RectTransform> m_rectTransform;
};

class PreferredSizeFitter : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> sourceRect;
    // Upper limits, despite their names.
    float minSize = 0.0f;
    float minHeight = 0.0f;
    bool doWidth = true;
    bool doHeight = false;

    // Sizes the own rect from sourceRect's preferred size; run every frame.
    void Fit();

    static void DescribeFields(engine::FieldList<PreferredSizeFitter>& f);

protected:
    void Awake() override;
    void Update() override { Fit(); }

private:
    engine::Handle<engine::RectTransform> m_Rect;
    engine::DrivenRectTransformTracker m_Tracker;
};

namespace detail {
inline const engine::RegisterType<AspectRatioLayoutElement, engine::MonoBehaviour> aspectRatioLayoutElementRegistration{
    "vurn::AspectRatioLayoutElement"};
inline const engine::RegisterType<PreferredSizeFitter, engine::MonoBehaviour> preferredSizeFitterRegistration{
    "vurn::PreferredSizeFitter"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::AspectRatioLayoutElement::LayoutMode> {
    using E = vurn::AspectRatioLayoutElement::LayoutMode;
    static constexpr EnumEntry<E> table[] = {{E::SetWidthBasedOnParentHeight, "SetWidthBasedOnParentHeight"},
                                             {E::SetHeightBasedOnParentWidth, "SetHeightBasedOnParentWidth"}};
};
