// The wheel's per-frame update: inputs, inertia, heat, drawn angle, auto-spins, shakes and aim help.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "input/InputMapping.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/animation/Animation.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/GlobalReferences.h"
#include "framework/states/GameStates.h"
#include "judging/Wheel.h"
#include "judging/WheelAngles.h"
#include "judging/WheelInputFrameState.h"
#include "judging/WheelUpdateServices.h"
#include "judging/WheelVisuals.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

using wheelangles::DeltaAngle;
using wheelangles::RepeatAngle;

// Uses the tolerance of IsAbout, so a tiny delta counts as no movement here. Tests against exactly
// 0.0f elsewhere in the update, such as the one in UpdateHoldAndEngageTimes, are stricter.
bool NearZero(float value) { return MathUtils::IsAbout(value, 0.0f); }

// A passed section qualifies like one still spinning, both for tapping the end note and for
// drawing the spin. A section in another state is neither ended nor drawn.
bool IsSpinningOrPassed(SpinSectionState::State state) {
    return state == SpinSectionState::State::IsSpinning || state == SpinSectionState::State::Passed;
}

// The drawn spin's friction factor must lie strictly between these.
constexpr float MinSpinningFriction = 0.01f;
constexpr float MaxSpinningFriction = 0.99f;

constexpr std::string_view WheelEdgeCycle = "WheelEdgeCycle";
constexpr std::string_view GripWheelActive = "GripWheelActive";
constexpr std::string_view GripWheelIdle = "GripWheelIdle";

void SetClipPlanes(const std::vector<engine::Handle<engine::Material>>& materials, engine::Vector4 minPlane,
                   engine::Vector4 maxPlane) {
    // Function-local statics, so the ids are looked up on the first call only and then serve both
    // the wheel's and the grip's material lists.
    static const int minId = engine::Shader::PropertyToID(Wheel::Hashes::ClipPlaneMin);
    static const int maxId = engine::Shader::PropertyToID(Wheel::Hashes::ClipPlaneMax);
    for (const auto& handle : materials) {
        if (engine::Material* material = handle.Get()) {
            material->SetVector(minId, minPlane);
            material->SetVector(maxId, maxPlane);
        }
    }
}

} // namespace

// UpdateWheel keeps this answer as canSpin. It goes into the spin check and later decides whether
// a chart's spin section may be drawn as spinning.
bool IWheelGameStateServices::PlayingTrackStaysActive() {
    return GameStates::IsAndShouldBeActive(GameStates::PlayingTrack.Get());
}

namespace {
IWheelGameStateServices& GameStateServices() { return engine::ProcessInstance<IWheelGameStateServices>::GetOrBase(); }

// A missing scene track counts as not demonstrating, so it does not turn input off by itself.
bool SceneTrackIsDemonstrating(const Track* scene) { return scene && scene->IsDemonstrating(); }
} // namespace

// Gives UpdateVisualAngle a friction factor whose terminal speed is finite and runs the right way.
// A usable value is only pulled inside the limits, for example 0.995 to 0.99; an unusable one is
// replaced by a limit and reported.
float Wheel::SpinningFrictionFactor() {
    const float factor = GetFriction() * spinningFrictionScale;
    if (factor > 0.0f && factor < 1.0f) {
        // A good value re-arms the message, so a run of bad frames logs one error instead of one
        // per frame.
        m_loggedSpinningFriction = false;
        return std::clamp(factor, MinSpinningFriction, MaxSpinningFriction);
    }
    // ln(factor) would be 0 or positive: the drawn spin would be infinite or run backwards.
    if (!m_loggedSpinningFriction)
        engine::Log::Error("Wheel: wheelFriction x spinningFrictionScale = " + std::to_string(factor) +
                           " must lie between 0 and 1; using " +
                           std::to_string(factor <= 0.0f ? MinSpinningFriction : MaxSpinningFriction));
    m_loggedSpinningFriction = true;
    return factor <= 0.0f || std::isnan(factor) ? MinSpinningFriction : MaxSpinningFriction;
}

// Zero is the answer for "show no spin colour": UpdateDrawnWheel divides the speed by this value
// only when it is above 0. Missing references give 0 without a message, since there is no setting
// to complain about.
float Wheel::SpinColourRangeMax() {
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references) return 0.0f;
    const float max = references->wheelVisualProperties.fadeToSpinColourRange.max;
    // Infinity passes the first test and needs the second; NaN already fails the first.
    if (max > 0.0f && std::isfinite(max)) {
        m_loggedSpinColourRange = false;
        return max;
    }
    if (!m_loggedSpinColourRange)
        engine::Log::Error("Wheel: the maximum of fadeToSpinColourRange is " + std::to_string(max) +
                           "; it must be above 0, so no spin colour is shown");
    m_loggedSpinColourRange = true;
    return 0.0f;
}

// The frame's working values, shared by the steps of UpdateWheel.
struct Wheel::UpdateFrame {
    // What the input methods reported this frame, summed over those that count.
    struct PolledInput {
        // The cursor moves by allDelta, whether or not a method is engaged; only engagedDelta, the
        // part from engaged methods, turns the wheel.
        float allDelta = 0.0f;
        float engagedDelta = 0.0f;
        // The target that the drawn wheel's smoothing speed moves towards. The highest request
        // among engaged methods wins, and an auto-spin puts it back to 0.
        float largestLerpSpeed = 0.0f;
        bool anyCursorHeld = false;
        bool anyEngaged = false;
        bool anyWheelTap = false;
        bool anyWheelHold = false;
        bool anyDrumTap = false;
        bool anyDrumHold = false;
    };

    PlayState* playState = nullptr;
    const PlayableTrackData* chart = nullptr;
    const GameplayVariables* variables = nullptr;
    float dt = 0.0f;
    float gameTime = 0.0f;
    float audioTime = 0.0f;
    // Every chart lookup of the frame is at audioTime, so the note before it is found once.
    int lastNote = -1;
    // Leaves demonstrations out of account: during one the methods are still polled as long as
    // this is true, while the input scope in UpdateWheel is what disables mapped input.
    bool inputAllowed = false;
    // Track::Instance(), looked up once for the frame.
    const Track* sceneTrack = nullptr;
    WheelVisuals* visuals = nullptr;
    bool canSpin = false;
    // Zero means that no spin drives the wheel, otherwise the sign is the direction. A tapped end
    // note clears it, and the steps after that then treat the spin as over.
    float spinAcceleration = 0.0f;
    // The play state the methods are polled with: a stand-in when there is none.
    PlayState* polledState = nullptr;
    PolledInput in;
    // The polled wheel hold, forced to false while a spin accelerates. The animators and the
    // last-held time go by this one, while the recording keeps the polled value.
    bool effectiveWheelHold = false;
    // The spin detection, combined over the methods.
    bool failLeft = false;
    bool failRight = false;
    // Signed: above 0 for one direction, below 0 for the other, 0 for no spin started this frame.
    int spinStarted = 0;
    float feedback = 0.0f;
    // These two defaults count when the time scale is 0, because UpdateHeat, which otherwise sets
    // both, is skipped then.
    float heatDrive = 0.0f;
    float heatScale = 0.15f;
};

