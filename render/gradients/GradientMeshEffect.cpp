// GradientMeshEffect: final colours once a frame, and the graphic and text colouring passes.
#include "render/gradients/GradientMeshEffect.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/scene/TransformUtils.h"
#include "core/time/Time.h"
#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichTextInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/VertexHelper.h"
#include "render/gradients/GradientEvaluator.h"

namespace vurn {

namespace {
// Vertices can lie outside the reference rectangle, above all with a custom one. Clamping gives
// them the colour of the nearest edge: in a rectangle from 0 to 200, x = 250 becomes 1.
engine::Vector2 NormalisedIn(const engine::Rect& r, const engine::Vector3& p) {
    const engine::Vector2 n = MathUtils::Normalize(r, engine::Vector2(p.x, p.y));
    return engine::Vector2(engine::Mathf::Clamp01(n.x), engine::Mathf::Clamp01(n.y));
}
// Multiplies and does not replace, so the vertex's own colour and alpha still count.
engine::Color32 Tinted(engine::Color32 vertex, const GradientEffectColors& colors, engine::Vector2 n) {
    return engine::Color32(static_cast<engine::Color>(vertex) * colors.Evaluate(n));
}
// The tolerance keeps tiny rounding differences in the bounds from causing a mesh rebuild each
// frame.
bool RectIsAbout(const engine::Rect& a, const engine::Rect& b) {
    constexpr float e = 0.001f;
    return std::abs(a.xMin() - b.xMin()) <= e && std::abs(a.yMin() - b.yMin()) <= e &&
           std::abs(a.xMax() - b.xMax()) <= e && std::abs(a.yMax() - b.yMax()) <= e;
}
} // namespace

void GradientMeshEffect::DescribeFields(engine::FieldList<GradientMeshEffect>& f) {
    f.Add("colorBottomLeft", &GradientMeshEffect::colorBottomLeft);
    f.Add("colorBottomRight", &GradientMeshEffect::colorBottomRight);
    f.Add("colorTopLeft", &GradientMeshEffect::colorTopLeft);
    f.Add("colorTopRight", &GradientMeshEffect::colorTopRight);
    f.Add("gradientEvaluator", &GradientMeshEffect::gradientEvaluator);
    f.Add("gradientEvaluatorIndex", &GradientMeshEffect::gradientEvaluatorIndex);
    f.Add("customRect", &GradientMeshEffect::customRect);
}

void GradientMeshEffect::ApplyColors(const GradientEffectColors& colors) {
    colorBottomLeft = colors.colorBottomLeft;
    colorBottomRight = colors.colorBottomRight;
    colorTopLeft = colors.colorTopLeft;
    colorTopRight = colors.colorTopRight;
    // Without this reset, corners set after this frame's calculation would be ignored until the
    // next frame.
    calculatedColorsOnFrame = 0;
    CalculateFinalColours(true);
}

// Returns a reference to the stored colours, so a later recalculation changes what the caller
// sees. A frame's later calls reuse the stored result unless the frame mark was reset to 0.
const GradientEffectColors& GradientMeshEffect::CalculateFinalColours(bool setDirtyIfDifferent) {
    const int frame = Time::frameCount();
    bool changed = false;
    if (calculatedColorsOnFrame == 0 || frame != calculatedColorsOnFrame) {
        calculatedColorsOnFrame = frame;
        GradientEffectColors colors = Colors();
        const GradientEvaluator* evaluator = gradientEvaluator.Get();
        // A disabled evaluator counts as none, and the effect falls back to its own corners.
        if (evaluator && evaluator->isActiveAndEnabled()) colors = colors * evaluator->Evaluate(gradientEvaluatorIndex);
        if (!colors.IsAbout(calculatedColors)) {
            calculatedColors = colors;
            changed = true;
        }
    }
    // SetDirty resets the frame mark, so the next call calculates again. It then finds equal
    // colours, unless an input changed, and asks for no further rebuild.
    if (setDirtyIfDifferent && changed) SetDirty();
    return calculatedColors;
}

// The custom rectangle wins over the graphic's own. With neither, the last remembered rectangle is
// returned. Storing the result also gives Update the value it compares against.
engine::Rect GradientMeshEffect::GetRect() {
    if (const engine::RectTransform* custom = customRect.Get())
        lastUsedCustomRect = TransformUtils::GetRelativeBoundsOfRectTransform(Component::transform(), custom);
    else if (const engine::Graphic* g = graphic())
        lastUsedCustomRect = g->GetPixelAdjustedRect();
    return lastUsedCustomRect;
}

void GradientMeshEffect::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    const engine::Rect rect = GetRect();
    // Passes false because the mesh is being built right now with the fresh colours; marking it
    // dirty here would ask for another rebuild.
    const GradientEffectColors& colors = CalculateFinalColours(false);
    // Multiplying by white changes nothing, so the vertices are left alone; the second texture
    // coordinates are not written then either.
    if (colors.IsAllWhite()) return;
    for (engine::UIVertex& v : vh.mutableVertices()) {
        const engine::Vector2 n = NormalisedIn(rect, v.position);
        v.color = Tinted(v.color, colors, n);
        // Stores the clamped place in the rectangle, 0 to 1 on both axes, next to the tinted
        // colour.
        v.uv1 = engine::Vector4(n.x, n.y, 0, 0);
    }
}

