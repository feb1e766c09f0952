#pragma once
// Shows a colour on the image beside it, flashing half-way to white for a
// moment whenever the colour changes.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace vurn {

class ImageColorAnimator : public engine::MonoBehaviour {
public:
    engine::Color color = engine::Color::white;
    // The last value of color seen.
    engine::Color colorWas = engine::Color::white;
    bool animateOnChange = true;
    engine::Handle<engine::Image> image;
    // Game time of the last change; long ago at first.
    float changedAtTime = -100.0f;

    float timeSinceChanged() const;
    // The colour shown now: color, its red, green and blue flashed towards white after a change.
    engine::Color ShownColor() const;

    static void DescribeFields(engine::FieldList<ImageColorAnimator>& f);

protected:
    void Start() override;
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<ImageColorAnimator, engine::MonoBehaviour> imageColorAnimatorRegistration{
    "vurn::ImageColorAnimator"};
} // namespace detail

} // namespace vurn