// The order of the steps matters. Last frame's angles are saved before anything moves, polling
// fills f.in for the tap, spin and turn steps, and spin detection sees the angle after turning and
// aim help. Drawing comes after heat and hold times because it reads both.
void Wheel::UpdateWheel(const Track* track, PlayState* playState) {
    UpdateFrame f;
    f.playState = playState;
    f.chart = playState ? playState->trackData() : nullptr;
    f.variables = GameplayVariables::Instance();
    f.dt = Time::deltaTime();
    f.gameTime = Time::time();
    f.audioTime = track ? track->currentAudioTrackTime : 0.0f;
    f.lastNote = f.chart ? m_lastNoteCursor.At(*f.chart, f.audioTime) : -1;

    ShowOrHideForDebugSwitch();
    f.inputAllowed = InputReachesWheel(playState);
    f.sceneTrack = Track::Instance();
    const bool useInput = f.inputAllowed && !SceneTrackIsDemonstrating(f.sceneTrack);
    // Lives until UpdateWheel returns, so it covers the polling as well as the later spin
    // detection. It must be constructed before either of them runs.
    const InputMapping::DisableInputScope inputDisable(!useInput);
    ResetForFrame();
    SetAnimatorClocks(useInput);
    f.visuals = wheelVisuals.Get();
    UpdateShield(f.visuals, playState);

    f.canSpin = GameStateServices().PlayingTrackStaysActive();
    (void)CheckIsInSpin(track, playState, f.canSpin, f.spinAcceleration);
    // Done before the poll, which skips methods that are not enabled.
    EnableRecordedPlayback(playState);

    PollInputMethods(f);
    TakeTapsAndHolds(f);
    EndSpinOnTappedEndNote(f);
    // Applies to cursors that move without gripping the wheel. When a method is engaged,
    // TurnFromInput overwrites this with the wheel's own angle.
    wheelState.cursorAngle = RepeatAngle(wheelState.cursorAngle + f.in.allDelta);
    // Has to come after the end-note step, which may clear the acceleration, and before turning or
    // coasting, which start from the angle and speed a landing leaves behind.
    EndOrRunAutoSpin(f);
    if (f.in.anyEngaged) TurnFromInput(f);
    else CoastAfterRelease(f);
    // Wrapped once, after either branch. The previous angle may then lie on the other side of the
    // wrap, so movement has to be taken with DeltaAngle and not by plain subtraction.
    wheelState.currentAngle = RepeatAngle(wheelState.currentAngle);
    HelpAimingAtNote(f.chart, playState);
    CombineSpinDetection(f);

    // With the time scale at 0 the heat neither gains nor decays, and this unchanged value is what
    // gets drawn.
    f.heatDrive = wheelState.heat;
    if (Time::timeScale() != 0.0f) UpdateHeat(f.chart, playState, f.audioTime, f.lastNote, f.heatDrive, f.heatScale);
    UpdateBeatHold(f);
    UpdateHoldAndEngageTimes(f);
    RecordInputFrame(f);
    UpdateDrawnWheel(f);
    UpdateBeatBarAndTouchWarning(f.dt);
    UpdateHealthDisplay(playState);
    // lastNote was found in chart, the play state's, which the shake detection reads.
    const KnownLastNote known{f.audioTime, f.lastNote};
    DetectWheelShake(f.chart, playState, f.chart ? &known : nullptr);
}

void Wheel::ShowOrHideForDebugSwitch() {
    if (gameObject() && gameObject()->activeSelf() != DebugOptions::EnableWheelObject)
        gameObject()->SetActive(DebugOptions::EnableWheelObject);
}

// Starts from "a track plays or the item menu is open"; the tests after that can only take
// permission away. A preview blocks input, and so does an open item menu that cannot start a game,
// even if a track is playing.
bool Wheel::InputReachesWheel(const PlayState* playState) {
    bool inputAllowed = Track::IsPlaying() || GameStates::IsActive(GameStates::ItemSelectMenu.Get());
    if (playState && playState->previewState() != PreviewState::NotPreview) inputAllowed = false;
    if (GameStates::IsActive(GameStates::ItemSelectMenu.Get()) && !GameStateServices().ItemSelectMenuCanStartGame())
        inputAllowed = false;
    return inputAllowed;
}

// Must run before any step changes the angles: it keeps the values that the frame's movement is
// measured against and clears the amounts that hold for one frame only.
void Wheel::ResetForFrame() {
    WheelState& s = wheelState;
    s.snapDeltaThisFrame = 0.0f;
    s.prevVisualAngle = s.visualAngle;
    s.inertialWheelMovementThisFrame = 0.0f;
    s.prevFrameAngle = s.currentAngle;
}

// Unscaled time is used only when input counts and the time scale is practically 0. With blocked
// input or in a demonstration the animators stay on the normal clock and freeze with the game.
void Wheel::SetAnimatorClocks(bool useInput) {
    // The wheel keeps animating while the game clock is frozen.
    const engine::AnimatorUpdateMode animatorMode = useInput && Time::timeScale() <= 0.00001f
                                                        ? engine::AnimatorUpdateMode::UnscaledTime
                                                        : engine::AnimatorUpdateMode::Normal;
    for (const auto& handle : allAnimators) {
        engine::Animator* animator = handle.Get();
        if (animator && animator->isActiveAndEnabled() && animator->updateMode != animatorMode)
            animator->updateMode = animatorMode;
    }
}

void Wheel::UpdateShield(WheelVisuals* visuals, const PlayState* playState) {
    WheelShieldVisual* shield = visuals ? visuals->shieldVisuals.Get() : nullptr;
    if (!shield) return;
    const bool hasShield = playState && playState->hasShield;
    const bool invincible = playState && playState->isInvincibleFromShieldLoss;
    // After the shield is lost the object stays active until inAmount is down to 0, so its
    // animator keeps receiving the bools below in the meantime.
    const bool shown = hasShield || shield->inAmount > 0.0f;
    if (shield->gameObject()->activeSelf() != shown) shield->gameObject()->SetActive(shown);
    engine::Animator* animator = shield->animator.Get();
    // Tested after the SetActive above, so a shield that appears this frame gets its parameters in
    // the same frame.
    if (animator && animator->isActiveAndEnabled()) {
        if (animator->GetBool(Hashes::HasShield) != hasShield) animator->SetBool(Hashes::HasShield, hasShield);
        if (animator->GetBool(Hashes::IsInvincible) != invincible) animator->SetBool(Hashes::IsInvincible, invincible);
    }
}

