#pragma once
// The base of the interface graphs that animate a small data set into view:
// the samples, the animation clock and the colour choice.
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

class ColorPalette;

class AnimatedGraph : public engine::MaskableGraphic {
public:
    float spacing = 5.0f;
    engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool animateFromLastValues = false;
    engine::Handle<ColorPalette> colorPaletteToUse;
    std::vector<int> paletteSelectionRemap{3, 0, 1, 2};
    std::vector<engine::Color> colors{engine::Color::red, engine::Color::blue};
    std::vector<float> dataSamples;
    std::vector<float> elementTimes;
    std::vector<engine::Color> elementColors;
    float currentTime = 0.0f;
    engine::UIVertex quad[4];
    float sum = 0.0f;
    float height = 50.0f;
    float width = 10.0f;
    bool completedAnimation = false;

    virtual float AnimationTime() const { return animCurve.Evaluate(currentTime); }
    virtual engine::Color GetColorForValue(float v) const;
    virtual engine::Color GetColorForIndex(int i) const;
    virtual bool AnimateFromLastValues() const { return animateFromLastValues; }
    virtual const std::vector<float>& AnimatedValues() const { return elementTimes; }
    // The caller's array is not kept; a pie normalises its copy in place first.
    virtual void Setup(std::vector<float>& samples, bool instantComplete);

    // The time of the curve's last key; 0 for a curve without keys.
    float LastKeyTime() const;

    static void DescribeFields(engine::FieldList<AnimatedGraph>& f);

protected:
    void Update() override;
};

} // namespace vurn
