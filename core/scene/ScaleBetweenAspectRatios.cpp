// ScaleBetweenAspectRatios: the screen's aspect ratio as a uniform scale.
#include "core/scene/ScaleBetweenAspectRatios.h"
#include "engine/content/JsonTraits.h"

#include "core/math/MathUtils.h"
#include "engine/application/Screen.h"

namespace vurn {

float ScaleBetweenAspectRatios::Properties::ScaleFor(float aspect) const {
    return MathUtils::LinearMap(aspect, aspectRatios, scales);
}

void ScaleBetweenAspectRatios::Awake() { _trans = dynamic_cast<engine::RectTransform*>(transform()); }

void ScaleBetweenAspectRatios::Update() {
    engine::RectTransform* trans = _trans.Get();
    if (!trans) return;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float s = properties.ScaleFor(aspect);
    trans->SetLocalScale({s, s, s});
}

} // namespace vurn
