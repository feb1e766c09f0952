// TrackRenderer: the track texture's drawing (wheel lines, side bands, ticks, heat bar, debug overlays, the
// instanced draws), the side-band change and the region widgets' geometry.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/graphics/MeshUtils.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/strips/Spline.h"
#include "core/debug/DebugOptions.h"
#include "render/track/TrackRenderer.h"
#include "render/track/TrackRendererDrawFrame.h"

namespace vurn {

namespace {

using engine::Color;
using engine::Vector3;
using T = GameplayColorType;

// Turns the state of a play into quads and strips recorded for the track texture. DrawTrackMeshes
// has BeginTrackDraw fill a TrackDrawFrame, adds the pixel layout and tint colours, and hands the
// frame to helpers that append quads to two instance buffers held by the render state. Those
// buffers are then drawn in one step each, followed by the freestyle strips. The frame must be
// complete before the first helper runs, because the helpers read it without checks. Colours come
// from the blend of a note type, or white when it has none.
Color BlendColor(NoteColorType type, GameplayColorType slot) {
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type);
    return blend ? blend->GetColor(slot) : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }

int PlayerInt(const PlayerValuePtr& value, int fallback) { return value ? value->Value() : fallback; }

// Objects already in the wanted state are left alone, so calling this on every draw switches only
// those that differ.
void SetWedgesActive(const Wheel* wheel, bool show) {
    if (!wheel) return;
    for (const Wheel::WedgeVisuals& wedge : wheel->WedgeMeshes()) {
        engine::Transform* t = wedge.transform.Get();
        if (t && t->gameObject()->activeSelf() != show) t->gameObject()->SetActive(show);
    }
}

// Draws a line at each column boundary that lies inside the track's width.
void DrawWheelLines(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawWheelLines");
    const float col = f.wheel->columnOffsetAngle();
    // Besides a missing column width this catches NaN. A width of 0 would divide by zero below and
    // leave the loop without a step.
    if (!(col > 0.0f)) return;
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // A line is an eighth of a column wide: columns of 8 degrees give lines of 1 degree.
    const float lineDeg = col * 0.125f;
    const float lineW = f.pxPerDeg * lineDeg;
    const float lineH = static_cast<float>(settings ? PlayerInt(settings->TrackLinesLength, 66) : 66) / 100.0f * f.H;
    const float lineAlpha = static_cast<float>(settings ? PlayerInt(settings->TrackLinesBrightness, 12) : 12) / 100.0f;
    const bool coloured = settings && settings->EnableColoredTrackLines();
    const float colorAngle = f.wheel->colorAngle();
    // Starts at the first multiple of the column width strictly inside the left edge. With a half
    // width of 30 and columns of 8, floor(-3.75) is -4, so the lines run from -24 to 24. With a
    // half width of 24 they run from -16 to 16, because both edges are left out.
    for (float angle = col * std::floor(-f.halfWidth / col) + col; angle < f.halfWidth; angle += col) {
        Color c(1.0f, 1.0f, 1.0f, 1.0f);
        if (coloured && colorAngle > 0.0f) {
            const float around = f.wheel->GetCurrentVisualAngleAroundWheelForOffset(angle) / colorAngle;
            // Position within the colour band, from -0.5 to just under 0.5 with 0 at its middle. A
            // value of 2.75 bands gives 0.25, past the middle, so the next band is the neighbour;
            // a negative p picks the previous one.
            const float p = around - std::floor(around) - 0.5f;
            const int own = f.wheel->GetColorForAngleOffset(angle);
            // The neighbouring band's colour: blocks alternate, so the index wraps into 0..1.
            const int next = MathUtils::Repeat(own + (p >= 0.0f ? 1 : -1), 2);
            c = track_draw::WheelLineColor(p, BlendColor(Note::ColorIndexToNoteColorType(own), T::NoteAssistLines),
                                           BlendColor(Note::ColorIndexToNoteColorType(next), T::NoteAssistLines),
                                           f.spinColour, f.spinTint, f.heatColour, f.scratchTint);
        }
        // Angles grow to the left on the texture, hence the minus sign, and half a line is taken
        // off to centre the quad. At 10 pixels per degree, angle 8 and a 1 degree line, it spans
        // -85 to -75.
        f.render->wheelLineInstances.AddQuad(Vector3(f.pxPerDeg * (-angle - lineDeg * 0.5f), f.bottomY, 0.0f),
                                             Vector3(lineW, lineH, 1.0f), WithAlpha(c, lineAlpha));
    }
}

// One breathing step: the bounds are checked before the step, so a value may pass a bound by one step.
void Breathe(float& value, int& dir, float minAlpha, float speed) {
    // The caller keeps both the value and its direction, so each alpha breathes on its own. The
    // direction must be 1 or -1, as it also scales the step.
    if (value <= minAlpha) {
        value = minAlpha;
        dir = -dir;
    }
    if (value >= 1.0f) {
        value = 1.0f;
        dir = -dir;
    }
    value += Time::deltaTime() * speed * static_cast<float>(dir);
}

void DrawTickMarks(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawTickMarks");
    const PlayableTrackData& chart = *f.chart;
    // Rounding outwards keeps the marks at both ends: visible ticks 3.4 to 7.2 give a range from 3
    // up to, but not including, 8.
    float tick = std::floor(chart.GetTickAtTime(f.bottomTime));
    const float end = std::ceil(chart.GetTickAtTime(f.visibleEnd));
    // Heights are set in track time, so they scale with the scroll speed: at 1000 pixels per time
    // unit a strong tick is 20 pixels high and a weak one 5.
    const float hs = f.pxPerTime * 0.02f;
    const float hw = hs * 0.25f;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    while (tick < end) {
        const float t = chart.GetTimeForTick(tick);
        const float whole = std::fmod(tick, 1.0f);
        // The tick length may be a fraction, so positions between whole ticks occur; they are
        // never strong. The tolerance absorbs small rounding errors just above a whole number.
        const bool strong = std::fabs(whole) < 0.001f && chart.IsStrongTick(tick);
        const float h = strong ? hs : hw;
        const float y = f.pxPerTime * t - h * 0.5f;
        // The marks sit in the side bands, outside the track's edges, and are centred vertically
        // on the tick's time.
        f.render->coloredInstances.AddQuad(Vector3(f.leftX - f.bandW, y, 0.0f), Vector3(f.bandW, h, 0.0f), white);
        f.render->coloredInstances.AddQuad(Vector3(f.rightX, y, 0.0f), Vector3(f.bandW, h, 0.0f), white);
        // A time signature without a positive tick length would never advance: no further ticks.
        if (!track_draw::StepTick(tick, chart.GetTimeSignatureAtTime(t).tickLength)) break;
    }
}

void DrawDebugSpinFeedback(TrackDrawFrame& f) {
    const Wheel::WheelState& w = f.wheel->wheelState;
    // The bar thins from 30 to 10 over 0.15 after the last spin; at 0.075 it is 20.
    const float h = MathUtils::LinearMap(Time::time(), w.lastGotSpinAtTime, w.lastGotSpinAtTime + 0.15f, 30.0f, 10.0f);
    // The width is negated, so a positive amount stretches from the centre to the left and a
    // negative one to the right.
    f.render->coloredInstances.AddQuad(Vector3(0.0f, f.bottomY, 0.0f), Vector3(-(f.rightX * w.spinFeedbackAmount), h, 0.0f),
                                       Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// The bar lies at the current time and gets thicker and more opaque with heat. At heat 0.3, q is
// 0.5, the height is 0.05 of track time and the alpha is 0.6 * 0.5 = 0.3.
void DrawHeatBar(TrackDrawFrame& f) {
    const float heat = f.wheel->wheelState.heat;
    const float q = MathUtils::LinearMap(heat, 0.1f, 0.5f, 0.0f, 1.0f);
    f.render->wheelLineInstances.AddQuad(Vector3(f.leftX, f.pxPerTime * f.now, 0.0f),
                                         Vector3(f.trackWpx, f.pxPerTime * (0.025f + q * 0.05f), 0.0f),
                                         WithAlpha(f.heatColour, MathUtils::LinearMap(heat, 0.0f, 0.5f, 0.0f, 1.0f) * 0.5f));
}

void DrawDebugWheelShake(TrackDrawFrame& f) {
    if (!f.wheel->IsWheelShaking()) return;
    const Color c = f.wheel->wheelState.shakeCooldown <= 0.15f ? Color(1.0f, 0.5f, 0.0f, 1.0f) : Color(1.0f, 0.92f, 0.016f, 1.0f);
    f.render->coloredInstances.AddQuad(Vector3(f.leftX, f.bottomY, 0.0f), Vector3(f.trackWpx, f.H, 0.0f),
                                       WithAlpha(c, f.wheel->WheelShakeIntensity() * 0.5f));
}

} // namespace

// Only ever turns the wheel off, so a caller that has already hidden it for a preview keeps that
// result.
void TrackRenderer::ShowWheelTour(const RenderSetupAndState& render, bool& showWheel) {
    if (render.setup.playState && render.setup.playState->IsCalibration()) showWheel = false;
}

// The old section's band is put at full height while the new one grows from 0 to 1 over it.
// Breathing pauses meanwhile, which holds the new band at full alpha.
void TrackRenderer::PlayChangeSectionEffect(float duration) {
    enableAnimAlphaBreath = false;
    trackBackgroundAnimationPercent = 0.0f;
    trackBackgroundPercent = 1.0f;
    animationAlpha = 1.0f;
    // The tween is tagged with this renderer, so a second call replaces a running effect, and
    // OnDestroy can stop callbacks that capture the object.
    engine::Tween::Kill(this);
    engine::Tween::To([this] { return static_cast<double>(trackBackgroundAnimationPercent); },
                      [this](double v) { trackBackgroundAnimationPercent = static_cast<float>(v); }, 1.0, duration)
        ->SetTarget(this)
        .OnComplete([this] {
            // The new band stays at full height and starts to breathe, while the old one shrinks
            // to nothing.
            enableAnimAlphaBreath = true;
            trackBackgroundPercent = 0.0f;
        });
}

void TrackRenderer::DrawSideBands(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawSectionChangeAnimation");
    // The bands start at the current time rather than at the texture's bottom, so they grow
    // upwards from there.
    const float y = f.pxPerTime * f.now;
    const Track* track = Track::Instance();
    // The conductor's first play state; without a conductor, the drawn one.
    const PlayState* first = track && track->playStateFirst() ? track->playStateFirst() : f.playState;
    Color from(1.0f, 0.0f, 0.0f, 1.0f), to(1.0f, 0.0f, 0.0f, 1.0f);
    // The checkpoint selects the colour being left and the one being entered: 1 goes from Easy to
    // Normal, 2 from Normal to Hard. Other values above 2 keep both red.
    switch (first ? first->currentCheckpoint : 0) {
        case 0: from = to = trackBackgroundColor_Easy; break;
        case 1: from = trackBackgroundColor_Easy, to = trackBackgroundColor_Normal; break;
        case 2: from = trackBackgroundColor_Normal, to = trackBackgroundColor_Hard; break;
        default: break;
    }
    Breathe(trackBgAlpha, bgAlphaDir, breathMinAlpha, breathLightSpeed);
    if (enableAnimAlphaBreath) Breathe(animationAlpha, animAlphaDir, breathMinAlpha, breathLightSpeed);
    InstanceBuffer& quads = f.render->coloredInstances;
    if (!(std::fabs(from.a) < 0.001f && std::fabs(trackBackgroundPercent) < 0.001f)) {
        const Vector3 size(f.bandW, trackBackgroundPercent * f.H, 0.0f);
        quads.AddQuad(Vector3(f.leftX - f.bandW, y, 0.0f), size, WithAlpha(from, trackBgAlpha));
        quads.AddQuad(Vector3(f.rightX, y, 0.0f), size, WithAlpha(from, trackBgAlpha));
    }
    if (!(std::fabs(to.a) < 0.001f)) {
        const Vector3 size(f.bandW, trackBackgroundAnimationPercent * f.H, 0.0f);
        quads.AddQuad(Vector3(f.leftX - f.bandW, y, 0.0f), size, WithAlpha(to, animationAlpha));
        quads.AddQuad(Vector3(f.rightX, y, 0.0f), size, WithAlpha(to, animationAlpha));
    }
}

// Hides or shows the wheel, moves the camera and records the shader values even when it returns
// false. A true result guarantees a chart, a play and a wheel, which the drawing helpers rely on.
bool TrackRenderer::BeginTrackDraw(RenderSetupAndState& render, engine::CommandBuffer& cmd, TrackDrawFrame& f) {
    PlayState* playState = render.setup.playState;
    const Track* track = Track::Instance();
    const Wheel* wheel = playState ? playState->wheel.Get() : track ? track->mainWheel.Get() : nullptr;
    bool showWheel = !(playState && playState->previewState() == PreviewState::Preview);
    ShowWheelTour(render, showWheel);
    SetWedgesActive(wheel, showWheel);

    const RenderFrameSettings& s = render.frameSettings;
    f.render = &render;
    f.cmd = &cmd;
    f.chart = render.setup.trackData;
    f.playState = playState;
    f.wheel = wheel;
    f.W = static_cast<float>(RenderSetupAndState::kTextureWidth);
    f.H = static_cast<float>(RenderSetupAndState::kTextureHeight);
    f.pxPerTime = s.trackRenderTargetPixelsTimePerTrackTime;
    f.bottomTime = s.trackRenderTargetBottomPixelTime;
    f.leadIn = s.leadInTime;
    f.bottomY = f.pxPerTime * f.bottomTime;
    f.visibleEnd = f.bottomTime + f.leadIn;
    f.now = render.setup.currentTime;
    if (engine::Transform* t = render.trackTextureCameraTransform.Get())
        t->SetPosition(Vector3(0.0f, f.bottomY + f.H * 0.5f, -100.0f));
    // Recorded into the buffer, so this state's values apply to its own draws even if another
    // state changes the same globals in between.
    UpdateShaderValues(render, &cmd);
    return f.chart && playState && wheel;
}

void TrackRenderer::DrawTrackMeshes(RenderSetupAndState& render, engine::CommandBuffer& cmd) {
    auto block = ProfilerBlock::Start("TrackRenderer.PrepareTrackTexureForRendering");
    TrackDrawFrame f;
    if (BeginTrackDraw(render, cmd, f)) {
        const Spline* spline = Spline::Instance();
        const float faceMin = spline ? spline->faceAngleMin : -30.0f, faceMax = spline ? spline->faceAngleMax : 30.0f;
        f.halfWidth = f.wheel->trackWidthAngle * 0.5f;
        // An empty face range gives 0 rather than a division by zero. As an example, a texture
        // 1200 wide over 60 degrees gives 20 pixels per degree; a 40 degree track then spans -400
        // to 400, and each band is 20 * |30 - 20| = 200 wide, reaching the texture's edge.
        f.pxPerDeg = faceMax != faceMin ? f.W / (faceMax - faceMin) : 0.0f;
        f.trackWpx = f.pxPerDeg * f.wheel->trackWidthAngle;
        f.leftX = -0.5f * f.trackWpx;
        f.rightX = 0.5f * f.trackWpx;
        f.bandW = f.pxPerDeg * std::fabs(faceMax - f.halfWidth);
        f.lastNote = f.chart->GetLastNoteIndexBeforeTime(f.bottomTime);
        f.alpha = f.playState->notePeicesAlpha;
        // The buffers belong to the render state and survive the frame, so last frame's quads must
        // go before new ones are added.
        render.coloredInstances.Clear();
        render.wheelLineInstances.Clear();
        const Wheel::WheelState& w = f.wheel->wheelState;
        // A spinner direction of 0 gives a tint of 0. The next line still picks a colour for it:
        // anything below 1 takes SpinRight.
        f.spinTint = static_cast<float>(std::abs(w.spinnerDirection));
        f.spinColour = BlendColor(w.spinnerDirection < 1 ? NoteColorType::SpinRight : NoteColorType::SpinLeft, T::SpinUIColor);
        f.heatColour = BlendColor(NoteColorType::Scratch, T::ScratchWheelHeat);
        f.scratchTint = 0.0f;
        const int scratch = f.chart->GetLastScratchSectionAtTime(f.now);
        const auto& scratchStates = f.playState->scratchSectionStates();
        // The index is checked against both the chart's sections and the play's states, because it
        // is used in two separate lists.
        if (scratch >= 0 && scratch < static_cast<int>(f.chart->ScratchSections().size()) &&
            !f.chart->ScratchSections()[static_cast<std::size_t>(scratch)].IsEmpty() &&
            scratch < static_cast<int>(scratchStates.size())) {
            const ScratchSectionState& st = scratchStates[static_cast<std::size_t>(scratch)];
            if (st.hasEntered && !st.hasExited) f.scratchTint = 1.0f;
        }
        // The tints above must be set by now, as the wheel lines read them. The order of these
        // calls fixes the order of the quads inside each buffer.
        DrawWheelLines(f);
        DrawSideBands(f);
        DrawTickMarks(f);
        track_draw::DrawSpinSections(f);
        if (DebugOptions::ShowWheelSpinFeedbackOnTrack) DrawDebugSpinFeedback(f);
        track_draw::DrawScratchSectionBacking(f);
        DrawHeatBar(f);
        track_draw::DrawTutorialSections(f);
        if (DebugOptions::ShowWheelShakeOnTrack) DrawDebugWheelShake(f);
        {
            auto draws = ProfilerBlock::Start("TrackRenderer_DrawLineInstancesAndColoredInstances");
            // The wheel lines and the heat bar share this buffer and its fading quad. They are
            // recorded ahead of all coloured quads, whatever the order of the calls above.
            render.wheelLineInstances.Draw(MeshUtils::cornerQuadVerticalAlphaGradient(),
                                           QuadMaterial(unlitVertexColoredInstanced, "TrackQuad"), cmd);
            render.coloredInstances.Draw(MeshUtils::cornerQuad(), QuadMaterial(unlitColoredInstanced, "TrackQuad"), cmd);
        }
        track_draw::DrawFreestyleSections(f, QuadMaterial(freestyleSectionStripMaterial, "FreestyleStrip"));
    }
    // Runs even when nothing could be drawn, so the canvas frame is closed on both paths.
    render.EndCanvasFrame();
}

void TrackRenderer::DrawTrackMeshesAfterRenderers(RenderSetupAndState& render, engine::CommandBuffer* cmd) {
    auto block = ProfilerBlock::Start("TrackRenderer_RenderSpinSections");
    if (!cmd || !render.setup.trackData || !render.setup.playState) return;
    TrackCanvasesAndCamera* canvases = render.trackCanvasesAndCamera.Get();
    if (!canvases) return;
    // Entries can be null or have no region; those are passed over.
    for (TrackCanvasesAndCamera::IRegion* entry : canvases->allActiveRegions)
        if (TrackCanvasRegion* region = entry ? entry->region() : nullptr) region->Render(render, *cmd);
}

// Returns the holder's material, or makes one on first use and remembers it there. The two quad
// holders name the same shader but each gets its own material.
engine::Material* TrackRenderer::QuadMaterial(engine::Handle<engine::Material>& holder, const char* shaderName) {
    if (engine::Material* material = holder.Get()) return material;
    auto material = std::make_unique<engine::Material>(engine::Shader::Find(shaderName));
    material->SetName(shaderName);
    material->enableInstancing = true;
    // The holder only refers to the material, while m_defaultMaterials owns it. Moving the pointer
    // into the list leaves the material's address unchanged, so the holder stays valid.
    holder = material.get();
    m_defaultMaterials.push_back(std::move(material));
    return holder.Get();
}

} // namespace vurn
