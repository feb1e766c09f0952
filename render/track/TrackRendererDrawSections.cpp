// The track texture's section walks: spin fills, scratch backing, tutorial progress and freestyle strips,
// each from the section of the last note before the texture's bottom row.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/strips/Spline.h"
#include "render/track/TrackCanvasScratchRegion.h"
#include "render/track/TrackCanvasSpinRegion.h"
#include "render/track/TrackRenderState.h"
#include "render/track/TrackRendererDrawFrame.h"

namespace vurn::track_draw {

namespace {

using engine::Color;
using engine::Vector3;
using engine::Vector4;
using T = GameplayColorType;

// These ids are looked up once at static initialisation, so the walks below set shader properties
// without a name lookup per section.
const int kParamsID = engine::Shader::PropertyToID("_Params");
const int kParams2ID = engine::Shader::PropertyToID("_Params2");
const int kColorID = engine::Shader::PropertyToID("_Color");
const int kTargetLineID = engine::Shader::PropertyToID("_TargetLine");
const int kGrowFromCenterID = engine::Shader::PropertyToID("_GrowFromCenter");
// The conductor's fade-off time of freestyle sections, until the conductor carries it.
constexpr float kFreestyleSectionFadeOffTime = 0.05f;

// Replaces the colour's alpha and does not scale it. A caller that wants the colour's own alpha
// kept multiplies it in first, as the tutorial quads do.
Color SectionWithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }

// Returns a copy, and a default-constructed state for an index outside the list, so a section
// whose state does not exist yet can still be walked.
template <class State>
State StateAt(const std::vector<State>& states, int index) {
    return index >= 0 && index < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(index)] : State{};
}

} // namespace

float TutorialFill(float done, float required) {
    // Nothing to do (a zero-length section, a zero tuning value) is done.
    if (!(required > 0.0f)) return 1.0f;
    // For example 0.3 of a required 1.2 fills 0.25, and 2 of 1.2 stops at 1, so a fill cannot grow
    // wider than the track.
    return std::clamp(done / required, 0.0f, 1.0f);
}

bool StepTick(float& tick, float tickLength) {
    // An infinite length would give a step of zero, and a caller looping on the result would never
    // finish. The negated comparison also turns away NaN. On false the tick is left as it was.
    if (!(tickLength > 0.0f) || !std::isfinite(tickLength)) return false;
    tick += 0.125f / tickLength;
    return true;
}

Color WheelLineColor(float p, Color own, Color neighbour, Color spin, float spinTint, Color heat, float scratchTint) {
    // At p = 0.45 this gives 0.25, a quarter of the neighbour's colour, and at 0.5 it gives 0.5.
    // The band across the border reaches the same even mix from its side, so the two meet without
    // a step in colour.
    const float m = MathUtils::LinearMap(std::fabs(p), 0.4f, 0.5f, 0.0f, 0.5f);
    Color c = Color::Lerp(own, neighbour, m);
    c = Color::Lerp(c, spin, spinTint);
    // Heat is mixed in last, so a scratch tint of 1 gives the pure heat colour whatever the band
    // and spin tint produced.
    return Color::Lerp(c, heat, scratchTint);
}

