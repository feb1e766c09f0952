#pragma once
// What a caller registers for one camera and frame, the frame's texture mapping,
// and the render state the track renderer keeps per camera.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "core/collections/UnorderedArray.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "render/notes/NoteRenderingValues.h"
#include "render/track/CameraShakeStyle.h"
#include "render/track/TrackCanvasesAndCamera.h"
#include "play/TrackInstanceBuffer.h"

namespace engine {
class Transform;
}

namespace vurn {

class PlayState;
class PlayableTrackData;

struct TrackRenderSetup {
    engine::Handle<engine::Camera> camera;
    float currentTime = 0.0f;
    int worldLayer = 0;
    bool forceDraw = false;
    PlayState* playState = nullptr;
    const PlayableTrackData* trackData = nullptr;

    friend bool operator==(const TrackRenderSetup& a, const TrackRenderSetup& b) {
        return a.camera.Get() == b.camera.Get() && a.currentTime == b.currentTime && a.worldLayer == b.worldLayer &&
               a.forceDraw == b.forceDraw && a.playState == b.playState && a.trackData == b.trackData;
    }
    std::size_t Hash() const;
};

struct TrackRenderFrameSettings {
    bool renderTrackCanvas = false;
    int frame = -1;
    engine::Vector4 splineUV;
    float leadInTime = 0.0f;
    float trackRenderTextureHeight = 0.0f;
    float trackRenderTargetPixelsTimePerTrackTime = 0.0f;
    float trackTimePerTrackRenderTargetPixelsTime = 0.0f;
    float trackRenderTargetBottomPixel = 0.0f;
    float trackRenderTargetBottomPixelTime = 0.0f;

    // The mapping for a time and lead-in of the given texture height: the bottom row is the time snapped down
    // to a whole pixel, so content drawn in texture space never shifts by part of a pixel between frames.
    static TrackRenderFrameSettings Map(float currentTime, float leadInTime, float textureHeight, int frame);
};

class TrackRenderSetupAndState {
public:
    struct ActiveCameraShake {
        float startedAtTime = 0.0f;
        const CameraShakeStyle* shakeStyle = nullptr;
        engine::Vector3 directionOverride;
        bool isLooping = false;
        float lastActiveTime = 0.0f;
        float intensity = 1.0f;
    };

    // The track texture, one pixel per world unit of the track camera.
    static constexpr int kTextureWidth = 256;
    static constexpr int kTextureHeight = 1024;

    TrackRenderSetup setup;
    TrackRenderFrameSettings frameSettings;
    float currentHealthPercentage = 1.0f;
    engine::Handle<TrackCanvasesAndCamera> trackCanvasesAndCamera;
    engine::Handle<engine::Camera> trackTextureCamera;
    engine::RenderTexture* trackTexture = nullptr;
    engine::Handle<engine::Transform> trackTextureCameraTransform;
    int trackRenderFrameCount = 0;
    // True from a new frame's registration until its canvases' render frame ends.
    bool canvasFramePending = false;
    // The chart the region pools were last filled for.
    const PlayableTrackData* regionPoolsChart = nullptr;
    UnorderedArray<ActiveCameraShake> activeShakes{16};
    using NoteRenderingValues = vurn::NoteRenderingValues;
    // One batch per rendering-properties object, kept (with its room) while the state lives.
    std::vector<std::unique_ptr<NoteRenderingValues>> noteRenderingValues;
    // Hands the track texture to the track strip's renderer.
    engine::MaterialPropertyBlock splinePropertyBlock;
    // The track texture's plain quads and gradient quads of one frame.
    InstanceBuffer coloredInstances, wheelLineInstances;
    // The freestyle strips' values, made on first use.
    std::unique_ptr<engine::MaterialPropertyBlock> freestyleSectionStripMaterialProperties;

    int frame() const { return frameSettings.frame; }
    float trackRenderTargetBottomPixelTime() const { return frameSettings.trackRenderTargetBottomPixelTime; }
    bool isPreview() const;

    // The mapping of track time onto texture rows for this frame; a second call in one frame keeps the first.
    // A frame whose camera never drew (headless, or the camera off) has its canvases' frame ended here.
    void UpdateFrameSettings(int newFrame);
    // Pools the regions not asked for in this render frame and starts the next one.
    void EndCanvasFrame();
    // Once per chart: fills each region pool with as many regions as the chart ever shows at once.
    void WarmRegionPools();
    // A 256 x 1024 pooled texture without depth, half floats where the device renders into them.
    static engine::RenderTexture* CreateTrackTexture();

    // The region widget of a section in this state's canvases, or null.
    TrackCanvasesAndCamera::Region<TrackCanvasScratchRegion>* GetScratchRegion(int scratchSectionIndex);
    TrackCanvasesAndCamera::Region<TrackCanvasBeatRegion>* GetBeatRegion(int noteIndex);
    TrackCanvasesAndCamera::Region<TrackCanvasSpinRegion>* GetSpinRegion(int spinSectionIndex);

    // Shakes by style name; an unknown name starts nothing.
    void DoShake(std::string_view name, engine::Vector3 inDirection = {});
    void DoLoopingShake(std::string_view name, float intensity, engine::Vector3 inDirection = {});
    // The summed offset of the running shakes; drops the shakes whose style has run out since their last refresh.
    engine::Vector3 UpdateAndReturnShakes();
    // Only the dropping of run-out shakes.
    void PruneShakes();

    // Empties every batch; the batches and their blocks stay.
    void ClearNoteRenderingValues();
    // The batch of `props`, made on first use with the track strip's tilt.
    NoteRenderingValues& GetNoteRenderingValues(const NoteTypeRenderingProperties* props);
};

} // namespace vurn