void Wheel::EnableRecordedPlayback(const PlayState* playState) {
    // Recorded playback runs when there is something to play and nothing is being recorded.
    if (_recordedInputPlaybackWheelInput)
        _recordedInputPlaybackWheelInput->SetEnabled(!DebugOptions::RecordInput && playState &&
                                                     playState->wheelInputFrames &&
                                                     !playState->wheelInputFrames->empty());
}

void Wheel::PollInputMethods(UpdateFrame& f) {
    if (!f.playState && !m_noPlayState) m_noPlayState = std::make_unique<PlayState>();
    f.polledState = f.playState ? f.playState : m_noPlayState.get();
    UpdateFrame::PolledInput& in = f.in;
    const Track* scene = f.sceneTrack;
    const bool arcadeAttract = scene && scene->attractMode == Track::AttractMode::ArcadeAttract;
    m_pollLookups = {true, scene, f.chart, f.audioTime, f.lastNote};
    const bool cpuControlled = IsCpuControlled();
    for (WheelInputMethod* method : wheelInputMethods) {
        if (!f.inputAllowed || !method->IsEnabled()) continue;
        const bool isAI = method->WheelInputType() == WheelInputType::AI;
        // In arcade attract mode a player's methods are not polled at all, so their movement does
        // not register as presence through MadeInput either.
        if (arcadeAttract && !isAI) continue;
        const WheelInputState state = method->CalculateState(*f.polledState, *this);
        const bool nearZero = NearZero(state.cursorAngleDelta);
        // The player counts as present even in a frame the computer plays.
        if (!isAI &&
            (state.spinStartedThisFrame != 0 || !nearZero || state.holdingWheel || state.tappedDrum || state.tappedWheel))
            inputState.MadeInput();
        // Only one kind goes past this point: AI methods while the computer controls the wheel,
        // the others while it does not. The other kind's state has been calculated, but its
        // deltas, taps and holds are dropped.
        if (isAI != cpuControlled) continue;
        if (!nearZero) {
            if (method->ShowCursorIfUsingInput()) inputState.timeLastUsedCursorInputMethod = f.gameTime;
            else inputState.timeLastUsedNonCursorInputMethod = f.gameTime;
        }
        // An engaged method counts in both sums. With 3 degrees from an engaged method and 2 from
        // one that is not, engagedDelta is 3 and allDelta is 5.
        if (state.cursorIsEngaged) {
            in.largestLerpSpeed = std::max(in.largestLerpSpeed, state.desiredVisualLerpSpeed);
            in.engagedDelta += state.cursorAngleDelta;
        }
        in.allDelta += state.cursorAngleDelta;
        in.anyDrumHold = in.anyDrumHold || state.holdingDrum;
        in.anyWheelHold = in.anyWheelHold || state.holdingWheel;
        in.anyWheelTap = in.anyWheelTap || state.tappedWheel;
        in.anyDrumTap = in.anyDrumTap || state.tappedDrum;
        in.anyCursorHeld = in.anyCursorHeld || state.cursorIsHeld;
        in.anyEngaged = in.anyEngaged || state.cursorIsEngaged;
    }
    // Closes the window opened before the loop: the stored scene, chart and note belong to this
    // frame's poll only.
    m_pollLookups.polling = false;
}

// Must run before EndSpinOnTappedEndNote, which reads the wheel tap set here. Unlike a tap, a hold
// is not shared: holding the wheel does not hold the drum.
void Wheel::TakeTapsAndHolds(const UpdateFrame& f) {
    const UpdateFrame::PolledInput& in = f.in;
    // A wheel tap is also a drum tap.
    if (in.anyWheelTap || in.anyDrumTap) inputState.drumTap.WasTapped();
    if (in.anyWheelTap) inputState.wheelTap.WasTapped();
    if (in.anyDrumHold) inputState.drumTap.HeldDown();
    if (in.anyWheelHold) inputState.wheelTap.HeldDown();
}

void Wheel::EndSpinOnTappedEndNote(UpdateFrame& f) {
    // Tapping the note that ends a spin ends the spin on that note.
    const PlayableTrackData* chart = f.chart;
    PlayState* playState = f.playState;
    // Only a wheel tap ends a spin; a tap on the drum alone does not.
    if (!chart || !f.variables || !inputState.wheelTap.wasTappedThisFrame()) return;
    const int sectionIndex = chart->GetSpinSectionIndexForNote(f.lastNote);
    const auto spin = PlayStateHelpers::GetRenderableSpinSectionAndState(playState, sectionIndex, chart);
    // Zero stands both for "no spin" and for "the spin has no end note", which is why the test
    // below asks for an index above 0.
    const int endNoteIndex = spin ? spin->spinSection.endsWithTimedNote : 0;
    const Note endNote = chart->GetNote(endNoteIndex);
    // The offset is tap time minus note time, so a tap at 9.95 for a note at 10.00 gives -0.05.
    // MarkSpinEndNoteTapped stands last because it changes the play state: it is reached only when
    // timing and section state fit, and if it returns false the wheel is not snapped.
    if (spin && endNoteIndex > 0 && endNote.IsTimedNote() &&
        f.variables->GetLeniencyForNote(endNote).Contains(f.audioTime - endNote.time) &&
        IsSpinningOrPassed(spin->spinSectionState.state) && playState->MarkSpinEndNoteTapped(sectionIndex)) {
        SnapWheelToMatchNextColor(endNoteIndex, chart, playState);
        // Clears this frame's value only, which is enough for EndOrRunAutoSpin, the next step to
        // look at it, to treat the spin as finished.
        f.spinAcceleration = 0.0f;
    }
}