void DrawSpinSections(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawSpinTapSections");
    const int count = static_cast<int>(f.chart->SpinnerSections().size());
    for (int index = f.FirstSection(f.chart->SpinnerSectionIndexForNoteIndex()); index < count; ++index) {
        const auto r = PlayStateHelpers::GetRenderableSpinSectionAndState(f.playState, index, nullptr);
        if (!r) continue;
        const SpinnerSection& section = r->spinSection;
        // Ending the walk here relies on the sections being in order of start time; a section out
        // of order behind this one would not be drawn.
        if (f.visibleEnd < section.startsAtTime) break;
        // A section is passed over only when the bottom row is more than 0.5 beyond its end: one
        // ending at 10 is still handled at 10.4 and skipped at 10.6. The walk goes on, since later
        // sections may be in view.
        if (f.bottomTime > section.endsAtTime + 0.5f) continue;
        const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNote(r->note);
        const Color fill = blend ? blend->GetColor(T::SpinFillColor) : Color(1.0f, 1.0f, 1.0f, 1.0f);
        // The fill grows stronger as the end nears: 0.5 at 0.25 before it, 0.675 at 0.125 and 0.85
        // at the end itself.
        float a = MathUtils::LinearMap(section.endsAtTime - f.now, 0.25f, 0.0f, 0.5f, 0.85f);
        // A failure time above zero serves as the failed flag. The fill then drops from full
        // strength to 0.2 of it within 0.1, passing 0.6 at 0.05. The flat quarter for an
        // invalidated note applies only when no failure time is set.
        if (r->spinSectionState.failedAtTime > 0.0f)
            a *= MathUtils::LinearMap(f.now - r->spinSectionState.failedAtTime, 0.1f, 0.0f, 0.2f, 1.0f);
        else if (r->noteState.IsInvalidated())
            a *= 0.25f;
        // The progress waits for the spin's visual state, which records when the spin first went the right
        // way; until the visual states exist there is none, so no progress is drawn.
        const float l = 0.0f;
        // The quad starts 0.05 after the section does, and the height is measured from there so
        // that its far edge stays on the end time. A section from 2 to 4 covers 2.05 to 4.
        const float y0 = section.startsAtTime + 0.05f;
        const float height = f.pxPerTime * (section.endsAtTime - y0);
        f.render->coloredInstances.AddQuad(Vector3(f.leftX, f.pxPerTime * y0, 0.0f), Vector3(f.trackWpx, height, 1.0f),
                                           SectionWithAlpha(fill, f.alpha * a * 0.3f));
        const float direction = static_cast<float>(section.direction);
        const float w = -(f.trackWpx * l * direction);
        if (std::fabs(w) >= 0.001f)
            f.render->coloredInstances.AddQuad(Vector3(f.rightX * direction, f.pxPerTime * y0, 0.0f),
                                               Vector3(w, height, 1.0f), SectionWithAlpha(fill, f.alpha * a));
        auto* region = f.render->GetSpinRegion(index);
        if (TrackCanvasSpinRegion* spin = region ? region->typedRegion.Get() : nullptr) spin->ApplyColors();
    }
}

// Adds no quads of its own. It works out where the scratch's two sides stand and hands them, with
// the time span and state, to the material and animator of the section's region.
void DrawScratchSectionBacking(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawScratchSectionBacking");
    const std::vector<ScratchSection>& sections = f.chart->ScratchSections();
    const int count = static_cast<int>(sections.size());
    for (int index = f.FirstSection(f.chart->ScratchSectionIndexForNoteIndex()); index < count; ++index) {
        const ScratchSection& section = sections[static_cast<std::size_t>(index)];
        if (f.visibleEnd < section.startsAtTime) break;
        if (!PlayStateHelpers::IsNoteRenderable(f.playState, section.noteIndex)) continue;
        const ScratchSectionState st = StateAt(f.playState->scratchSectionStates(), index);
        float x0 = 0.0f, x1 = 0.0f;
        if (st.hasEntered) {
            // k closes the shape: 0 leaves the sides where they are, 1 brings them together. A
            // kill timer of 0.75 gives 0.5.
            float k = MathUtils::LinearMap(st.killTimer, 0.5f, 1.0f, 0.0f, 1.0f);
            // After a failure the closing goes on from the kill timer's k, not from zero, so the
            // shape does not jump open. It starts 0.1 after the failure and is complete at 0.5.
            if (st.failed)
                k = MathUtils::LinearMap(f.playState->currentTrackTime - st.failedAtTime, 0.1f, 0.5f, k, 1.0f);
            // The left side is stored as a positive distance, so the span runs from -leftSide to
            // rightSide. With 100 and 60 the middle is -20; at k = 0.5 the sides stand at -60 and
            // 20, and at k = 1 both are at -20.
            const float mid = (st.rightSide - st.leftSide) * 0.5f;
            x0 = MathUtils::Lerp(-st.leftSide, mid, k);
            x1 = MathUtils::Lerp(st.rightSide, mid, k);
        }
        auto* region = f.render->GetScratchRegion(index);
        TrackCanvasScratchRegion* scratch = region ? region->typedRegion.Get() : nullptr;
        // Passing this test also means region is not null, which the animator access below relies
        // on.
        if (!scratch) continue;
        // Region coordinates have their origin at the texture's centre row.
        const float o = -(f.render->frameSettings.trackRenderTargetBottomPixel + 512.0f);
        if (engine::Material* material = scratch->zigZagMaterial()) {
            // The last two values are the rows of the section's start and of the current time. The
            // max keeps the second from falling below the first, so a section that has not begun
            // has a span of zero length.
            material->SetVector(kParamsID, Vector4(x0, x1, o + f.pxPerTime * section.startsAtTime,
                                                   o + f.pxPerTime * std::max(f.now, section.startsAtTime)));
            material->SetVector(kParams2ID, Vector4(st.leftSideAddAmount, st.rightSideAddAmount, st.killTimer, 0.0f));
        }
        // Failure is tested first, so a failed section gets 2 however hot it was. Otherwise an
        // entered one gets 3 with heat above 0.9 and 1 below that, and one not yet entered gets 0.
        if (engine::Animator* animator = region->animator.Get())
            animator->SetInteger(TrackCanvasesAndCamera::StateHash,
                                 st.failed ? 2 : st.hasEntered && st.heat > 0.9f ? 3 : st.hasEntered ? 1 : 0);
    }
}

