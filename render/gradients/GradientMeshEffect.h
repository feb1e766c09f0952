#pragma once
// Colours an interface graphic or text with a four-corner gradient over a
// reference rectangle: every vertex colour is multiplied by the bilinear blend
// at its place. The corners are the effect's own, optionally times an
// evaluator's output; the final colours are worked out at most once a frame
// and the mesh is rebuilt only when they change.
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Event.h"
#include "engine/ui/MeshModifiers.h"
#include "render/Fwd.h"
#include "render/colors/GradientEffectColors.h"

namespace vurn {

class GradientMeshEffect : public engine::BaseMeshEffect {
public:
    GradientEffectColors calculatedColors;
    // The frame of the last calculation; 0 forces a new one.
    int calculatedColorsOnFrame = 0;
    engine::Color colorBottomLeft = engine::Color::white;
    engine::Color colorBottomRight = engine::Color::white;
    engine::Color colorTopLeft = engine::Color::white;
    engine::Color colorTopRight = engine::Color::white;
    engine::Handle<GradientEvaluator> gradientEvaluator;
    int gradientEvaluatorIndex = 0;
    engine::Rect lastUsedCustomRect;
    // The reference rectangle when set; else the graphic's own.
    engine::Handle<engine::RectTransform> customRect;

    // Stores the corners and recalculates at once, dirtying the graphic only on a change.
    void ApplyColors(const GradientEffectColors& colors);
    // The own corners, not the final ones.
    GradientEffectColors Colors() const { return {colorBottomLeft, colorBottomRight, colorTopLeft, colorTopRight}; }
    void SetColors(const GradientEffectColors& colors) { ApplyColors(colors); }
    void FlipHorizontal() { ApplyColors(Colors().FlipHorizontal()); }
    void FlipVertical() { ApplyColors(Colors().FlipVertical()); }

    void SetTextComponent(engine::RichTextUI* text);
    void SetDirty();
    // The reference rectangle in the graphic's local space, remembered as the one last used.
    engine::Rect GetRect();
    const GradientEffectColors& CalculateFinalColours(bool setDirtyIfDifferent);

    void ModifyMesh(engine::VertexHelper& vh) override;
    // The text's hook, after its geometry is generated; texture coordinates are kept.
    void OnWillRenderText(engine::RichTextInfo& textInfo);

    static void DescribeFields(engine::FieldList<GradientMeshEffect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Handle<engine::RichTextUI> m_textComponent;
    engine::EventSubscription m_textHook;
};

namespace detail {
inline const engine::RegisterType<GradientMeshEffect, engine::MonoBehaviour> gradientMeshEffectRegistration{
    "vurn::GradientMeshEffect"};
} // namespace detail

} // namespace vurn