// Works in two phases. While there is acceleration it sets the direction and arms the landing; in
// the first frame without acceleration it puts the wheel, once, on the angle of the next coloured
// note.
void Wheel::EndOrRunAutoSpin(UpdateFrame& f) {
    WheelState& s = wheelState;
    const PlayableTrackData* chart = f.chart;
    f.effectiveWheelHold = f.in.anyWheelHold;
    if (!NearZero(f.spinAcceleration)) {
        s.currentSpinningDirection = f.spinAcceleration > 0.0f ? 1 : -1;
        s.snapWheelWhenNoLongerAccelerating = true;
        ClearShakeDetection();
        // With no target the smoothing speed runs down towards 0 during the spin, and the wheel no
        // longer counts as held.
        f.in.largestLerpSpeed = 0.0f;
        f.effectiveWheelHold = false;
        return;
    }
    s.currentSpinningDirection = 0;
    if (!chart || !s.snapWheelWhenNoLongerAccelerating) return;
    // Disarmed before the search, so the landing is tried only once, even if no coloured note is
    // found.
    s.snapWheelWhenNoLongerAccelerating = false;
    int from = f.lastNote;
    const auto& spinners = chart->NoteData().spinnerSections();
    // No null check is needed for the play state: the chart was taken from it, so a chart here
    // implies a play state.
    const int entered = f.playState->lastSpinSectionEntered;
    // Searching from the spin's own note keeps early notes in reach. If the spin sits at note 40
    // and the audio has already passed note 43, a coloured note 41 is still found; starting from
    // the last note would skip it.
    if (entered >= 0 && entered < static_cast<int>(spinners.size()))
        from = spinners[static_cast<std::size_t>(entered)].noteIndex;
    const int next = chart->GetNextPlayableNoteThatHasColorAfterIndex(from);
    // With no coloured note ahead there is nothing to land on.
    if (next >= 0 && next < chart->NoteCount()) {
        // Both angles are set together so that the jump does not look like a turn made during this
        // frame.
        s.prevFrameAngle = s.currentAngle = GetDesiredWheelAngleForNote(chart, f.playState, next);
        // Without this, CoastAfterRelease would carry the leftover speed on and move the wheel off
        // the note's angle.
        s.rotationSpeed = 0.0f;
        for (WheelInputMethod* method : wheelInputMethods) method->SnappedWheel();
    }
}

// Runs only while at least one method is engaged. The wheel follows the engaged movement, less
// whatever the hold assistance takes away near an edge.
void Wheel::TurnFromInput(const UpdateFrame& f) {
    WheelState& s = wheelState;
    float delta = f.in.engagedDelta;
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const bool assistance = settings && PlayerValueHelper::GetBoolValue(settings->HoldNoteAssistance.get(), false);
    // The setting acts as a switch on the autoAim strength: with assistance off, or with no
    // settings, the product is 0 and the player's turn is used as it is.
    if (f.chart && f.variables && f.variables->worms.autoAim * (assistance ? 1.0f : 0.0f) > 0.0f)
        delta = SlowTurnPastHoldEdge(f, delta);
    s.currentAngle += delta;
    // The cursor is pinned to the wheel while engaged, so after letting go it starts from the
    // wheel's angle.
    s.cursorAngle = RepeatAngle(s.currentAngle);
    // Measures the slowed delta and not the raw one, so a release near a hold's edge coasts at the
    // speed the wheel really had.
    MeasureRotationSpeed(f, delta);
}

// Returns the delta unchanged unless a hold is running that has been entered and is not done with.
// Otherwise it compares the wedge's angle before and after the turn with the hold's edge and
// scales the delta by how far beyond it lies.
float Wheel::SlowTurnPastHoldEdge(const UpdateFrame& f, float delta) const {
    // Turning that would carry the hold's wedge past the hold's edge
    // is slowed to nothing over 7.5 degrees beyond the edge.
    const float audioTime = f.audioTime;
    const auto& sections = f.chart->NoteData().freestyleSections();
    int index = LastHoldIndexAt(*f.chart, audioTime);
    // A hold that has ended is none.
    if (index >= 0 && index < static_cast<int>(sections.size()) &&
        sections[static_cast<std::size_t>(index)].EndTime() < audioTime)
        index = -1;
    const auto& states = f.playState->freestyleSectionState();
    // The sections come from the chart and their states from the play, so the index is checked
    // against both lists.
    if (index < 0 || index >= static_cast<int>(sections.size()) || index >= static_cast<int>(states.size()))
        return delta;
    const FreestyleSection& section = sections[static_cast<std::size_t>(index)];
    const FreestyleSectionState& state = states[static_cast<std::size_t>(index)];
    if (!(audioTime >= section.Time()) || !state.hasEntered || state.IsDoneWith()) return delta;
    const FreestyleSection::Segment now = section.GetMinMaxColumnForTime(audioTime, false);
    FreestyleSection::Segment next = section.GetMinMaxColumnForTime(audioTime + 0.075f, false);
    // If the hold ends within the 0.075 s looked ahead, the segment is made huge so that its edge
    // does not hold back a player who is already leaving.
    if (audioTime + 0.075f > section.EndTime()) next.size = 10000.0f;
    const float w = state.angleAroundWheelOfColourWedge;
    const float aNow = DeltaAngle(0.0f, w + wheelState.currentAngle);
    const float aNext = DeltaAngle(0.0f, w + wheelState.currentAngle + delta);
    float x1 = 0.0f;
    float x2 = 0.0f;
    if (delta > 0.0f) {
        // Takes the farther edge of the present and the coming segment, so the wheel may move
        // ahead into a hold that is about to shift or widen. The half column puts the limit inside
        // the outermost column.
        const float limit = (std::max(now.Max(), next.Max()) - 0.5f) * columnOffsetAngle();
        x1 = aNow - limit;
        x2 = aNext - limit;
    } else if (delta < 0.0f) {
        const float limit = (std::min(now.Min(), next.Min()) + 0.5f) * columnOffsetAngle();
        // Mirrored for the other direction, so that a positive x means "beyond the edge" in both
        // cases.
        x1 = limit - aNow;
        x2 = limit - aNext;
    }
    // Averages the factor before and after the turn. A turn of 3 degrees starting right at the
    // edge gives x1 = 0 and x2 = 3, so factors 1 and 0.6, on average 0.8, and the wheel turns 2.4
    // degrees.
    return delta * MathUtils::Lerp(MathUtils::LinearMap(x1, 0.0f, 7.5f, 1.0f, 0.0f),
                                   MathUtils::LinearMap(x2, 0.0f, 7.5f, 1.0f, 0.0f), 0.5f);
}

void Wheel::MeasureRotationSpeed(const UpdateFrame& f, float delta) {
    // The speed over the window, measured newest first.
    WheelState& s = wheelState;
    rotationSpeedsOverPrevFrames.insert(rotationSpeedsOverPrevFrames.begin(), PrevFrameRotation{delta, f.dt});
    const float window = f.variables ? f.variables->inputVariables.timeOverWhichToCalculateCurrentSpeed : 0.0f;
    float time = 0.0f;
    float distance = 0.0f;
    float speed = s.rotationSpeed;
    float best = 0.0f;
    for (std::size_t i = 0; i < rotationSpeedsOverPrevFrames.size(); ++i) {
        const PrevFrameRotation entry = rotationSpeedsOverPrevFrames[i];
        const bool last = time + entry.deltaTime >= window;
        if (last) {
            // The entry that crosses the window counts only in part. With a window of 0.05 s and
            // entries of 3, 4 and 6 degrees at 0.02 s each, the first two give 7 degrees in 0.04
            // s, half of the third adds 3, and the speed is 10 / 0.05 = 200 degrees per second.
            distance = MathUtils::LinearMap(window, time, time + entry.deltaTime, distance, distance + entry.distance);
            time = window;
            // Drops entries older than the window, which keeps the list from growing while the
            // wheel is engaged. Until the window is filled, all entries stay and the speed is
            // averaged over the shorter time.
            rotationSpeedsOverPrevFrames.resize(i + 1);
        } else {
            time += entry.deltaTime;
            distance += entry.distance;
        }
        // If no time has been gathered, the previous speed is kept instead of dividing by 0.
        if (time > 0.0f) speed = distance / time;
        // The strongest of the running averages, kept so that a flick that slackens just before
        // release can still be judged by its fastest stretch.
        best = MathUtils::MaxAbs(best, speed);
        if (last) break;
    }
    s.rotationSpeed = speed;
    s.bestRotationSpeed = best;
}

