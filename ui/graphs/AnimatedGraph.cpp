// AnimatedGraph: samples, the clock and the colour choice.
#include "ui/graphs/AnimatedGraph.h"

#include <algorithm>
#include <numeric>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "framework/game/ColorPalette.h"

namespace vurn {

// Keeps the samples, clock and colour lookup that the concrete graphs share. Setup copies the
// samples, sums them and rearms the animation; Update then moves the clock and requests a new mesh
// each frame until a derived class sets completedAnimation. Colours are chosen by index, from the
// palette if there is one and otherwise from the graph's own list. A value becomes an index by
// tens, starting at 1, so 25 gives index 3.
engine::Color AnimatedGraph::GetColorForValue(float v) const {
    return GetColorForIndex(static_cast<int>(v / 10.0f + 1.0f));
}

engine::Color AnimatedGraph::GetColorForIndex(int i) const {
    if (const ColorPalette* palette = colorPaletteToUse.Get()) {
        const std::vector<engine::Color>* list = palette->Colors();
        // A palette without colours yields a default colour; it does not fall back to the graph's
        // own list.
        if (!list || list->empty()) return engine::Color();
        int index = i;
        // The remap clamps where the colour lists wrap: with the default {3, 0, 1, 2}, index 0
        // picks palette entry 3, and index 7 is held at the last slot and picks entry 2.
        if (!paletteSelectionRemap.empty())
            index = paletteSelectionRemap[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(paletteSelectionRemap.size()) - 1))];
        const int n = static_cast<int>(list->size());
        // Adding n before the second remainder keeps negative indices in range, as % keeps the
        // sign in C++: with four colours, -1 becomes 3.
        return (*list)[static_cast<size_t>(((index % n) + n) % n)];
    }
    if (colors.empty()) return engine::Color();
    const int n = static_cast<int>(colors.size());
    return colors[static_cast<size_t>(((i % n) + n) % n)];
}

// A curve without keys has no last element to read, hence the length test.
float AnimatedGraph::LastKeyTime() const { return animCurve.length() > 0 ? animCurve[animCurve.length() - 1].time : 0.0f; }

void AnimatedGraph::Setup(std::vector<float>& samples, bool /*instantComplete*/) {
    dataSamples = samples;
    // Clearing this restarts Update's clock after an earlier run has finished.
    completedAnimation = false;
    sum = std::accumulate(samples.begin(), samples.end(), 0.0f);
    // The shown values survive here so that a graph can move on from them; the list only grows,
    // with new entries at 0. With the default curve the clock starts at 1, already at its end.
    if (animateFromLastValues) {
        if (elementTimes.size() < samples.size()) elementTimes.resize(samples.size(), 0.0f);
        currentTime = animCurve.Evaluate(LastKeyTime());
    } else {
        currentTime = 0.0f;
        elementTimes.assign(samples.size(), 0.0f);
    }
    SetVerticesDirty();
}

void AnimatedGraph::Update() {
    // When animating from the last values the clock keeps running and the mesh is refreshed even
    // after completion.
    if (!completedAnimation || animateFromLastValues) {
        currentTime += Time::deltaTime();
        SetVerticesDirty();
    }
}

// The scratch quad has no entry, since each mesh build overwrites it.
void AnimatedGraph::DescribeFields(engine::FieldList<AnimatedGraph>& f) {
    f.Base<engine::MaskableGraphic>();
    f.Add("spacing", &AnimatedGraph::spacing);
    f.Add("animCurve", &AnimatedGraph::animCurve);
    f.Add("animateFromLastValues", &AnimatedGraph::animateFromLastValues);
    f.Add("colorPaletteToUse", &AnimatedGraph::colorPaletteToUse);
    f.Add("paletteSelectionRemap", &AnimatedGraph::paletteSelectionRemap);
    f.Add("colors", &AnimatedGraph::colors);
    f.Add("dataSamples", &AnimatedGraph::dataSamples);
    f.Add("elementTimes", &AnimatedGraph::elementTimes);
    f.Add("elementColors", &AnimatedGraph::elementColors);
    f.Add("currentTime", &AnimatedGraph::currentTime);
    f.Add("sum", &AnimatedGraph::sum);
    f.Add("height", &AnimatedGraph::height);
    f.Add("width", &AnimatedGraph::width);
    f.Add("completedAnimation", &AnimatedGraph::completedAnimation);
}

} // namespace vurn
