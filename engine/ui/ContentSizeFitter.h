#pragma once
// Sizes its own rect transform on each axis to the min or preferred size
// the layout system gives it (from the layout elements on its object, such
// as a layout group or a text), keeping the anchors; or leaves the axis alone.
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    static void DescribeFields(FieldList<ContentSizeFitter>& f);
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode value) { Set(m_horizontalFit, value); }
    FitMode verticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode value) { Set(m_verticalFit, value); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnDidApplyAnimationProperties() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    void SetDirty();

private:
    void Set(FitMode& field, FitMode value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void HandleSelfFittingAlongAxis(int axis);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
    DrivenRectTransformTracker m_Tracker;
};

namespace detail {
inline const RegisterType<ContentSizeFitter, MonoBehaviour> contentSizeFitterRegistration{"engine::ContentSizeFitter"};
} // namespace detail

} // namespace engine
