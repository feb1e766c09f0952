#pragma once
// The lighting object of a background layer, whose fields the layer's lighting
// animation drives, and the one place the main layer's lighting reaches the
// scene: the main light, the engine's ambient and fog, and the global shader values.

#include <string_view>

#include "chart/LightingSettings.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
class Transform;
}

namespace vurn {

struct LightingSettingsToApply {
    LightingSettings lightingSettings;
    SphereSizeSettings sphereSizeSettings;
    float unwrappedDistance = 0.0f;

    bool IsAbout(const LightingSettingsToApply& b) const;
};

class LightingState : public engine::MonoBehaviour {
public:
    engine::Color color = engine::Color::white;
    engine::Color ambience = engine::Color::white;
    engine::Color fogColor = engine::Color::white;
    engine::Color skyboxCloudsRgbColor = engine::Color::white;
    float intensity = 0.0f;
    float fogHeight = 3.0f;
    float fogDensity = 0.05f;
    float fogMultiplier = 1.0f;
    float skyboxCloudsIntensity = 0.5f;
    float skyboxCloudsRgbColorUseAmount = 0.0f;
    float skyboxCloudsHueRange = 0.0f;
    float skyboxCloudsHueOffset = 0.0f;
    float skyboxCloudsSaturation = 0.0f;
    float skyboxCloudsBrightness = 0.0f;
    engine::Color skyboxBackingColor = engine::Color::white;

    // The settings applied last.
    static LightingSettingsToApply s_appliedSettings;

    // The global shader properties written (the engine looks them up by name).
    struct ShaderHashes {
        static constexpr std::string_view _FogDensity = "_FogDensity";
        static constexpr std::string_view _FogHeight = "_FogHeight";
        static constexpr std::string_view _SkyboxCloudsIntensity = "_SkyboxCloudsIntensity";  // not set by the game
        static constexpr std::string_view _SkyboxCloudsColor = "_SkyboxCloudsColor";
        static constexpr std::string_view _FogColor = "_FogColor";
        static constexpr std::string_view _SphereRadius = "_SphereRadius";
        static constexpr std::string_view _SphereXScale = "_SphereXScale";
    };

    // The animated fields as full settings, turned as this object is.
    LightingSettings AnimatedLightingState() const;

    // The camera rig's main directional light; none without a rig.
    static engine::Light* GetLight();
    static void UpdateLighting(const LightingSettingsToApply& applySettings);
    static void UpdateLightingInternal(engine::Light* light, const LightingSettings& s);
    static void UpdateTransform(const SphereSizeSettings& sizeSettings, float currentUnwrappedDistance,
                                engine::Quaternion rotation, engine::Transform* lightTransform);

    static void DescribeFields(engine::FieldList<LightingState>& f);
};

namespace detail {
inline const engine::RegisterType<LightingState, engine::MonoBehaviour> lightingStateType{"vurn::LightingState"};
} // namespace detail

} // namespace vurn
