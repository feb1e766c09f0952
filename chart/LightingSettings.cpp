// LightingSettings: final colours, the cloud colour, blending and comparison.
#include "chart/LightingSettings.h"

#include <cmath>

#include "engine/content/Json.h"
#include "engine/math/Mathf.h"

namespace vurn {
namespace {

// The tolerance is absolute and the same for every field whatever its scale: fog densities of
// 0.0004 and 0.0012 differ by 0.0008 and count as equal.
constexpr float kAbout = 0.001f;

// A NaN on either side makes the comparison false, so a value holding one is not even about equal
// to itself.
bool About(float a, float b) { return std::fabs(a - b) <= kAbout; }
bool About(engine::Color a, engine::Color b) {
    return About(a.r, b.r) && About(a.g, b.g) && About(a.b, b.b) && About(a.a, b.a);
}

float LerpLighting(float a, float b, float t) { return a + (b - a) * engine::Mathf::Clamp01(t); }

} // namespace

engine::Quaternion LightingSettings::MakeValid(engine::Quaternion q) {
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The finite test comes first because a NaN length would pass the "less than" test as false
    // and reach Normalize. Components so large that their squares overflow also end as the
    // identity, as does the all-zero default of _rotation.
    if (!std::isfinite(lengthSquared) || lengthSquared < engine::Quaternion::kEpsilon) return engine::Quaternion::identity;
    return engine::Quaternion::Normalize(q);
}

engine::Color LightingSettings::GetDarkenedColor(engine::Color c) const {
    // The black end carries c's own alpha, so the blend leaves alpha alone; for the ambience that
    // alpha is its intensity. With darkenAmount 0.25, (1, 0.5, 0, 0.8) becomes (0.75, 0.375, 0,
    // 0.8).
    return engine::Color::LerpUnclamped(c, engine::Color(0.0f, 0.0f, 0.0f, c.a), darkenAmount);
}

engine::Vector4 LightingSettings::skyboxCloudsHueOffsetSaturationBrightness() const {
    float h = skyboxCloudsHueOffset, s = skyboxCloudsSaturation, v = skyboxCloudsBrightness;
    // With no RGB share the stored hue, saturation and brightness are returned exactly. A trip
    // through RGB and back would lose the hue of a grey, which has none.
    if (skyboxCloudsRgbColorUseAmount > 0.0f) {
        const engine::Color mixed = engine::Color::Lerp(engine::Color::HSVToRGB(h, s, v), skyboxCloudsRgbColor,
                                                        skyboxCloudsRgbColorUseAmount);
        engine::Color::RGBToHSV(mixed, h, s, v);
    }
    return engine::Vector4(skyboxCloudsHueRange, h, s, v);
}

engine::Vector4 LightingSettings::finalSkyboxCloudsHueOffsetSaturationBrightness() const {
    engine::Vector4 clouds = skyboxCloudsHueOffsetSaturationBrightness();
    // Only the brightness in w is darkened, which moves the colour towards black while hue and
    // saturation stay: 0.8 with darkenAmount 0.25 gives 0.6.
    clouds.w = clouds.w + (0.0f - clouds.w) * darkenAmount;
    return clouds;
}

LightingSettings LightingSettings::UseRGB() const {
    LightingSettings copy = *this;
    // The current mix is baked into the RGB colour before the use amount becomes 1; the other
    // order would mix with the wrong weight. The hue, saturation and brightness fields keep their
    // values but no longer affect the cloud colour. At 1 or more the RGB colour is already the
    // whole result, so the copy is left as it is.
    if (skyboxCloudsRgbColorUseAmount < 1.0f) {
        copy.skyboxCloudsRgbColor =
            engine::Color::Lerp(engine::Color::HSVToRGB(skyboxCloudsHueOffset, skyboxCloudsSaturation, skyboxCloudsBrightness),
                                skyboxCloudsRgbColor, skyboxCloudsRgbColorUseAmount);
        copy.skyboxCloudsRgbColorUseAmount = 1.0f;
    }
    return copy;
}

LightingSettings LightingSettings::Lerp(const LightingSettings& a, const LightingSettings& b, float t) {
    using engine::Color;
    // The result starts from the zero defaults, so a field without a line below would come out as
    // zero. A new field has to be added here, in IsAbout and in DescribeFields.
    LightingSettings r;
    r.useAmount = LerpLighting(a.useAmount, b.useAmount, t);
    r.color = Color::Lerp(a.color, b.color, t);
    r.ambience = Color::Lerp(a.ambience, b.ambience, t);
    r.fogColor = Color::Lerp(a.fogColor, b.fogColor, t);
    r.skyboxBackingColor = Color::Lerp(a.skyboxBackingColor, b.skyboxBackingColor, t);
    r.skyboxCloudsRgbColor = Color::Lerp(a.skyboxCloudsRgbColor, b.skyboxCloudsRgbColor, t);
    // Both ends are read through rotation(), so an unset rotation blends as the identity instead
    // of pulling the result towards a zero quaternion.
    r._rotation = MakeValid(engine::Quaternion::Slerp(a.rotation(), b.rotation(), engine::Mathf::Clamp01(t)));
    r.intensity = LerpLighting(a.intensity, b.intensity, t);
    r.fogHeight = LerpLighting(a.fogHeight, b.fogHeight, t);
    r.fogDensity = LerpLighting(a.fogDensity, b.fogDensity, t);
    r.fogMultiplier = LerpLighting(a.fogMultiplier, b.fogMultiplier, t);
    r.skyboxCloudsIntensity = LerpLighting(a.skyboxCloudsIntensity, b.skyboxCloudsIntensity, t);
    r.skyboxCloudsHueRange = LerpLighting(a.skyboxCloudsHueRange, b.skyboxCloudsHueRange, t);
    r.darkenAmount = LerpLighting(a.darkenAmount, b.darkenAmount, t);
    // The use amount is blended separately from the colours it weighs: from 0 to 1 at t = 0.5, the
    // result is half the blended RGB colour and half the blended hue, saturation and brightness.
    r.skyboxCloudsRgbColorUseAmount = LerpLighting(a.skyboxCloudsRgbColorUseAmount, b.skyboxCloudsRgbColorUseAmount, t);
    r.skyboxCloudsHueOffset = LerpLighting(a.skyboxCloudsHueOffset, b.skyboxCloudsHueOffset, t);
    r.skyboxCloudsSaturation = LerpLighting(a.skyboxCloudsSaturation, b.skyboxCloudsSaturation, t);
    r.skyboxCloudsBrightness = LerpLighting(a.skyboxCloudsBrightness, b.skyboxCloudsBrightness, t);
    return r;
}

bool LightingSettings::IsAbout(const LightingSettings& b) const {
    // Comparing the validated rotations makes an unset rotation equal to an explicit identity.
    const engine::Quaternion qa = rotation(), qb = b.rotation();
    return About(useAmount, b.useAmount) && About(color, b.color) && About(ambience, b.ambience) &&
           About(fogColor, b.fogColor) && About(skyboxBackingColor, b.skyboxBackingColor) &&
           About(skyboxCloudsRgbColor, b.skyboxCloudsRgbColor) && About(qa.x, qb.x) && About(qa.y, qb.y) &&
           About(qa.z, qb.z) && About(qa.w, qb.w) && About(intensity, b.intensity) &&
           About(fogHeight, b.fogHeight) && About(fogDensity, b.fogDensity) &&
           About(fogMultiplier, b.fogMultiplier) && About(skyboxCloudsIntensity, b.skyboxCloudsIntensity) &&
           About(skyboxCloudsHueRange, b.skyboxCloudsHueRange) && About(darkenAmount, b.darkenAmount) &&
           About(skyboxCloudsRgbColorUseAmount, b.skyboxCloudsRgbColorUseAmount) &&
           About(skyboxCloudsHueOffset, b.skyboxCloudsHueOffset) &&
           About(skyboxCloudsSaturation, b.skyboxCloudsSaturation) &&
           About(skyboxCloudsBrightness, b.skyboxCloudsBrightness);
}

void LightingSettings::DescribeFields(engine::FieldList<LightingSettings>& f) {
    f.Add("useAmount", &LightingSettings::useAmount);
    f.Add("color", &LightingSettings::color);
    f.Add("ambience", &LightingSettings::ambience);
    f.Add("fogColor", &LightingSettings::fogColor);
    f.Add("skyboxBackingColor", &LightingSettings::skyboxBackingColor);
    f.Add("skyboxCloudsRgbColor", &LightingSettings::skyboxCloudsRgbColor);
    // The raw field is listed, not the validated value, so a zero or unnormalised quaternion may
    // be stored here; rotation() corrects it on each read.
    f.Add("_rotation", &LightingSettings::_rotation);
    f.Add("intensity", &LightingSettings::intensity);
    f.Add("fogHeight", &LightingSettings::fogHeight);
    f.Add("fogDensity", &LightingSettings::fogDensity);
    f.Add("fogMultiplier", &LightingSettings::fogMultiplier);
    f.Add("skyboxCloudsIntensity", &LightingSettings::skyboxCloudsIntensity);
    f.Add("skyboxCloudsHueRange", &LightingSettings::skyboxCloudsHueRange);
    f.Add("darkenAmount", &LightingSettings::darkenAmount);
    f.Add("skyboxCloudsRgbColorUseAmount", &LightingSettings::skyboxCloudsRgbColorUseAmount);
    f.Add("skyboxCloudsHueOffset", &LightingSettings::skyboxCloudsHueOffset);
    f.Add("skyboxCloudsSaturation", &LightingSettings::skyboxCloudsSaturation);
    f.Add("skyboxCloudsBrightness", &LightingSettings::skyboxCloudsBrightness);
}

} // namespace vurn
