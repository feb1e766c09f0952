#pragma once
// A horizontally sliced bar: a left cap, a right cap and middle slices of
// fixed texture widths laid across the shape's width and cut at a fill
// amount, so a progress bar keeps crisp caps at every length.
#include <cstdint>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Image;
} // namespace engine

namespace vurn {

class CustomUIShape;

class HorizontalSlicedUI : public engine::MonoBehaviour {
public:
    enum class SliceAnchor : std::int32_t { Left = 0, Right = 1 };

    struct SlicedRegion {
        // In texture pixels.
        float width = 0.0f;
        SliceAnchor anchor = SliceAnchor::Left;
        // From the anchor side, in 0..1 of the texture width.
        float UVOffsetFromAnchor = 0.0f;
        // From the anchor side, as a fraction of the bar's width.
        float PositionOffsetFromAnchor = 0.0f;

        static void DescribeFields(engine::FieldList<SlicedRegion>& f);
    };

    SlicedRegion leftSlice;
    SlicedRegion rightSlice{0.0f, SliceAnchor::Right, 0.0f, 0.0f};
    std::vector<SlicedRegion> extraSlices;
    float fillAmount = 1.0f;

    float AppliedToWidth() const { return m_appliedToWidth; }
    float AppliedToFillAmount() const { return m_appliedToFillAmount; }

    CustomUIShape* customUIShape() const;
    engine::Image* image() const;
    engine::Canvas* canvas() const;

    // Rebuilds the bar's vertices and triangles when its width or fill amount changed.
    void ApplyToCustomShape();
    // Writes one region's four vertices at baseIndex; returns its (x0, x1).
    engine::Vector2 SetVertsForRegion(CustomUIShape& shape, float textureWidth, float pixelScale,
                                      const SlicedRegion& region, int baseIndex, engine::Vector2 limitBetween,
                                      float clipMax) const;

    static void DescribeFields(engine::FieldList<HorizontalSlicedUI>& f);

protected:
    void Update() override { ApplyToCustomShape(); }

private:
    mutable engine::Handle<CustomUIShape> m_customUIShape;
    mutable engine::Handle<engine::Image> m_image;
    mutable engine::Handle<engine::Canvas> m_canvas;
    float m_appliedToWidth = 0.0f;
    float m_appliedToFillAmount = 0.0f;
    bool m_applied = false;
};

namespace detail {
inline const engine::RegisterType<HorizontalSlicedUI, engine::MonoBehaviour> horizontalSlicedUIRegistration{
    "vurn::HorizontalSlicedUI"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::HorizontalSlicedUI::SliceAnchor> {
    using E = vurn::HorizontalSlicedUI::SliceAnchor;
    static constexpr EnumEntry<E> table[] = {{E::Left, "Left"}, {E::Right, "Right"}};
};
