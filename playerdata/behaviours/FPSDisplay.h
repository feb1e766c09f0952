#pragma once
// The smoothed frame time and rate as a text for the top-left corner, kept
// across scene changes.
#include <string>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace vurn {

class FPSDisplay : public engine::MonoBehaviour {
public:
    // How the label is drawn: upper-left aligned, font size in pixels.
    struct Style {
        bool upperLeft = true;
        int fontSize = 0;
        engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Smoothed frame time, seconds.
    float deltaTime = 0.0f;
    Style style;
    engine::Rect rect;
    std::string text;

    // One frame of `unscaledDelta` seconds: a tenth of the way to it, then the text.
    void Advance(float unscaledDelta);

    static void DescribeFields(engine::FieldList<FPSDisplay>&) {}

protected:
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<FPSDisplay, engine::MonoBehaviour> fpsDisplayRegistration{"vurn::FPSDisplay"};
} // namespace detail

} // namespace vurn
