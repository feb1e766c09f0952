// LightingState: the animated lighting value and its application to the scene.
#include "world/lighting/LightingState.h"

#include <cmath>

#include "chart/OrientedPoint.h"
#include "engine/content/Json.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

// Absolute tolerance, meant for values of ordinary size: 1.0 and 1.0005 count as equal, 1.0 and
// 1.002 do not.
bool About(float a, float b) { return std::fabs(a - b) <= 0.001f; }

} // namespace

// One value shared by all lighting objects, overwritten by each UpdateLighting call whichever
// layer made it.
LightingSettingsToApply LightingState::s_appliedSettings{};

// All three parts have to match, so a layer that only moved along the track already counts as
// different.
bool LightingSettingsToApply::IsAbout(const LightingSettingsToApply& b) const {
    return lightingSettings.IsAbout(b.lightingSettings) && sphereSizeSettings.IsAbout(b.sphereSizeSettings) &&
           About(unwrappedDistance, b.unwrappedDistance);
}

// Copies the fields as they are at the moment of the call, so the animation has to be sampled
// before it. A field added to the class has to be copied here too, or its animation does not reach
// the blend.
LightingSettings LightingState::AnimatedLightingState() const {
    LightingSettings s;
    s.useAmount = 1.0f;
    s.color = color;
    s.ambience = ambience;
    s.fogColor = fogColor;
    s.skyboxBackingColor = skyboxBackingColor;
    s.skyboxCloudsRgbColor = skyboxCloudsRgbColor;
    // The rotation comes from the object's transform and not from a field, and goes through
    // MakeValid before it is stored.
    s._rotation = LightingSettings::MakeValid(transform()->rotation());
    s.intensity = intensity;
    s.fogHeight = fogHeight;
    s.fogDensity = fogDensity;
    s.fogMultiplier = fogMultiplier;
    s.skyboxCloudsIntensity = skyboxCloudsIntensity;
    s.skyboxCloudsHueRange = skyboxCloudsHueRange;
    // The animated state brings no darkening of its own; the layer's pass adds the menu's
    // darkening after blending.
    s.darkenAmount = 0.0f;
    s.skyboxCloudsRgbColorUseAmount = skyboxCloudsRgbColorUseAmount;
    s.skyboxCloudsHueOffset = skyboxCloudsHueOffset;
    s.skyboxCloudsSaturation = skyboxCloudsSaturation;
    s.skyboxCloudsBrightness = skyboxCloudsBrightness;
    return s;
}

engine::Light* LightingState::GetLight() {
    const MainCamera* rig = MainCamera::Instance();
    return rig ? rig->mainDirectionLight.Get() : nullptr;
}

// Works without a light: the ambient, fog and shader values are still written, and only the
// light's own colour, intensity and rotation are left out.
void LightingState::UpdateLighting(const LightingSettingsToApply& apply) {
    s_appliedSettings = apply;
    engine::Light* light = GetLight();
    UpdateLightingInternal(light, apply.lightingSettings);
    UpdateTransform(apply.sphereSizeSettings, apply.unwrappedDistance, apply.lightingSettings.rotation(),
                    light ? light->transform() : nullptr);
}

