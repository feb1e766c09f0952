// AnimatedBarGraph: one quad per sample, grown by the animation mode.
#include "ui/graphs/AnimatedBarGraph.h"

#include <algorithm>

#include "core/math/ColorUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// Draws one quad per sample and lets the bars grow as the inherited clock runs. The base's Setup
// fills the samples, their sum and the stored values, so it comes before the first useful mesh.
// Each frame the base's Update advances the clock and marks the mesh dirty; OnPopulateMesh then
// asks ShownValue for each bar's height, stores it in elementTimes and decides whether the
// animation is over. ShownValue divides by the sample count and indexes unchecked, so it needs a
// valid index.
float AnimatedBarGraph::ShownValue(int i) const {
    const float n = static_cast<float>(dataSamples.size());
    const float s = dataSamples[static_cast<size_t>(i)];
    const float start = static_cast<float>(i) / n;
    switch (normalizationMode) {
    case AnimationMode::NormalizeAgainstBars:
        // Bars grow one after another, each in its own 1/n of the clock: with four samples, bar 2
        // starts at 0.5, and at 0.625 its progress is (0.625 - 0.5) * 4 = 0.5.
        return animCurve.Evaluate(std::clamp((currentTime - start) * n, 0.0f, 1.0f)) * s;
    case AnimationMode::NormalizeAgainstValue:
        // One level rises for all bars and each stops at its own sample, so small bars finish
        // first: at level 0.3 the samples 0.2 and 0.5 show 0.2 and 0.3.
        return std::min(animCurve.Evaluate(currentTime) * sum, s);
    case AnimationMode::TaperIn:
        return animCurve.Evaluate(currentTime - start) * s;
    }
    return 0.0f;
}

void AnimatedBarGraph::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    // Cleared first, so an empty graph loses its old bars; returning here also keeps n above zero
    // for the divisions below.
    if (dataSamples.empty()) return;
    const engine::Rect r = rectTransform()->rect();
    const engine::Vector2 pivot = rectTransform()->pivot();
    const float W = r.width, H = r.height;
    const int n = static_cast<int>(dataSamples.size());
    // The cap keeps bars from vanishing when there are many: 50 samples over a width of 100 get a
    // gap of 1.8 instead of 5, which leaves each bar about 0.24 wide.
    const float gap = std::min(W / static_cast<float>(n) * 0.9f, spacing);
    height = H;
    width = (W - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    // Decided while the final state is being drawn, so the clock stops only after a mesh at or
    // past the last key exists.
    completedAnimation = currentTime >= LastKeyTime();

    for (int i = 0; i < n; ++i) {
        const float v = ShownValue(i);
        if (static_cast<size_t>(i) < elementTimes.size()) elementTimes[static_cast<size_t>(i)] = v;
        // With a palette all bars share the colour of index 0; without one the colour follows the
        // shown value and changes as the bar grows.
        engine::Color color = colorPaletteToUse.Get() ? GetColorForIndex(0) : ColorUtils::SampleColorArrayFloatIndex(colors, v);
        // A clear entry means no override for that bar.
        if (static_cast<size_t>(i) < elementColors.size() && elementColors[static_cast<size_t>(i)] != engine::Color::clear)
            color = elementColors[static_cast<size_t>(i)];
        const float x0 = (gap + width) * static_cast<float>(i) - pivot.x * W;
        const float bottom = -pivot.y * H;
        // Values are fractions of the rect's height, measured from the pivot: height 50, pivot 0.5
        // and value 0.4 put the bottom at -25 and the top at -5.
        const float top = v * H - pivot.y * H;
        const engine::Vector3 corners[4] = {{x0, bottom, 0}, {x0, top, 0}, {x0 + width, top, 0}, {x0 + width, bottom, 0}};
        for (int k = 0; k < 4; ++k) {
            quad[k] = engine::UIVertex{};
            quad[k].normal = engine::Vector3();
            quad[k].tangent = engine::Vector4();
            quad[k].position = corners[k];
            quad[k].color = engine::Color32(color);
        }
        vh.AddUIVertexQuad(quad);
    }
}

void AnimatedBarGraph::DescribeFields(engine::FieldList<AnimatedBarGraph>& f) {
    f.Base<AnimatedGraph>();
    f.Add("normalizationMode", &AnimatedBarGraph::normalizationMode);
}

} // namespace vurn