// Each section gets two quads over the same time span: the empty colour across the whole track,
// then the filled colour as wide as the player's progress.
void DrawTutorialSections(TrackDrawFrame& f) {
    auto block = ProfilerBlock::Start("DrawTutorialSections");
    const GameplayVariables* variables = GameplayVariables::Instance();
    const GameplayVariables::TutorialNote tn = variables ? variables->tutorialNotes : GameplayVariables::TutorialNote{};
    const std::vector<TutorialStartSection>& sections = f.chart->TutorialStartSections();
    const std::vector<Note>& notes = f.chart->Notes();
    const int count = static_cast<int>(sections.size());
    for (int index = f.FirstSection(f.chart->TutorialStartSectionIndexForNoteIndex()); index < count; ++index) {
        const TutorialStartSection& section = sections[static_cast<std::size_t>(index)];
        // Nothing past the visible end shows, so the walk ends there.
        if (f.visibleEnd < section.startsAtTime) break;
        // The index must be checked before the note list is read below.
        if (section.noteIndex < 0 || section.noteIndex >= static_cast<int>(notes.size())) continue;
        if (!PlayStateHelpers::IsNoteRenderable(f.playState, section.noteIndex)) continue;
        const TutorialStartSectionState st = StateAt(f.playState->tutorialSectionStates(), index);
        const int kind = notes[static_cast<std::size_t>(section.noteIndex)].unfilteredSize();
        const bool invalid = TrackGameplayLogic::GetNoteState(f.playState, section.noteIndex).IsInvalidated();
        const float halve = invalid ? 0.5f : 1.0f;
        const float length = section.endsAtTime - section.startsAtTime;
        const float y = f.pxPerTime * section.startsAtTime;
        const float h = f.pxPerTime * length;
        f.render->coloredInstances.AddQuad(Vector3(f.leftX, y, 0.0f), Vector3(f.trackWpx, h, 0.0f),
                                           SectionWithAlpha(tn.emptyColor, f.alpha * tn.emptyColor.a * halve));
        // These defaults cover the full track, so a note whose size is not 0, 1 or 2 is drawn
        // completely filled.
        float d = f.trackWpx, x = f.leftX;
        switch (kind) {
            case 0:
                // The hold needed is a share of the section's length, up to a cap. With length 4,
                // share 0.5 and cap 1.5 it is 1.5, so holding 0.75 fills half the width, spread
                // evenly about x = 0.
                d = f.trackWpx * TutorialFill(st.holdDuration, std::min(tn.minRequiredHoldPercentage * length,
                                                                        tn.maxRequiredHoldDuration));
                x = -d * 0.5f;
                break;
            case 1:
                d = f.trackWpx * TutorialFill(st.amountMovedLeft, tn.requiredMoveLeftAmount);
                // Anchored to the right edge, so the fill grows leftwards with the movement; the
                // case for moving right keeps leftX and grows the other way.
                x = f.rightX - d;
                break;
            case 2: d = f.trackWpx * TutorialFill(st.amountMovedRight, tn.requiredMoveRightAmount); break;
            default: break;
        }
        f.render->coloredInstances.AddQuad(Vector3(x, y, 0.0f), Vector3(d, h, 0.0f),
                                           SectionWithAlpha(tn.filledColor, f.alpha * tn.filledColor.a * halve));
    }
}