void GradientMeshEffect::OnWillRenderText(engine::RichTextInfo& textInfo) {
    if (!IsActive()) return;
    const engine::Rect rect = GetRect();
    const GradientEffectColors& colors = CalculateFinalColours(false);
    if (colors.IsAllWhite()) return;
    for (engine::RichTextMeshInfo& mesh : textInfo.meshInfo) {
        // Positions and colours are separate arrays here, so the loop is bounded by the shorter
        // one.
        const size_t count = std::min(mesh.vertices.size(), mesh.colors32.size());
        for (size_t i = 0; i < count; ++i) mesh.colors32[i] = Tinted(mesh.colors32[i], colors, NormalisedIn(rect, mesh.vertices[i]));
    }
}

void GradientMeshEffect::Update() {
    // A custom rectangle can move or resize without this graphic changing, so its bounds are
    // compared each frame. The new bounds are stored before SetDirty, so one move causes one
    // rebuild.
    if (const engine::RectTransform* custom = customRect.Get()) {
        const engine::Rect now = TransformUtils::GetRelativeBoundsOfRectTransform(Component::transform(), custom);
        if (!RectIsAbout(now, lastUsedCustomRect)) {
            lastUsedCustomRect = now;
            SetDirty();
        }
    }
    // Also catches changes in the corner fields or the evaluator that did not come through
    // ApplyColors.
    CalculateFinalColours(true);
}

// The frame mark is cleared before the rebuilds are requested, so that colouring done during them
// works from freshly calculated colours.
void GradientMeshEffect::SetDirty() {
    calculatedColorsOnFrame = 0;
    if (engine::RichTextUI* text = m_textComponent.Get()) text->ForceMeshUpdate();
    SetGraphicDirty();
}

// The order matters: the hook goes first, then the old text is rebuilt without the tint, and only
// then is the new text hooked and rebuilt with it. Rebuilding the old text while still hooked
// would tint it again.
void GradientMeshEffect::SetTextComponent(engine::RichTextUI* text) {
    if (text == m_textComponent.Get()) return;
    m_textHook.Reset();
    if (engine::RichTextUI* old = m_textComponent.Get()) old->ForceMeshUpdate();
    m_textComponent = text;
    if (text) {
        // The callback captures this effect, so the subscription is held in a member and must not
        // outlive it.
        m_textHook = text->onPreRenderText.SubscribeScoped([this](engine::RichTextInfo& info) { OnWillRenderText(info); });
        text->ForceMeshUpdate();
    }
}

void GradientMeshEffect::OnEnable() {
    engine::Graphic* g = graphic();
    // The cast gives null for a graphic that is not rich text, which clears the text hook; such
    // graphics are coloured through ModifyMesh.
    SetTextComponent(dynamic_cast<engine::RichTextUI*>(g));
    BaseMeshEffect::OnEnable();
}

void GradientMeshEffect::OnDisable() {
    // Unhooks the text and rebuilds it, so it does not keep the gradient while the effect is off.
    SetTextComponent(nullptr);
    BaseMeshEffect::OnDisable();
}

} // namespace vurn