void Wheel::CoastAfterRelease(const UpdateFrame& f) {
    WheelState& s = wheelState;
    // Entries are left only in the first frame after release. Clearing them below makes the flick
    // decision happen once; later frames just coast.
    if (!rotationSpeedsOverPrevFrames.empty()) {
        // Just let go: a slow release stops the wheel, a flick keeps it turning.
        const auto [threshold, useBest] =
            f.variables ? f.variables->inputVariables.flickSpeedThresholds.GetCurrentThreshold(f.playState)
                        : std::pair<float, bool>{0.0f, false};
        if (useBest) s.rotationSpeed = s.bestRotationSpeed;
        // Compares the size only, so flicks in both directions are treated alike. Without gameplay
        // variables the threshold is 0 and no release is stopped.
        if (std::fabs(s.rotationSpeed) < threshold) s.rotationSpeed = 0.0f;
        rotationSpeedsOverPrevFrames.clear();
    }
    s.bestRotationSpeed = 0.0f;
    // With no time passed the speed is left alone, so a flick survives a frozen clock.
    if (f.dt > 0.0f) {
        const float friction = GetFriction();
        float movement = 0.0f;
        float newSpeed = 0.0f;
        // Without positive friction both values stay 0 and the wheel stops at once instead of
        // turning on forever.
        if (friction > 0.0f)
            movement = MathUtils::GetPositionOffsetForTime(m_inertiaStep(f.dt, friction), f.dt, 0.0f, s.rotationSpeed,
                                                           newSpeed);
        s.rotationSpeed = newSpeed;
        s.inertialWheelMovementThisFrame = movement;
        s.currentAngle += movement;
    }
}

// Detection runs on all methods first, with no check for being enabled, and their results are
// merged afterwards into wheelState and into f for the recording.
void Wheel::CombineSpinDetection(UpdateFrame& f) {
    WheelState& s = wheelState;
    for (WheelInputMethod* method : wheelInputMethods) method->PerformSpinDetection(*f.polledState, *this);
    for (const WheelInputMethod* method : wheelInputMethods) {
        const WheelInputState& state = method->CurrentState;
        f.failLeft = f.failLeft || state.shouldFailLeftSpins;
        f.failRight = f.failRight || state.shouldFailRightSpins;
        // The first method in the list that reports a start decides direction and feedback. Later
        // methods can still add their fail flags, which is why those are merged above this line.
        if (f.spinStarted != 0) continue;
        if (state.spinStartedThisFrame != 0) {
            f.spinStarted = state.spinStartedThisFrame;
            f.feedback = f.spinStarted > 0 ? 1.0f : -1.0f;
        } else if (std::fabs(state.currentSpinFeedbackAmount) > std::fabs(f.feedback)) {
            // Until a start is found, the strongest feedback wins regardless of sign: 0.3 and -0.6
            // give -0.6.
            f.feedback = state.currentSpinFeedbackAmount;
        }
    }
    s.spinFeedbackAmount = f.feedback;
    s.spinStartedThisFrame = f.spinStarted;
    s.shouldFailLeftSpins = f.failLeft;
    s.shouldFailRightSpins = f.failRight;
}

void Wheel::UpdateBeatHold(const UpdateFrame& f) {
    // Judging sets the pads' bool later in the frame while one is held.
    bool beatHold = false;
    if (f.chart && f.playState) {
        // The result is also the index into the note states, hence the range check. Once that note
        // is done with, the particles stop even if the drum's time still runs.
        const int drum = f.chart->GetDrumContainingTime(f.audioTime, f.lastNote);
        const auto& notes = f.playState->noteStates();
        beatHold = drum >= 0 && drum < static_cast<int>(notes.size()) &&
                   !notes[static_cast<std::size_t>(drum)].IsDoneWith();
    }
    for (const auto& handle : beatHoldParticleEffectSystems)
        if (engine::ParticleSystem* particles = handle.Get()) particles->emission.enabled = beatHold;
    SetBeatPadAnimationBool(Hashes::BeatHold, false);
}

void Wheel::UpdateHoldAndEngageTimes(const UpdateFrame& f) {
    // An accelerating spin leaves both times as they were. UpdateDrawnWheel takes lastHeldAtTime
    // equal to this frame's time as "held now", so this step has to run before it.
    if (f.spinAcceleration != 0.0f) return;
    if (f.effectiveWheelHold) wheelState.lastHeldAtTime = f.gameTime;
    if (f.in.anyEngaged) wheelState.lastEngagedAtTime = f.gameTime;
}

void Wheel::RecordInputFrame(const UpdateFrame& f) {
    PlayState* playState = f.playState;
    if (!DebugOptions::RecordInput || !playState) return;
    // The list is created by the first recorded frame. It is the same list that playback reads,
    // and playback stays disabled while recording is on.
    if (!playState->wheelInputFrames)
        playState->wheelInputFrames = std::make_shared<std::vector<WheelInputFrameState>>();
    WheelInputFrameState frame;
    frame.time = f.audioTime;
    // The angles are the final ones of the frame, after turning and aim help, while the delta
    // below is the raw sum of the polled movement.
    frame.wheelAngle = wheelState.currentAngle;
    frame.cursorAngle = wheelState.cursorAngle;
    frame.state.cursorAngleDelta = f.in.allDelta;
    frame.state.cursorIsHeld = f.in.anyCursorHeld;
    frame.state.cursorIsEngaged = f.in.anyEngaged;
    frame.state.tappedWheel = f.in.anyWheelTap;
    frame.state.holdingWheel = f.in.anyWheelHold;
    frame.state.tappedDrum = f.in.anyDrumTap;
    frame.state.holdingDrum = f.in.anyDrumHold;
    frame.state.spinStartedThisFrame = f.spinStarted;
    frame.state.shouldFailLeftSpins = f.failLeft;
    frame.state.shouldFailRightSpins = f.failRight;
    frame.state.currentSpinFeedbackAmount = f.feedback;
    playState->wheelInputFrames->push_back(frame);
}

