#pragma once
// The editor's two timeline strips: the detailed strip around the cursor (bar
// and grid lines with bar numbers, notes, note sections, checkpoints, clip
// sections, turns, fever settings and ground looks) and the full strip of the
// whole song (cue points, invalid notes and the detailed strip's window).
// Both are rebuilt from scratch every frame while a chart is edited.

#include <memory>

#include "chart/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/graphs/CodeControlledMaskableGraphic.h"

namespace engine {
class RawImage;
}

namespace vurn {

class AudioSpectrumTextureGenerator;
class DetailedTimelineTextBar;
struct Note;
class TrackEditorGUI;
class Wheel;

class DetailedTimelineUI : public CodeControlledMaskableGraphic, public engine::IDragHandler {
public:
    struct FrameInfo {
        PlayableTrackData* trackData = nullptr;
        Wheel* wheel = nullptr;
        TrackEditorGUI* trackEditor = nullptr;
        float guiWidth = 0.0f;
        float guiHeight = 0.0f;
        engine::Vector3 position;
        float pixelWidth = 1.0f;
        float pixelHeight = 1.0f;
        float drawFromTime = 0.0f;
        float drawUntilTime = 0.0f;
        float currentTrackTime = 0.0f;
    };

    engine::Color playheadColor{1.0f, 1.0f, 1.0f, 0.5f};
    engine::Color barLineColor{1.0f, 1.0f, 1.0f, 0.25f};
    int barLineWidth = 2;
    engine::Color tickLineColor{1.0f, 1.0f, 1.0f, 0.25f};
    int tickLineWidth = 1;
    engine::Color subtickLineColor{1.0f, 1.0f, 1.0f, 0.125f};
    int subtickLineWidth = 1;
    float playheadHeightPercentage = 1.1f;
    int maxLinesToDraw = 512;
    engine::Color barNumberColor{0.0f, 0.0f, 0.0f, 1.0f};
    int noteCapHeight = 2;
    int noteCapWidthExtent = 1;
    float noteSectionAlphaMultiplier = 0.1f;
    bool drawSpectrum = true;
    engine::Handle<DetailedTimelineTextBar> detailedTimelineTextBar;
    engine::Handle<engine::RawImage> spectrum;

    FrameInfo frameInfo;

    DetailedTimelineUI();
    ~DetailedTimelineUI() override;

    // The frame's editor, chart, wheel and cursor; the waveform image shows exactly while drawSpectrum.
    void UpdateState(TrackEditorGUI* trackEditor);
    void ToggleSpectrum() { drawSpectrum = !drawSpectrum; }
    // The content follows the pointer: the editor's time moves against the drag.
    void OnDrag(engine::PointerEventData& eventData) override;

    // Where a track time falls on the strip.
    float X(float time) const;

    static void DescribeFields(engine::FieldList<DetailedTimelineUI>& f);

protected:
    void OnRebuild() override;
    void LateUpdate() override;

private:
    void DrawBarLines();
    void DrawNotes(float alpha);
    void AddNote(const Note& note, bool selected, bool invalid, float alpha);
    void DrawNoteSections();
    void DrawCheckpoints();
    void DrawClipSections();
    void DrawTurnsAndVisualEdits();
    void DrawGroundSettings();
    void DrawSpectrum();

    std::unique_ptr<AudioSpectrumTextureGenerator> m_generator;
};

class FullTimelineUI : public CodeControlledMaskableGraphic,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
public:
    struct FrameInfo {
        PlayableTrackData* trackData = nullptr;
        TrackEditorGUI* trackEditor = nullptr;
        float guiWidth = 0.0f;
        float guiHeight = 0.0f;
        engine::Vector3 position;
        float pixelWidth = 1.0f;
        float pixelHeight = 1.0f;
        float drawFromTime = 0.0f;
        float drawUntilTime = 0.0f;
        float currentTrackTime = 0.0f;
    };

    FrameInfo frameInfo;
    bool hasDragged = false;

    void UpdateState(TrackEditorGUI* trackEditor);
    // The song's time under a screen position: -10 % .. 110 % of the song across the screen.
    float TimeAtScreenX(float screenX) const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // A click without a drag jumps to the cue point closest to the time under the pointer.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<FullTimelineUI>& f) { f.Base<CodeControlledMaskableGraphic>(); }

protected:
    void OnRebuild() override;
};

namespace detail {
inline const engine::RegisterType<DetailedTimelineUI, engine::MaskableGraphic> detailedTimelineRegistration{
    "vurn::DetailedTimelineUI"};
inline const engine::RegisterType<FullTimelineUI, engine::MaskableGraphic> fullTimelineRegistration{
    "vurn::FullTimelineUI"};
} // namespace detail

} // namespace vurn