// The final values are worked out once at the top, so the light, the render settings and the
// shader globals get the same colours.
void LightingState::UpdateLightingInternal(engine::Light* light, const LightingSettings& s) {
    const engine::Vector4 clouds = s.finalSkyboxCloudsHueOffsetSaturationBrightness();
    const engine::Color ambient = s.finalAmbience();
    const engine::Color colour = s.finalColor();
    const engine::Color fog = s.finalFogColor();
    if (light) {
        if (light->color != colour) light->color = colour;
        // Compared with the light's present intensity, so small steps are not lost for good: from
        // 1.0, a step to 1.0008 is skipped, but a later 1.0016 is written.
        if (!About(light->intensity, s.intensity)) light->intensity = s.intensity;
    }
    if (engine::RenderSettings::ambientLight != ambient) engine::RenderSettings::ambientLight = ambient;
    // The alpha of the ambient colour doubles as the ambient intensity.
    if (!About(engine::RenderSettings::ambientIntensity, ambient.a)) engine::RenderSettings::ambientIntensity = ambient.a;
    if (engine::RenderSettings::fogColor != fog) engine::RenderSettings::fogColor = fog;
    // The multiplier reaches only the engine's fog. With density 0.05 and multiplier 2 the engine
    // gets 0.1, while the _FogDensity global below gets the plain 0.05.
    engine::RenderSettings::fogDensity = s.fogDensity * s.fogMultiplier;

    engine::Shader::SetGlobalFloat(ShaderHashes::_FogDensity, s.fogDensity);
    engine::Shader::SetGlobalFloat(ShaderHashes::_FogHeight, s.fogHeight);
    // The y, z and w parts are hue, saturation and brightness. The resulting colour fills the
    // first three parts of _SkyboxCloudsColor, and the fourth carries the clouds' intensity.
    const engine::Color cloudColour = engine::Color::HSVToRGB(clouds.y, clouds.z, clouds.w);
    engine::Shader::SetGlobalVector(ShaderHashes::_SkyboxCloudsColor,
                                    engine::Vector4(cloudColour.r, cloudColour.g, cloudColour.b, s.skyboxCloudsIntensity));
    engine::Shader::SetGlobalColor(ShaderHashes::_FogColor, fog);
}

// The sphere values are written before the light is checked, so shaders get them even when there
// is no light to turn.
void LightingState::UpdateTransform(const SphereSizeSettings& sizeSettings, float currentUnwrappedDistance,
                                    engine::Quaternion rotation, engine::Transform* lightTransform) {
    engine::Shader::SetGlobalFloat(ShaderHashes::_SphereRadius, sizeSettings.size);
    engine::Shader::SetGlobalFloat(ShaderHashes::_SphereXScale, sizeSettings.xScale);
    if (!lightTransform) return;
    // The rotation is placed at the layer's distance along z and wrapped around the sphere, which
    // turns the light with the curved track. Only the wrapped rotation is used; the light's
    // position is left alone.
    const OrientedPoint point(engine::Vector3(0.0f, 0.0f, currentUnwrappedDistance), rotation);
    lightTransform->SetRotation(point.WrappedAroundSphere(sizeSettings).rotation);
}

// Names the same fifteen fields that AnimatedLightingState copies, so a new field belongs in both
// lists.
void LightingState::DescribeFields(engine::FieldList<LightingState>& f) {
    f.Add("color", &LightingState::color);
    f.Add("ambience", &LightingState::ambience);
    f.Add("fogColor", &LightingState::fogColor);
    f.Add("skyboxCloudsRgbColor", &LightingState::skyboxCloudsRgbColor);
    f.Add("intensity", &LightingState::intensity);
    f.Add("fogHeight", &LightingState::fogHeight);
    f.Add("fogDensity", &LightingState::fogDensity);
    f.Add("fogMultiplier", &LightingState::fogMultiplier);
    f.Add("skyboxCloudsIntensity", &LightingState::skyboxCloudsIntensity);
    f.Add("skyboxCloudsRgbColorUseAmount", &LightingState::skyboxCloudsRgbColorUseAmount);
    f.Add("skyboxCloudsHueRange", &LightingState::skyboxCloudsHueRange);
    f.Add("skyboxCloudsHueOffset", &LightingState::skyboxCloudsHueOffset);
    f.Add("skyboxCloudsSaturation", &LightingState::skyboxCloudsSaturation);
    f.Add("skyboxCloudsBrightness", &LightingState::skyboxCloudsBrightness);
    f.Add("skyboxBackingColor", &LightingState::skyboxBackingColor);
}

} // namespace vurn
