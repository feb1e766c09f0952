// HorizontalSlicedUI: the caps and middle slices as one strip.
#include "ui/layout/HorizontalSlicedUI.h"

#include <algorithm>
#include <limits>

#include "engine/content/JsonTraits.h"
#include "engine/content/Sprite.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/layout/CustomUIShape.h"

namespace vurn {

// Lays a left cap, a right cap and middle slices on a CustomUIShape as one strip, with positions
// given as fractions of the bar's width. Update calls ApplyToCustomShape, which rebuilds on a new
// width or fill amount; SetVertsForRegion writes each region and returns the span it took. The
// caps go first because their spans bound the middle slices. Component lookups are cached in
// handles and repeated while a handle is empty.
CustomUIShape* HorizontalSlicedUI::customUIShape() const {
    if (!m_customUIShape.Get()) m_customUIShape = GetComponent<CustomUIShape>();
    return m_customUIShape.Get();
}

engine::Image* HorizontalSlicedUI::image() const {
    if (!m_image.Get()) m_image = GetComponent<engine::Image>();
    return m_image.Get();
}

engine::Canvas* HorizontalSlicedUI::canvas() const {
    if (!m_canvas.Get()) m_canvas = GetComponentInParent<engine::Canvas>();
    return m_canvas.Get();
}

void HorizontalSlicedUI::ApplyToCustomShape() {
    CustomUIShape* shape = customUIShape();
    engine::Image* img = image();
    const engine::Sprite* sprite = img ? img->sprite() : nullptr;
    // Leaves before anything is recorded, so the first build is tried again on later frames until
    // shape and sprite exist.
    if (!shape || !sprite) return;
    // The first application always builds, whatever the width and fill.
    if (m_applied && m_appliedToWidth == shape->Width() && fillAmount == m_appliedToFillAmount) return;
    // Only width and fill amount are compared, so an edited slice or a new sprite shows at the
    // next rebuild that one of those two causes.
    m_applied = true;
    m_appliedToFillAmount = fillAmount;
    // Must be set before the regions are written, since SetVertsForRegion divides by it.
    m_appliedToWidth = shape->Width();
    leftSlice.anchor = SliceAnchor::Left;
    rightSlice.anchor = SliceAnchor::Right;
    shape->useLocalVertexPosition = true;

    const int n = static_cast<int>(extraSlices.size());
    // Each of the n + 2 regions has four vertices, and a strip has two triangles fewer than
    // vertices: one middle slice gives 12 vertices and 10 triangles.
    shape->EnsureVertListSize(4 * (n + 2));
    shape->EnsureTriangleListSize(4 * n + 6);
    // Consecutive vertex pairs joined into one strip, gaps between regions included.
    for (int step = 0; step < 2 * n + 3; ++step) {
        // t is the last vertex of the step's quad. Step 0 writes triangles 0 and 1 as (0, 1, 2)
        // and (2, 1, 3), both with the same winding.
        const int t = 3 + 2 * step;
        shape->SetTriangle(t - 3, {t - 3, t - 2, t - 1});
        shape->SetTriangle(t - 2, {t - 1, t - 2, t});
    }

    const engine::Texture2D* texture = sprite->texture.Get();
    const float textureWidth = texture ? static_cast<float>(texture->width()) : 0.0f;
    const engine::Canvas* c = canvas();
    const float referencePixels = c ? c->referencePixelsPerUnit() : 100.0f;
    // Texture pixels per canvas unit: 200 pixels per unit against a reference of 100 gives 2, so a
    // 40-pixel cap is 20 units wide.
    const float pixelScale = sprite->pixelsPerUnit / referencePixels;

    constexpr float lowest = std::numeric_limits<float>::lowest();
    constexpr float highest = std::numeric_limits<float>::max();
    const engine::Vector2 left =
        SetVertsForRegion(*shape, textureWidth, pixelScale, leftSlice, 0, {lowest, highest}, fillAmount);
    // The right cap takes the last four vertices, after the middle slices, so the strip runs from
    // left to right.
    const engine::Vector2 right =
        SetVertsForRegion(*shape, textureWidth, pixelScale, rightSlice, 4 * n + 4, {lowest, highest}, fillAmount);
    // From the left cap's inner edge to the right cap's; the pair is inverted when the caps
    // overlap.
    const engine::Vector2 between{std::max(left.x, left.y), std::min(right.x, right.y)};
    for (int k = 0; k < n; ++k)
        SetVertsForRegion(*shape, textureWidth, pixelScale, extraSlices[static_cast<size_t>(k)], 4 * (k + 1), between,
                          fillAmount);
    shape->Relayout();
}

engine::Vector2 HorizontalSlicedUI::SetVertsForRegion(CustomUIShape& shape, float textureWidth, float pixelScale,
                                                      const SlicedRegion& region, int baseIndex,
                                                      engine::Vector2 limitBetween, float clipMax) const {
    // A 40-pixel region at scale 2 on a bar 200 wide covers 40 / 2 / 200 = 0.1 of it.
    const float wPos = m_appliedToWidth == 0.0f ? 0.0f : region.width / pixelScale / m_appliedToWidth;
    const float wUV = textureWidth <= 0.0f ? 0.0f : region.width / textureWidth;
    float start = 0.0f, end = 0.0f, uvStart = 0.0f, uvEnd = 1.0f;
    if (region.anchor == SliceAnchor::Left) {
        start = region.PositionOffsetFromAnchor;
        end = start + wPos;
        uvStart = region.UVOffsetFromAnchor;
        uvEnd = uvStart + wUV;
    } else if (region.anchor == SliceAnchor::Right) {
        end = 1.0f - region.PositionOffsetFromAnchor;
        start = end - wPos;
        uvEnd = 1.0f - region.UVOffsetFromAnchor;
        uvStart = uvEnd - wUV;
    }
    // Cuts the texture where the fill cuts the position, so a region is cropped and not squeezed.
    // A region from 0.9 to 1 with texture 0.8 to 1, filled to 0.95, ends at texture 0.9.
    const float uvClip =
        engine::Mathf::Clamp01(engine::Mathf::Lerp(uvStart, uvEnd, engine::Mathf::InverseLerp(start, end, clipMax)));
    // A region beyond the fill collapses to zero width at clipMax. Raising the upper limit to at
    // least the lower keeps std::clamp's bounds ordered; limits of (0.6, 0.4) put both ends at
    // 0.6.
    const float x0 = std::clamp(std::min(start, clipMax), limitBetween.x, std::max(limitBetween.x, limitBetween.y));
    const float x1 = std::clamp(std::min(end, clipMax), limitBetween.x, std::max(limitBetween.x, limitBetween.y));
    // Bottom before top, left before right: the strip's triangles count on this order. The second
    // texture coordinate carries the position across the whole bar.
    shape.SetVert(baseIndex, {{x0, 0, 0}, {uvStart, 0}, {x0, 0}});
    shape.SetVert(baseIndex + 1, {{x0, 1, 0}, {uvStart, 1}, {x0, 1}});
    shape.SetVert(baseIndex + 2, {{x1, 0, 0}, {uvClip, 0}, {x1, 0}});
    shape.SetVert(baseIndex + 3, {{x1, 1, 0}, {uvClip, 1}, {x1, 1}});
    return {x0, x1};
}

void HorizontalSlicedUI::SlicedRegion::DescribeFields(engine::FieldList<SlicedRegion>& f) {
    f.Add("width", &SlicedRegion::width);
    f.Add("anchor", &SlicedRegion::anchor);
    f.Add("UVOffsetFromAnchor", &SlicedRegion::UVOffsetFromAnchor);
    f.Add("PositionOffsetFromAnchor", &SlicedRegion::PositionOffsetFromAnchor);
}

void HorizontalSlicedUI::DescribeFields(engine::FieldList<HorizontalSlicedUI>& f) {
    f.Add("leftSlice", &HorizontalSlicedUI::leftSlice);
    f.Add("rightSlice", &HorizontalSlicedUI::rightSlice);
    f.Add("extraSlices", &HorizontalSlicedUI::extraSlices);
    f.Add("fillAmount", &HorizontalSlicedUI::fillAmount);
}

} // namespace vurn
