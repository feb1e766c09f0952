#pragma once
// A background layer's lighting pass: the visual blend of two ground looks it
// shows now, the lighting animation driven from it, and the lighting value
// composed of the looks' authored lighting and the animated lighting object.

#include "chart/FacetedGroundSettings.h"
#include "chart/LightingSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class BackgroundActiveLayer;
class LightingState;
class TrackAnimation;

class BackgroundLayerLighting : public engine::MonoBehaviour {
public:
    FacetedGroundSettingsBlendResult currentVisualBlend;
    LightingSettings currentLightingSettings;

    // Gives the layer's lighting object its lighting state and animation, and the layer this pass.
    static BackgroundLayerLighting* Attach(BackgroundActiveLayer& layer, engine::GameObject& lightMover);
    static BackgroundLayerLighting* Of(const BackgroundActiveLayer& layer);

    void UpdateBackgroundLighting(BackgroundActiveLayer& layer);
    // The scene is lit as this layer says.
    void ApplyLightingSettings(const BackgroundActiveLayer& layer) const;

    LightingState* lightMover() const { return m_lightMover.Get(); }
    TrackAnimation* lightingAnimation() const { return m_animation.Get(); }

    static void DescribeFields(engine::FieldList<BackgroundLayerLighting>& f) { (void)f; }

private:
    engine::Handle<LightingState> m_lightMover;
    engine::Handle<TrackAnimation> m_animation;
};

namespace detail {
inline const engine::RegisterType<BackgroundLayerLighting, engine::MonoBehaviour> backgroundLayerLightingType{
    "vurn::BackgroundLayerLighting"};
} // namespace detail

} // namespace vurn
