// BackgroundLayerLighting: which two ground looks a layer shows, its lighting animation and lighting value.
#include "world/lighting/BackgroundLayerLighting.h"

#include <cmath>
#include <span>

#include "chart/BlendHelper.h"
#include "chart/PlayableTrackData.h"
#include "chart/WorldReferences.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "render/track/TrackAnimation.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundSeams.h"
#include "world/camera/BackgroundEffectSeam.h"
#include "world/lighting/LightingState.h"
#include "world/lighting/WorldMenuLightingSeam.h"

namespace vurn {
namespace {

using Values = FacetedGroundSettings::Values;

// Two ground looks and the weight between them: at w = 0 the first shows, at 1 the second. Default
// looks are empty, which the fallbacks in UpdateBackgroundLighting test for.
struct Blend {
    Values a, b;
    float w = 1.0f;
};

// Either look may come out empty when its key holds no settings, so the caller has to test both
// before trusting the blend.
Blend BlendOf(std::span<const FacetedGroundSettingsAtTime> keys, float time) {
    const auto found = BlendHelper::GetBlendForTime(keys, time);
    return Blend{Values(found.a.groundSettings.Get()), Values(found.b.groundSettings.Get()), found.t};
}

// The ground looks of the chart section at the layer's time, kept within its background entry's sections.
void FromChart(const BackgroundActiveLayer& layer, const PlayableTrackData& chart, Blend& blend) {
    // With no sections the blend stays as it was passed in, still empty, and the caller falls back
    // to the background's own looks.
    const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
    if (sections.empty()) return;
    const BackgroundAtTime& entry = layer.loadedBackground();
    int i = chart.GetTrackDataSectionIndexForTime(layer.currentTrackTime());
    // The entry's range is applied first and the real section count second, so the result is a
    // valid index even when the entry reaches past the chart. With 6 sections and an entry
    // starting at 7, index 2 becomes 7 and then 5.
    i = MathUtils::Clamp(i, entry.startSection, entry.endSection);
    i = MathUtils::Clamp(i, 0, static_cast<int>(sections.size()) - 1);
    blend = BlendOf(sections[static_cast<std::size_t>(i)].facetedGroundSettings, layer.currentTrackTime());
}

// The item select blends the first looks of the checkpoints either side of its smoothed checkpoint.
void FromItemSelect(const PlayableTrackData& chart, float smoothed, Blend& blend) {
    const std::vector<CheckpointSection>& checkpoints = chart.CheckpointSections();
    const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
    const int count = static_cast<int>(checkpoints.size());
    // The upper bound is count - 2 so that a following checkpoint exists. With 5 checkpoints, 2.25
    // gives k = 2 and a weight of 0.25, while 4.0 gives k = 3 and a weight of 1, which shows the
    // last checkpoint fully. With fewer than two checkpoints the next line returns and the chart's
    // blend stays.
    const int k = MathUtils::Clamp(static_cast<int>(std::floor(smoothed)), 0, MathUtils::Max(count, 1) - 2);
    if (k < 0 || k + 1 >= count) return;
    // A checkpoint whose section index is out of range yields default values, and a section
    // without looks yields values built from null.
    auto firstLook = [&](int checkpoint) {
        const int index = checkpoints[static_cast<std::size_t>(checkpoint)].trackDataIndex;
        if (index < 0 || index >= static_cast<int>(sections.size())) return Values();
        const PlayableTrackDataSection& section = sections[static_cast<std::size_t>(index)];
        Values values(section.facetedGroundSettings.empty() ? nullptr
                                                            : section.facetedGroundSettings.front().groundSettings.Get());
        // The look carries the start of its own section, not the layer's current time.
        values.trackTime = section.startTime;
        return values;
    };
    blend.a = firstLook(k);
    blend.b = firstLook(k + 1);
    blend.w = MathUtils::Clamp01(smoothed - static_cast<float>(k));
}

} // namespace

// The pass sits on the layer's object, while the lighting state and the animation sit on the light
// mover. The pass reaches them through handles, which UpdateBackgroundLighting checks before each
// use.
BackgroundLayerLighting* BackgroundLayerLighting::Attach(BackgroundActiveLayer& layer, engine::GameObject& lightMover) {
    BackgroundLayerLighting* pass = layer.gameObject()->AddComponent<BackgroundLayerLighting>();
    pass->m_lightMover = lightMover.AddComponent<LightingState>();
    lightMover.AddComponent<engine::Animation>();
    pass->m_animation = lightMover.AddComponent<TrackAnimation>();
    return pass;
}

// Looks on the same object that Attach added the pass to.
BackgroundLayerLighting* BackgroundLayerLighting::Of(const BackgroundActiveLayer& layer) {
    return layer.gameObject()->GetComponent<BackgroundLayerLighting>();
}

// Only stores the visual blend and the lighting value and hands them to the background material.
// The scene's light and fog change when ApplyLightingSettings runs, so this has to run first for
// that call to use current values.
void BackgroundLayerLighting::UpdateBackgroundLighting(BackgroundActiveLayer& layer) {
    Blend blend;
    TrackAnimationTimeScale timeScale = TrackAnimationTimeScale::Bar;
    float darken = 0.0f;
    Background* background = layer.background();
    // Without a background the looks stay empty, and the default values still pass through the
    // blend and the material call below.
    if (background) {
        IWorldMenuLighting& menus = engine::ProcessInstance<IWorldMenuLighting>::GetOrBase();
        const PlayableTrackData* chart = layer.trackData();
        if (chart) FromChart(layer, *chart, blend);
        // Runs after the chart lookup so that the item select overrides it. When it returns early,
        // the chart's pair remains.
        if (std::optional<float> smoothed = menus.ItemSelectSmoothedCheckpoint(); smoothed && chart)
            FromItemSelect(*chart, *smoothed, blend);
        // One missing look replaces the pair as a whole, so a chart look is not mixed with a
        // background look here. The background's keys count from the start of its entry: at layer
        // time 42 with a start of 30 they are read at 12.
        if (!blend.a || !blend.b) {
            const float time = layer.currentTrackTime() - layer.loadedBackground().startTime;
            blend = BlendOf(background->facetedGroundSettingsAtTime, time);
        }
        // Last resort: the background's own animation clip becomes the second look, and full
        // weight keeps the first look out of the result.
        if (!blend.b) {
            blend.b.SetAnimationClip(background->lightingAnimation.Get());
            blend.w = 1.0f;
        }
        if (engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase().IsInWorldMenu()) {
            timeScale = TrackAnimationTimeScale::CustomTime;
            if (std::optional<IWorldMenuLighting::LevelSelectLighting> levelSelect = menus.LevelSelect()) {
                darken = MathUtils::Clamp01(levelSelect->useDarkLightingAmount);
                // The level select takes over the second look at full weight, so what the chart or
                // background chose no longer shows.
                blend.b = levelSelect->lightingSettings;
                blend.w = 1.0f;
                TrackAnimation* animation = m_animation.Get();
                // The custom time is stored per clip, so the position in the list decides which
                // moment of this clip is shown.
                if (animation && blend.b.lightingAnimation())
                    animation->CustomTimeForClip[blend.b.lightingAnimation()] = levelSelect->listPosition;
            }
            if (std::optional<IWorldMenuLighting::CareerLighting> career = menus.Career();
                career && career->useLightingAmount > 0.001f) {
                // Career fades in over whatever was chosen so far. The earlier second look moves
                // to the first slot before it is overwritten; in the other order both slots would
                // hold the career look.
                blend.a = blend.b;
                blend.b = career->lightingSettings;
                blend.w = career->useLightingAmount;
            }
        }
    }
    // Taken after the menu overrides, so the visuals and the lighting below use the same pair and
    // weight.
    currentVisualBlend = FacetedGroundSettingsBlendResult(blend.a, blend.b, blend.w);

    const bool animated = blend.a.lightingAnimation() || blend.b.lightingAnimation();
    TrackAnimation* animation = m_animation.Get();
    LightingState* lightMover = m_lightMover.Get();
    if (animated && animation) {
        animation->timeScaleType = timeScale;
        animation->BlendClips(blend.a.lightingAnimation(), blend.b.lightingAnimation(), blend.w);
        // With custom time the animation is advanced and sampled here, because the light mover's
        // fields are read just below and have to show this frame's clip position. With bar time
        // nothing is sampled here and the fields are read as they stand.
        if (animation->enabled() && timeScale == TrackAnimationTimeScale::CustomTime) {
            animation->UpdateTimeReactiveObject(TimePayload{0.0f, 0.0f, 0.0f, Time::time()});
            animation->Sample();
        }
    }
    LightingSettings result;
    if (animated && lightMover) {
        const LightingSettings animatedState = lightMover->AnimatedLightingState();
        const LightingSettings la = blend.a.GetLightingSettings(), lb = blend.b.GetLightingSettings();
        // Each look first covers the animated state by its own useAmount, then the two results are
        // blended. With amounts 0 and 1 and w = 0.25, the result is three quarters animated state
        // and one quarter the second look's authored lighting.
        result = LightingSettings::Lerp(LightingSettings::Lerp(animatedState, la, la.useAmount),
                                        LightingSettings::Lerp(animatedState, lb, lb.useAmount), blend.w);
    } else {
        result = LightingSettings::Lerp(blend.a.GetLightingSettings(), blend.b.GetLightingSettings(), blend.w);
    }
    // Darkening closes part of the remaining gap to 1, so it adds to the authored amount without
    // passing 1: 0.2 with darken 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    result.darkenAmount = result.darkenAmount + (1.0f - result.darkenAmount) * MathUtils::Clamp01(darken);
    currentLightingSettings = result;

    engine::ProcessInstance<IBackgroundEffect>::GetOrBase().ApplyToBackgroundMaterial(
        layer.SkyboxMaterial(), background, currentVisualBlend, currentLightingSettings);
}

// Adds the layer's present sphere size and distance to the stored lighting, so these two are read
// at the time of the call and not at the last update.
void BackgroundLayerLighting::ApplyLightingSettings(const BackgroundActiveLayer& layer) const {
    LightingState::UpdateLighting(
        LightingSettingsToApply{currentLightingSettings, layer.sphereSizeSettings(), layer.currentUnwrappedDistance()});
}

} // namespace vurn
