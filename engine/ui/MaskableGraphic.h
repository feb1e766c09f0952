#pragma once
// A graphic that rect masks above it can clip: it takes their clip rectangle
// and is culled (not drawn, not rebuilt) while wholly outside it.
#include "engine/scene/Event.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/Graphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class MaskableGraphic : public Graphic, public IClippable {
public:
    static void DescribeFields(FieldList<MaskableGraphic>& f);
    bool maskable() const { return m_maskable; }
    // An unmaskable graphic is drawn whole whatever masks lie above it.
    void SetMaskable(bool value);
    // Raised when the graphic becomes culled by its rect mask (true), or no longer is (false).
    Event<bool> onCullStateChanged;
    // The rect mask clipping it; null when none.
    RectMask2D* clipParent() const { return m_parentMask.Get(); }

    void RecalculateClipping() override { UpdateClipParent(); }
    void Cull(const Rect& clipRect, bool validRect) override;
    void SetClipRect(const Rect& clipRect, bool validRect) override;
    RectTransform* clippableRect() const override { return rectTransform(); }
    Canvas* clippableCanvas() const override;

    void OnCanvasHierarchyChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void UpdateClipParent();
    void UpdateCull(bool cull);

    bool m_maskable = true;
    Handle<RectMask2D> m_parentMask;
};

namespace detail {
inline const RegisterType<MaskableGraphic, Graphic> maskableGraphicRegistration{"engine::MaskableGraphic"};
} // namespace detail

} // namespace engine