void Wheel::UpdateDrawnWheel(const UpdateFrame& f) {
    WheelState& s = wheelState;
    const float audioTime = f.audioTime;
    // Approaches the target by at most 10 per second, so smoothing fades in and out instead of
    // switching: from 0 to 0.5 takes 0.05 s.
    s.currentVisualLerpSpeed = MathUtils::MoveTowards(s.currentVisualLerpSpeed, f.in.largestLerpSpeed, f.dt * 10.0f);
    float spinColour = 0.0f;
    // A freely turning wheel is tinted by its signed speed, so 300 with a maximum of 600 gives
    // 0.5. A held or engaged wheel gets no tint from speed, but UpdateVisualAngle may still
    // replace the value with the direction of a spin.
    if (s.lastHeldAtTime != f.gameTime && !f.in.anyEngaged) {
        const float max = SpinColourRangeMax();
        spinColour = max > 0.0f ? s.rotationSpeed / max : 0.0f;
    }
    UpdateVisualAngle(f.chart, f.playState, audioTime, f.lastNote, f.canSpin, f.spinAcceleration, f.in.engagedDelta,
                      spinColour);
    if (wheelSpinning) {
        // The object turns only within one 30-degree wedge: at 95 degrees it is drawn at 5. The
        // remaining 90 are accounted for in UpdateVisuals, where they are taken off the wedge
        // offsets.
        const float angle = s.visualAngle - MathUtils::RoundedFloor(s.visualAngle, 30.0f);
        const auto angleBits = std::bit_cast<std::uint32_t>(angle);
        // The rotation is rebuilt only when the angle's bits differ from last time; a still wheel
        // reuses the stored one.
        if (!m_hasSpinningRotation || angleBits != m_spinningAngleBits) {
            m_spinningRotation = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward);
            m_spinningAngleBits = angleBits;
            m_hasSpinningRotation = true;
        }
        wheelSpinning->SetLocalRotation(m_spinningRotation);
    }
    if (f.visuals && !engine::Graphics::drawsNothing()) {
        auto block = ProfilerBlock::Start("WheelVisuals");
        UpdateVisuals(audioTime, f.effectiveWheelHold, f.in.anyEngaged, spinColour, f.heatDrive, f.heatScale);
    }
    // Trimmed with or without visuals, so a wheel without them keeps no list that grows all play.
    std::erase_if(s.bounceBacks, [audioTime](const WheelState::BounceBackAtTime& b) { return audioTime - b.time > 0.5f; });
}

void Wheel::UpdateBeatBarAndTouchWarning(float dt) {
    if (engine::Animator* beatBar = beatBarAnimator.Get(); beatBar && inputState.drumTap.wasTappedThisFrame())
        beatBar->SetTrigger(Hashes::BeatTap);
    // The touch warning only fades out.
    touchWarningVisualAlpha = MathUtils::MoveUnilateralTowards(touchWarningVisualAlpha, false, dt * 4.0f);
    // At dt * 4 a full alpha of 1 fades in a quarter of a second, and the object is switched off
    // in the frame it reaches 0.
    if (engine::GameObject* warning = touchWarningVisual.Get();
        warning && warning->activeSelf() != (touchWarningVisualAlpha > 0.0f))
        warning->SetActive(touchWarningVisualAlpha > 0.0f);
}

void Wheel::UpdateHeat(const PlayableTrackData* chart, const PlayState* playState, float audioTime, int lastNote,
                       float& heatDrive, float& heatScale) {
    WheelState& s = wheelState;
    const GameplayVariables* variables = GameplayVariables::Instance();
    const float dt = Time::deltaTime();
    // The frame's length in sixtieths of a second, passed to the decay helpers so that heat does
    // not depend on the frame rate.
    const float frames = dt * 60.0f;
    const float angleChange = s.angleChange();
    // Turning round restarts the distance. A frame without movement keeps both the direction and
    // the distance gathered so far.
    if (!NearZero(angleChange) && MathUtils::SignInt(angleChange) != s.currentMovingDirection) {
        s.totalAngleMovedInThisDirection = 0.0f;
        s.currentMovingDirection = MathUtils::SignInt(angleChange);
    }
    const float before = s.totalAngleMovedInThisDirection;
    const float after = before + std::fabs(angleChange);
    s.totalAngleMovedInThisDirection = after;

    const float heatFriction = variables ? variables->heatFriction : 0.0f;
    // The curve is cumulative, so the gain is the difference between its two ends. If it reads 2
    // at 10 degrees and 5 at 20, turning from 10 to 20 gains 3, however many frames that takes.
    const float heatGained = variables ? variables->heatPerAngleCurve.Evaluate(after) -
                                             variables->heatPerAngleCurve.Evaluate(before)
                                       : 0.0f;
    s.heatImmediate = s.heatImmediate * m_heatFrictionDecay(heatFriction, frames) + heatGained;
    // Heat rises faster than it falls.
    const bool rising = s.heatImmediate > s.heat;
    // The share of the old heat that stays: 0.85 closes 15 % of the gap to heatImmediate, 0.95
    // only 5 %.
    const float keep = rising ? m_heatRiseKeep(0.85f, frames) : m_heatFallKeep(0.95f, frames);
    s.heat = MathUtils::Lerp(s.heatImmediate, s.heat, keep);

    float particles = variables ? variables->scratchParticlesPerAngleCurve.Evaluate(after) -
                                      variables->scratchParticlesPerAngleCurve.Evaluate(before)
                                : 0.0f;
    WheelVisuals* visuals = wheelVisuals.Get();
    if (visuals) particles += visuals->scratchParticleRate * std::fabs(angleChange) * 0.1f;
    const float particleDecay = m_heatParticleDecay(heatParticleFriction, frames);
    s.heatParticlesLeft *= particleDecay;
    s.heatParticlesRight *= particleDecay;

    const float onThreshold = variables ? variables->heatOnThreshold : 0.0f;
    const float startDisplay = variables ? variables->heatOnThresholdStartDisplayAmount : 0.0f;
    heatDrive = s.heat;
    float heatVisibility = 0.5f;
    heatScale = 0.15f;
    if (chart && playState) {
        // Within a scratch section that has not failed, the section's own heat replaces the
        // wheel's for display.
        const int index = chart->GetScratchSectionIndexForNote(lastNote);
        const auto& sections = chart->NoteData().scratchSections();
        const auto& states = playState->scratchSectionStates();
        if (index >= 0 && index < static_cast<int>(sections.size()) && index < static_cast<int>(states.size()) &&
            audioTime < sections[static_cast<std::size_t>(index)].endsAtTime &&
            !states[static_cast<std::size_t>(index)].failed) {
            // Only the top tenth of the section's heat shows: 0.9 gives 0, 0.95 gives 0.5 and 1.0
            // gives 1.
            const float f = MathUtils::LinearMap(states[static_cast<std::size_t>(index)].heat, 0.9f, 1.0f, 0.0f, 1.0f);
            s.heatParticlesToAddLeft += f * 500.0f * dt;
            s.heatParticlesToAddRight += f * 500.0f * dt;
            heatVisibility = MathUtils::LinearMap(f, onThreshold * startDisplay, onThreshold, 0.5f, 0.9f);
            heatScale = 1.0f;
            // Particles from movement fade out as the section's steady stream on both sides takes
            // over.
            particles *= 1.0f - f;
            heatDrive = f;
        }
    }
    // The direction is 0 until the wheel first moves; that case goes to the left with the negative
    // ones.
    if (s.currentMovingDirection >= 1) {
        s.heatParticlesToAddRight += particles;
        s.heatParticlesRight += particles * 0.01f;
    } else {
        s.heatParticlesToAddLeft += particles;
        s.heatParticlesLeft += particles * 0.01f;
    }
    // A slow store, fed by 1 % of the particles and decaying above, keeps a stream going after the
    // movement. A store of 0.4 lies halfway between 0.1 and 0.7 and adds 50 particles per second.
    s.heatParticlesToAddLeft += MathUtils::LinearMap(s.heatParticlesLeft, 0.1f, 0.7f, 0.0f, 1.0f) * 100.0f * dt;
    s.heatParticlesToAddRight += MathUtils::LinearMap(s.heatParticlesRight, 0.1f, 0.7f, 0.0f, 1.0f) * 100.0f * dt;

    if (!visuals) return;
    // Emits whole particles and carries the fraction over, so low rates are not lost to rounding:
    // 2.7 emits 2 and keeps 0.7. The amount is taken off even without a particle system, so it
    // does not pile up.
    auto emit = [](float& toAdd, engine::ParticleSystem* system) {
        if (toAdd <= 1.0f) return;
        const float n = std::floor(toAdd);
        toAdd -= n;
        if (system) system->Emit(static_cast<int>(n));
    };
    emit(s.heatParticlesToAddRight, visuals->scratchParticlesRight.Get());
    emit(s.heatParticlesToAddLeft, visuals->scratchParticlesLeft.Get());
    const float lo = 0.5f * onThreshold * startDisplay;
    const float hi = onThreshold * startDisplay;
    if (engine::ParticleSystem* middle = visuals->scratchParticlesMiddle.Get())
        middle->emission.rateOverTime = MathUtils::LinearMap(heatDrive, lo, hi, 0.0f, 1.0f) * 50.0f * heatVisibility;
}

