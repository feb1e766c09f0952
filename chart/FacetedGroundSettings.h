#pragma once
// One ground-and-sky look of the world (height maps, mat-caps, sky and lighting),
// its flattened copy that blends, and the blend of two neighbouring looks.

#include <optional>

#include "chart/LightingSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture.h"

namespace vurn {

class Background;

class FacetedGroundSettings : public engine::Asset {
public:
    // A flattened copy that can be blended; the all-zero value (isSet false) stands for none.
    struct Values {
        bool isSet = false;
        engine::Color editorColor{0.0f, 0.0f, 0.0f, 0.0f};
        engine::Color skyboxColor{0.0f, 0.0f, 0.0f, 0.0f};
        float heightScale = 0.0f;
        float heightScale2 = 0.0f;
        float heightOffset = 0.0f;
        engine::Vector2 heightMapSpeed;
        engine::Vector2 AmplitudeMapSpeed;
        engine::Handle<engine::Texture> heightMap;
        engine::Handle<engine::Texture> matCap;
        engine::Handle<engine::Texture> matCap2;
        engine::Handle<engine::Texture> spectrumColouring;
        engine::Handle<engine::Cubemap> skyboxTexture;
        std::optional<float> trackTime;  // nothing sets it yet

        Values() = default;
        // No settings give the all-zero value; missing textures become the global blank ones.
        explicit Values(const FacetedGroundSettings* groundSettings);

        explicit operator bool() const { return isSet; }
        engine::AnimationClip* lightingAnimation() const { return m_lightingAnimation.Get(); }
        void lightingAnimation(engine::AnimationClip* clip) { m_lightingAnimation = clip; }
        const LightingSettings& lighting() const { return m_lighting; }
        void lighting(const LightingSettings& value) { m_lighting = value; }

        // A present clip becomes the lighting animation, used unchanged; a missing one changes nothing.
        void SetAnimationClip(engine::AnimationClip* clip);
        LightingSettings GetLightingSettings() const { return m_lighting; }
        // Own sky, else the fallback background's, else none.
        engine::Cubemap* GetFinalSkyboxTexture(const Background* fallbackBackground) const;
        engine::Color finalSkyboxColor() const { return isSet ? skyboxColor : engine::Color::white; }

        // Colours, heights and speeds blend by clamped t; textures, clip, lighting and isSet switch at 0.5.
        static Values Lerp(const Values& a, const Values& b, float t);

    private:
        engine::Handle<engine::AnimationClip> m_lightingAnimation;
        LightingSettings m_lighting;
    };

    engine::Color editorColor = engine::Color::magenta;
    float heightScale = 1.0f;
    float heightScale2 = 1.0f;
    float heightOffset = -1.0f;
    engine::Vector2 heightMapSpeed;
    engine::Vector2 AmplitudeMapSpeed;
    engine::Handle<engine::Texture> heightMap;
    engine::Handle<engine::Texture> matCap;
    engine::Handle<engine::Texture> matCap2;
    engine::Handle<engine::Texture> spectrumColouring;
    engine::Handle<engine::Cubemap> skyboxTexture;
    engine::Color skyboxColor = engine::Color::white;
    engine::Handle<engine::AnimationClip> lightingAnimation;
    LightingSettings lighting;

    static void DescribeFields(engine::FieldList<FacetedGroundSettings>& f);
};

// The entries before and after a time, their blend factor and the blended copy.
struct FacetedGroundSettingsBlendResult {
    FacetedGroundSettings::Values a;
    FacetedGroundSettings::Values b;
    float t = 0.0f;
    FacetedGroundSettings::Values values;

    FacetedGroundSettingsBlendResult() = default;
    FacetedGroundSettingsBlendResult(const FacetedGroundSettings::Values& a_, const FacetedGroundSettings::Values& b_,
                                     float t_)
        : a(a_), b(b_), t(t_), values(FacetedGroundSettings::Values::Lerp(a_, b_, t_)) {}

    engine::Cubemap* GetSkyboxTextureA(const Background* background) const { return a.GetFinalSkyboxTexture(background); }
    engine::Cubemap* GetSkyboxTextureB(const Background* background) const { return b.GetFinalSkyboxTexture(background); }
};

struct FacetedGroundSettingsHelper {
    static FacetedGroundSettings::Values GetValues(const FacetedGroundSettings* groundSettings) {
        return FacetedGroundSettings::Values(groundSettings);
    }
};

namespace detail {
inline const engine::RegisterType<FacetedGroundSettings, engine::Asset> groundSettingsType{
    "vurn::FacetedGroundSettings"};
}  // namespace detail

}  // namespace vurn