void DrawFreestyleSections(TrackDrawFrame& f, engine::Material* material) {
    auto block = ProfilerBlock::Start("TrackRenderer_DrawFreestyleMeshes");
    const std::vector<FreestyleSection>& sections = f.chart->FreestyleSections();
    const int first = f.FirstSection(f.chart->FreestyleSectionIndexForNoteIndex());
    // Tested before the meshes are requested, so a frame with no freestyle section in view does
    // none of the work below.
    if (first >= static_cast<int>(sections.size()) || sections[static_cast<std::size_t>(first)].Time() > f.visibleEnd)
        return;
    const Spline* spline = Spline::Instance();
    FreestyleSectionMeshInputs inputs;
    if (spline) inputs.faceAngleMin = spline->faceAngleMin, inputs.faceAngleMax = spline->faceAngleMax;
    // The frame's wheel is null by default and must be set before a visible section gets this far.
    inputs.columnOffsetAngle = f.wheel->columnOffsetAngle();
    inputs.fadeOffTime = kFreestyleSectionFadeOffTime;
    const auto& meshes = f.chart->MeshesForFreestyleSection(inputs);
    const std::vector<Note>& notes = f.chart->Notes();
    auto& properties = f.render->freestyleSectionStripMaterialProperties;
    // One block, made on first use, serves all sections. Its three properties are set again before
    // each draw, so no value carries over from the section before.
    if (!properties) properties = std::make_unique<engine::MaterialPropertyBlock>();
    for (int index = first; index < static_cast<int>(sections.size()); ++index) {
        const FreestyleSection& section = sections[static_cast<std::size_t>(index)];
        if (section.Time() > f.visibleEnd) break;
        const int noteIndex = section.firstNoteIndex;
        if (noteIndex < 0 || noteIndex >= static_cast<int>(notes.size())) continue;
        if (!PlayStateHelpers::IsNoteRenderable(f.playState, noteIndex)) continue;
        engine::Mesh* mesh = index < static_cast<int>(meshes.size()) ? meshes[static_cast<std::size_t>(index)].get() : nullptr;
        if (!mesh) continue;
        const FreestyleSectionState fs = StateAt(f.playState->freestyleSectionState(), index);
        const Note& note = notes[static_cast<std::size_t>(noteIndex)];
        const bool gone = fs.failed || TrackGameplayLogic::GetNoteState(f.playState, noteIndex).IsInvalidated() ||
                          f.playState->isDoingRewind;
        // h is how far the strip has faded. A failed, invalidated or rewinding section counts as
        // fully faded whatever its kill timer says.
        const float h = gone ? 1.0f : fs.killTimer;
        const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNote(note);
        const Color hold = blend ? blend->GetColor(T::NoteHoldMesh) : Color(1.0f, 1.0f, 1.0f, 1.0f);
        // Alpha goes from 1 to 0.25, for example 0.625 at h = 0.5, and is then multiplied into the
        // hold colour.
        const Color faded = Color::Lerp(Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 0.25f), h);
        const Color c(faded.r * hold.r, faded.g * hold.g, faded.b * hold.b, faded.a * hold.a);
        const float g = fs.hasEntered ? MathUtils::LinearMap(f.now - fs.enteredAtTime, 0.0f, 0.25f, 0.0f, 1.0f) : 0.0f;
        properties->SetColor(kColorID, Color(c.r, c.g, c.b, f.alpha * c.a));
        // The colour only carries two numbers: the target line's position and its strength.
        // Halfway through the 0.25 after entry, with a target of 0.9 and no fade, they are 0.7 and
        // 0.625. At h = 1 the strength is zero.
        properties->SetColor(kTargetLineID, Color(MathUtils::Lerp(0.5f, fs.relativeTargetLinePosition, g),
                                                  (1.0f - h) * MathUtils::Lerp(0.25f, 1.0f, g), 0.0f, 0.0f));
        IPlayStateModifiers* modifiers = f.playState->modifiers.get();
        properties->SetFloat(kGrowFromCenterID,
                             modifiers && modifiers->ShouldStartNoteAtCenter(*f.playState, note) ? 1.0f : 0.0f);
        // The strip is authored in texture pixels across and seconds along.
        f.cmd->DrawMesh(mesh,
                        engine::Matrix4x4::TRS(Vector3(0.0f, f.pxPerTime * section.Time(), 0.0f),
                                               engine::Quaternion::identity, Vector3(1.0f, f.pxPerTime, 1.0f)),
                        material, 0, 0, properties.get());
    }
}

} // namespace vurn::track_draw