// Picks one of two ways to draw the wheel: a spin that runs on its own speed, or following
// currentAngle with slight smoothing. Only visualAngle and spinColour change; the judged angle is
// left alone.
void Wheel::UpdateVisualAngle(const PlayableTrackData* chart, const PlayState* playState, float audioTime,
                              int lastNote, bool canSpin, float spinAcceleration, float engagedDelta,
                              float& spinColour) {
    WheelState& s = wheelState;
    const float dt = Time::deltaTime();
    bool showSpin = false;
    // A spin that is driving the wheel takes precedence; the chart's section is consulted only
    // when there is none, for instance after the acceleration has ended.
    if (s.currentSpinningDirection != 0) {
        showSpin = true;
        spinColour = static_cast<float>(s.currentSpinningDirection);
    } else if (canSpin && chart) {
        const int index = chart->GetSpinSectionIndexForNote(lastNote);
        // The spin shows only within its section's times, whatever the play's
        // records say, so they are gathered only then.
        const std::vector<SpinnerSection>& sections = chart->NoteData().spinnerSections();
        const bool inSection = index >= 0 && index < static_cast<int>(sections.size()) &&
                               sections[static_cast<std::size_t>(index)].startsAtTime <= audioTime &&
                               audioTime < sections[static_cast<std::size_t>(index)].endsAtTime;
        const auto spin = inSection ? PlayStateHelpers::GetRenderableSpinSectionAndState(playState, index, chart)
                                    : std::nullopt;
        if (spin && !spin->spinSection.IsEmpty() && spin->spinSection.startsAtTime <= audioTime &&
            audioTime < spin->spinSection.endsAtTime && IsSpinningOrPassed(spin->spinSectionState.state) &&
            spin->spinSection.direction != 0) {
            showSpin = true;
            spinColour = static_cast<float>(spin->spinSection.direction);
        }
    }
    if (showSpin) {
        // The drawn spin runs at the terminal speed of the acceleration, or
        // faster when the wheel or the player turns faster the same way.
        float step = MathUtils::GetTerminalVelocity(SpinningFrictionFactor(), spinAcceleration) * dt;
        // A speed that is not finite would spoil visualAngle for good, since each frame adds to
        // it.
        if (!std::isfinite(step)) step = 0.0f;
        const float moved = DeltaAngle(s.prevFrameAngle, s.currentAngle);
        // With a step of 4 degrees, a wheel that moved 6 the same way is drawn moving 6; one that
        // moved 6 the other way leaves the step at 4.
        if (MathUtils::Sign(moved) == MathUtils::Sign(step) && std::fabs(moved) > std::fabs(step)) step = moved;
        if (MathUtils::Sign(engagedDelta) == MathUtils::Sign(step) && std::fabs(engagedDelta) > std::fabs(step))
            step = engagedDelta;
        s.visualAngle += step;
        return;
    }
    const float towards = DeltaAngle(s.visualAngle, s.currentAngle);
    // The drawn wheel trails by 2 degrees at most. Beyond that, as after a spin, it jumps to the
    // real angle instead of visibly unwinding.
    if (s.currentVisualLerpSpeed <= 0.0f || std::fabs(towards) > 2.0f) s.visualAngle = s.currentAngle;
    else s.visualAngle += towards * (1.0f - m_visualLerpKeep(s.currentVisualLerpSpeed, dt * 60.0f));
}

