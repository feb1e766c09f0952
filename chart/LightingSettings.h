#pragma once
// One complete lighting value of the world: the main light, ambient, fog and the
// sky's backing and cloud colours, blended as a whole between ground looks.
// It lives with the chart because the ground settings the chart loads carry one.

#include <array>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace vurn {

struct LightingSettings {
    float useAmount = 0.0f;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color ambience{0.0f, 0.0f, 0.0f, 0.0f};  // alpha is the ambient intensity
    engine::Color fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color skyboxBackingColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color skyboxCloudsRgbColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _rotation{0.0f, 0.0f, 0.0f, 0.0f};
    float intensity = 0.0f;
    float fogHeight = 0.0f;
    float fogDensity = 0.0f;
    float fogMultiplier = 0.0f;
    float skyboxCloudsIntensity = 0.0f;
    float skyboxCloudsHueRange = 0.0f;
    float darkenAmount = 0.0f;  // 0 none, 1 black
    float skyboxCloudsRgbColorUseAmount = 0.0f;
    float skyboxCloudsHueOffset = 0.0f;
    float skyboxCloudsSaturation = 0.0f;
    float skyboxCloudsBrightness = 0.0f;

    // Fields authoring tools leave out; the game does not read it.
    static constexpr std::array<std::string_view, 5> PropertiesToExclude{
        "useAmount", "skyboxCloudsRgbColorUseAmount", "skyboxCloudsHueOffset", "skyboxCloudsSaturation",
        "skyboxCloudsBrightness"};

    // A normalised copy, or the identity for a zero-length or non-finite quaternion.
    static engine::Quaternion MakeValid(engine::Quaternion q);
    engine::Quaternion rotation() const { return MakeValid(_rotation); }
    void rotation(engine::Quaternion value) { _rotation = MakeValid(value); }

    // c towards black (alpha kept) by darkenAmount, unclamped.
    engine::Color GetDarkenedColor(engine::Color c) const;
    engine::Color finalColor() const { return GetDarkenedColor(color); }
    engine::Color finalAmbience() const { return GetDarkenedColor(ambience); }
    engine::Color finalFogColor() const { return GetDarkenedColor(fogColor); }
    engine::Color finalSkyboxBackingColor() const { return GetDarkenedColor(skyboxBackingColor); }
    // (hue range, hue, saturation, value) of the clouds, mixed towards the RGB colour by its use amount.
    engine::Vector4 skyboxCloudsHueOffsetSaturationBrightness() const;
    engine::Vector4 finalSkyboxCloudsHueOffsetSaturationBrightness() const;
    float finalFogDensity() const { return fogDensity * fogMultiplier; }
    // A copy whose RGB cloud colour is fully in use.
    LightingSettings UseRGB() const;

    static LightingSettings Lerp(const LightingSettings& a, const LightingSettings& b, float t);
    bool IsAbout(const LightingSettings& b) const;

    static void DescribeFields(engine::FieldList<LightingSettings>& f);
};

} // namespace vurn
