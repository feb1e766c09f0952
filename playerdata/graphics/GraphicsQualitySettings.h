#pragma once
// One graphics level's rendering settings, and the record of the level in force.

namespace vurn {

struct GraphicsQualitySettings {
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
};

inline GraphicsQualitySettings GraphicsQualitySettings::ActiveSettings{};

} // namespace vurn