// Uses wheelVisuals without a null check, so the caller has to make sure they exist, as
// UpdateDrawnWheel does.
void Wheel::UpdateVisuals(float audioTime, bool effectiveWheelHold, bool anyEngaged, float spinColour,
                          float heatDrive, float heatScale) {
    WheelState& s = wheelState;
    WheelVisuals* visuals = wheelVisuals.Get();
    const engine::Transform* minClip = visuals->minClipTransform.Get();
    const engine::Transform* maxClip = visuals->maxClipTransform.Get();
    const engine::Vector4 minPlane = minClip ? MathUtils::AsVector4(MathUtils::GetPlane(*minClip)) : engine::Vector4();
    const engine::Vector4 maxPlane = maxClip ? MathUtils::AsVector4(MathUtils::GetPlane(*maxClip)) : engine::Vector4();
    UpdateGrip(*visuals, anyEngaged, minPlane, maxPlane);

    const GameplayVariables* variables = GameplayVariables::Instance();
    const bool tapped = inputState.wheelTap.wasTappedThisFrame();
    const float heatAmount =
        variables ? MathUtils::LinearMap(heatDrive, variables->requiredHeat, variables->heatOnThreshold, 0.0f, 1.0f) *
                        heatScale
                  : 0.0f;
    // The whole wedges of the drawn angle, which wheelSpinning leaves out. Taking them off each
    // offset finds the wedge that now stands where a hit was recorded.
    const float repeatStart = MathUtils::RoundedFloor(s.visualAngle, 30.0f);

    // A hit squeezes its wedge to 95 % and it recovers over 0.15 s.
    for (const WedgeVisuals& wedge : wedgeMeshAnimators) {
        const float angle = wedge.angleOffset - repeatStart;
        float scale = 1.0f;
        for (const WheelState::BounceBackAtTime& bounce : s.bounceBacks) {
            // Only a wedge within 3.25 degrees of the hit reacts, measured round the circle so
            // that 359 and 1 are 2 degrees apart.
            if (std::fabs(MathUtils::DeltaRepeat(angle, bounce.wheelAngle, 360.0f)) >= 3.25f) continue;
            // Of several hits the strongest squeeze counts; they do not multiply. At full
            // strength, 0.05 s after the hit two thirds of the squeeze remain and the scale is
            // about 0.967.
            scale = std::min(scale, MathUtils::Lerp(1.0f, 0.95f,
                                                    MathUtils::LinearMap(audioTime - bounce.time, 0.15f, 0.0f, 0.0f,
                                                                         1.0f) *
                                                        bounce.strength));
        }
        if (engine::Transform* t = wedge.transform.Get()) t->SetLocalScale(engine::Vector3(scale, scale, scale));
        if (engine::Animator* animator = wedge.animator.Get()) {
            if (tapped) animator->SetTrigger(Hashes::Tapped);
            animator->SetBool(Hashes::Held, effectiveWheelHold);
            animator->SetFloat(Hashes::Spin, spinColour);
            // A negative index means that this animator has no heat layer to weight.
            if (wedge.HeatLayerIndex >= 0) animator->SetLayerWeight(wedge.HeatLayerIndex, heatAmount);
        }
    }
    for (const auto& handle : visuals->wheelAnimators) {
        engine::Animator* animator = handle.Get();
        if (!animator) continue;
        if (tapped) animator->SetTrigger(Hashes::Tapped);
        animator->SetBool(Hashes::Held, effectiveWheelHold);
        animator->SetFloat(Hashes::Spin, spinColour);
    }
    // The wedge edges cycle once per 30 degrees, the max edge half a cycle behind.
    const float cycle = s.visualAngle / 30.0f;
    if (engine::Animation* minEdge = visuals->minWedgeAnimation.Get())
        if (engine::AnimationState* state = (*minEdge)[WheelEdgeCycle]) state->time = MathUtils::Repeat(cycle, 1.0f);
    if (engine::Animation* maxEdge = visuals->maxWedgeAnimation.Get())
        if (engine::AnimationState* state = (*maxEdge)[WheelEdgeCycle])
            state->time = MathUtils::Repeat(cycle + 0.5f, 1.0f);
    SetClipPlanes(clipableMaterials, minPlane, maxPlane);
}

void Wheel::UpdateGrip(WheelVisuals& visuals, bool anyEngaged, engine::Vector4 minPlane, engine::Vector4 maxPlane) {
    engine::Animation* grip = visuals.gripWheelAnimation.Get();
    if (!grip) return;
    const bool shown = ShouldShowCursor();
    if (grip->gameObject()->activeSelf() != shown) grip->gameObject()->SetActive(shown);
    // A hidden grip needs no clip, rotation or clip planes; all of them are set again in the frame
    // it is shown.
    if (!shown) return;
    const std::string_view clip = anyEngaged ? GripWheelActive : GripWheelIdle;
    // Started only when it is not already playing, so the clip runs on instead of restarting each
    // frame.
    if (!grip->IsPlaying(clip)) grip->Play(clip);
    // The inner grip follows the cursor, which may roam away from the wheel while nothing is
    // engaged. Once engaged, both grips turn with the drawn wheel.
    const float gripAngle = anyEngaged ? wheelState.visualAngle : wheelState.cursorAngle;
    if (engine::Transform* outer = visuals.outerGripRotation.Get())
        outer->SetLocalRotation(engine::Quaternion::AngleAxis(wheelState.visualAngle, engine::Vector3::forward));
    if (engine::Transform* inner = visuals.innerGripRotation.Get())
        inner->SetLocalRotation(engine::Quaternion::AngleAxis(gripAngle, engine::Vector3::forward));
    SetClipPlanes(gripWheelMaterials, minPlane, maxPlane);
}

void Wheel::UpdateHealthDisplay(const PlayState* playState) {
    WheelVisuals* visuals = wheelVisuals.Get();
    engine::Animator* damage = visuals ? visuals->damageAnimator.Get() : nullptr;
    if (!damage) return;
    // Looked up on first use and then kept. While the layer is not found the index stays negative,
    // so the lookup is repeated next frame and no weight is set.
    if (wheelHealthLayerIndex < 0) wheelHealthLayerIndex = damage->GetLayerIndex(Hashes::HEALTH);
    if (wheelHealthLayerIndex < 0) return;
    float weight = 0.0f;
    const int maxHealth = playState ? playState->MaxHealth() : 0;
    // The conductor's stand-in before any play has no chart and so no health: nothing to show, nothing wrong.
    if (playState && maxHealth <= 0 && playState->trackData()) {
        if (!m_loggedMaxHealth)
            engine::Log::Error("Wheel: the maximum health is " + std::to_string(maxHealth) +
                               "; no low-health display is shown");
        m_loggedMaxHealth = true;
    } else if (playState && maxHealth > 0) {
        m_loggedMaxHealth = false;
        // Converted before dividing, because whole-number division would give 0 for any health
        // below the maximum.
        const float ratio = static_cast<float>(playState->health()) / static_cast<float>(maxHealth);
        // A switch, not a blend: the layer is fully on at or below the limit and off above it.
        // Without a play state the weight stays 0, which also clears a warning left by the last
        // play.
        weight = ratio <= lowHealthPercentage ? 1.0f : 0.0f;
    }
    damage->SetLayerWeight(wheelHealthLayerIndex, weight);
}

} // namespace vurn
