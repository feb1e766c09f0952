#pragma once
// One graphics level's rendering settings, the record of the level in force,
// and the frame-skip decision for the background and track-canvas renders.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {
class RenderPipelineAsset;
}

namespace vurn {

class GraphicsQualitySettingsCollection;

struct GraphicsQualitySettings {
    // Which frames one frame-skipping render has drawn.
    struct AlternateFrameRateState {
        int lastRenderFrame = 0;
        // Unscaled seconds.
        float lastCheckTime = 0.0f;
        int lastCheckFrame = 0;
        float accumulatedSinceRender = 0.0f;
        double lastRenderATime = 0.0;
        bool hasRenderedOnce = false;
        bool renderThisFrame = false;
    };

    // Asset files cannot refer to each other, so a level's pipeline is set by code.
    engine::Handle<engine::RenderPipelineAsset> renderPipeline;
    bool postProcessing = false;
    float wantedDPI = 0.0f;
    float maxWidth = 0.0f;
    float fallbackRenderScale = 0.0f;
    int framesPerBackgroundRender = 0;
    int framesPerTrackCanvasRender = 0;
    float trackCanvasRenderTimeScale = 0.0f;
    // No background cameras at this level.
    bool disableBackgrounds = false;
    bool disableRepeatedBackgroundElements = false;
    float groundMeshResolutionScale = 0.0f;
    // The widest render in pixels; 0 or less is no limit.
    int maximumWidth = 0;
    float backgroundRenderScale = 0.0f;

    // The applied level's record; all zero until a level is applied.
    static GraphicsQualitySettings ActiveSettings;
    // The applied level; -1 before the first.
    static int s_activeSettingsIndex;
    // The render scale in force.
    static float ScreenRenderScale;
    static AlternateFrameRateState backgroundRenderState;
    static AlternateFrameRateState trackCanvasRenderState;

    // Applies the player's level when it changed: its record becomes
    // ActiveSettings and its render scale goes to its pipeline, which is made
    // current (a level without a pipeline leaves the pipeline in force alone).
    static void UpdateCurrentSettings();
    // The render scale of `settings` on a screen this many pixels wide.
    static float RenderScaleFor(const GraphicsQualitySettings& settings, int screenWidth);
    // Back to no level applied, as at start-up.
    static void ResetActiveSettings();

    // Whether a render that runs every n-th frame draws this frame: the first
    // answer of a frame holds for the whole frame, and a render is also due
    // once (n - 0.25) / 60 s of real time have passed. Offset changes nothing.
    static bool AllowRender(int framesPerRender, int offset, AlternateFrameRateState& state);
    // The same at a given rendered-frame count, unscaled time and unscaled delta.
    static bool AllowRender(int framesPerRender, AlternateFrameRateState& state, int frame, float time, float delta);
    bool AllowBackgroundRender(int offset) const;
    bool AllowTrackCanvasRender(int offset) const;

    static void DescribeFields(engine::FieldList<GraphicsQualitySettings>& f);
};

inline GraphicsQualitySettings GraphicsQualitySettings::ActiveSettings{};
inline int GraphicsQualitySettings::s_activeSettingsIndex = -1;
inline float GraphicsQualitySettings::ScreenRenderScale = 1.0f;
inline GraphicsQualitySettings::AlternateFrameRateState GraphicsQualitySettings::backgroundRenderState{};
inline GraphicsQualitySettings::AlternateFrameRateState GraphicsQualitySettings::trackCanvasRenderState{};

} // namespace vurn
