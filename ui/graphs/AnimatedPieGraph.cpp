// AnimatedPieGraph: shares, the pie material's values and its square quad.
#include "ui/graphs/AnimatedPieGraph.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// Shows samples as a pie by feeding a material; the mesh is a plain square. Awake makes the pie's
// own material, and it has to run before Setup, which otherwise stores the samples but sends
// nothing to the material. Setup turns samples into shares and writes colours, cumulative values
// and the ring's inner radius. Update then either advances the pie's time along the curve or, when
// animating from the last values, eases the first value towards its new target.
void AnimatedPieGraph::Awake() {
    MaskableGraphic::Awake();
    if (engine::Material* source = materialToUse.Get()) {
        // Setup and Update write properties per pie; on the source material those writes would
        // show in everything else that uses it.
        m_pieMaterial = engine::Material::Duplicate(*source);
        SetMaterial(m_pieMaterial.get());
    }
}

void AnimatedPieGraph::SetupRatio(std::vector<float>& samples, float /*duration*/) { Setup(samples, false); }

void AnimatedPieGraph::Setup(std::vector<float>& samples, bool instantComplete) {
    float total = 0.0f;
    for (float s : samples) total += s;
    // Samples summing to 0 (a results screen's three zeros) have no shares.
    const bool noShares = samples.size() > 1 && total == 0.0f;
    // A single sample is taken as a fraction already, because dividing it by itself would always
    // give a full pie. Several are scaled: {2, 1, 1} becomes {0.5, 0.25, 0.25}.
    if (samples.size() > 1 && !noShares)
        for (float& s : samples) s /= total;
    // Runs after the scaling, so the base copies and sums the shares and not the raw samples.
    AnimatedGraph::Setup(samples, instantComplete);
    engine::Material* mat = m_pieMaterial.get();
    if (!mat) return;
    for (int i = 0; i < 4; ++i) mat->SetColor(SliceColorProperties[i], GetColorForIndex(i));
    if (!animateFromLastValues) {
        auto at = [&](size_t i) { return i < samples.size() ? samples[i] : 0.0f; };
        // Each value is where a slice ends: {0.5, 0.25, 0.25} gives 0.5, 0.75, 1, 1. A missing
        // sample adds nothing, so its slice has no width, and samples past the fourth are not
        // drawn.
        const float a = at(0), b = a + at(1), c = b + at(2), d = c + at(3);
        mat->SetVector(PieValuesProperty, noShares ? engine::Vector4() : engine::Vector4(a, b, c, d));
        mat->SetFloat(PieTimeProperty, 0.0f);
    } else {
        // The pie's time stays at its end here, as Update moves the value itself.
        mat->SetFloat(PieTimeProperty, 1.0f);
    }
    mat->SetFloat(InnerRadiusProperty, innerRadiusRatio);
}

void AnimatedPieGraph::Update() {
    AnimatedGraph::Update();
    engine::Material* mat = m_pieMaterial.get();
    if (!mat || dataSamples.empty() || completedAnimation) return;
    if (!animateFromLastValues) {
        mat->SetFloat(PieTimeProperty, animCurve.Evaluate(currentTime));
        return;
    }
    if (elementTimes.empty()) return;
    const float target = dataSamples[0];
    float& shown = elementTimes[0];
    // Closes a fifth of the gap per 1/60 second whatever the frame rate: from 0 to 1, two steps of
    // 1/60 or one of 1/30 both reach 0.36.
    shown = target + (shown - target) * std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    // The easing only approaches its target, so the last bit is snapped; the flag then ends this
    // work until the next Setup.
    if (std::abs(shown - target) < 0.001f) {
        shown = target;
        completedAnimation = true;
    }
    // Only the first sample is eased, which makes this mode a gauge with one value.
    mat->SetVector(PieValuesProperty, engine::Vector4(shown, 0.0f, 0.0f, 0.0f));
}

void AnimatedPieGraph::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (!m_pieMaterial) return;
    const engine::Rect r = rectTransform()->rect();
    // Half the shorter side keeps the pie round in any rect: 200 by 80 gives a square from -40 to
    // 40 around the pivot.
    const float h = std::min(r.width, r.height) / 2.0f;
    const engine::Vector2 corners[4] = {{h, h}, {h, -h}, {-h, -h}, {-h, h}};
    const engine::Vector2 uvs[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        quad[k] = engine::UIVertex{};
        quad[k].position = engine::Vector3(corners[k].x, corners[k].y, 0.0f);
        quad[k].uv0 = engine::Vector4(uvs[k].x, uvs[k].y, 0.0f, 0.0f);
    }
    vh.AddUIVertexQuad(quad);
}

void AnimatedPieGraph::DescribeFields(engine::FieldList<AnimatedPieGraph>& f) {
    f.Base<AnimatedGraph>();
    f.Add("materialToUse", &AnimatedPieGraph::materialToUse);
    f.Add("innerRadiusRatio", &AnimatedPieGraph::innerRadiusRatio);
}

} // namespace vurn
