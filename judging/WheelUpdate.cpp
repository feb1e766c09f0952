// The wheel's per-frame update: inputs, inertia, heat, drawn angle, auto-spins, shakes and aim help.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "framework/assets/DebugOptions.h"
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

bool NearZero(float value) { return MathUtils::IsAbout(value, 0.0f); }

bool IsSpinningOrPassed(SpinSectionState::State state) {
    return state == SpinSectionState::State::IsSpinning || state == SpinSectionState::State::Passed;
}

// The drawn spin's friction factor must lie strictly between these.
constexpr float MinSpinningFriction = 0.01f;
constexpr float MaxSpinningFriction = 0.99f;

// What the input methods reported this frame, summed over those that count.
struct PolledInput {
    float allDelta = 0.0f;
    float engagedDelta = 0.0f;
    float largestLerpSpeed = 0.0f;
    bool anyCursorHeld = false;
    bool anyEngaged = false;
    bool anyWheelTap = false;
    bool anyWheelHold = false;
    bool anyDrumTap = false;
    bool anyDrumHold = false;
};

} // namespace

bool IWheelGameStateServices::PlayingTrackStaysActive() {
    return GameStates::IsAndShouldBeActive(GameStates::PlayingTrack.Get());
}

namespace {
IWheelGameStateServices& GameStateServices() {
    static IWheelGameStateServices base;
    IWheelGameStateServices* installed = engine::ProcessInstance<IWheelGameStateServices>::Get();
    return installed ? *installed : base;
}

bool SceneTrackIsDemonstrating() {
    const Track* scene = Track::Instance();
    return scene && scene->IsDemonstrating();
}
} // namespace

float Wheel::SpinningFrictionFactor() {
    const float factor = GetFriction() * spinningFrictionScale;
    if (factor > 0.0f && factor < 1.0f) {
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

float Wheel::SpinColourRangeMax() {
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references) return 0.0f;
    const float max = references->wheelVisualProperties.fadeToSpinColourRange.max;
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

void Wheel::UpdateWheel(const Track* track, PlayState* playState) {
    WheelState& s = wheelState;
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    const GameplayVariables* variables = GameplayVariables::Instance();
    const float dt = Time::deltaTime();
    const float gameTime = Time::time();
    const float audioTime = track ? track->currentAudioTrackTime : 0.0f;
    // Every chart lookup of the frame is at audioTime, so the note before it is found once.
    const int lastNote = chart ? chart->GetLastNoteIndexBeforeTime(audioTime) : -1;

    // 1. The debug switch shows or hides the wheel.
    if (gameObject() && gameObject()->activeSelf() != DebugOptions::EnableWheelObject)
        gameObject()->SetActive(DebugOptions::EnableWheelObject);

    // 2. Whether the player's input reaches the wheel.
    bool inputAllowed = Track::IsPlaying() || GameStates::IsActive(GameStates::ItemSelectMenu.Get());
    if (playState && playState->previewState() != PreviewState::NotPreview) inputAllowed = false;
    if (GameStates::IsActive(GameStates::ItemSelectMenu.Get()) && !GameStateServices().ItemSelectMenuCanStartGame())
        inputAllowed = false;
    const bool useInput = inputAllowed && !SceneTrackIsDemonstrating();
    const WheelInputDisableScope inputDisable(!useInput);

    // 3. Frame resets.
    s.snapDeltaThisFrame = 0.0f;
    s.prevVisualAngle = s.visualAngle;
    s.inertialWheelMovementThisFrame = 0.0f;
    s.prevFrameAngle = s.currentAngle;

    // 4. The wheel keeps animating while the game clock is frozen.
    const engine::AnimatorUpdateMode animatorMode = useInput && Time::timeScale() <= 0.00001f
                                                        ? engine::AnimatorUpdateMode::UnscaledTime
                                                        : engine::AnimatorUpdateMode::Normal;
    for (const auto& handle : allAnimators) {
        engine::Animator* animator = handle.Get();
        if (animator && animator->isActiveAndEnabled() && animator->updateMode != animatorMode)
            animator->updateMode = animatorMode;
    }

    // 5. Shield.
    WheelVisuals* visuals = wheelVisuals.Get();
    if (WheelShieldVisual* shield = visuals ? visuals->shieldVisuals.Get() : nullptr) {
        const bool hasShield = playState && playState->hasShield;
        const bool invincible = playState && playState->isInvincibleFromShieldLoss;
        const bool shown = hasShield || shield->inAmount > 0.0f;
        if (shield->gameObject()->activeSelf() != shown) shield->gameObject()->SetActive(shown);
        engine::Animator* animator = shield->animator.Get();
        if (animator && animator->isActiveAndEnabled()) {
            if (animator->GetBool(Hashes::HasShield) != hasShield) animator->SetBool(Hashes::HasShield, hasShield);
            if (animator->GetBool(Hashes::IsInvincible) != invincible)
                animator->SetBool(Hashes::IsInvincible, invincible);
        }
    }

    // 6. The auto-spin under way.
    const bool canSpin = GameStateServices().PlayingTrackStaysActive();
    float spinAcceleration = 0.0f;
    (void)CheckIsInSpin(track, playState, canSpin, spinAcceleration);

    // 7. Recorded playback runs when there is something to play and nothing is being recorded.
    if (_recordedInputPlaybackWheelInput)
        _recordedInputPlaybackWheelInput->SetEnabled(!DebugOptions::RecordInput && playState &&
                                                     playState->wheelInputFrames &&
                                                     !playState->wheelInputFrames->empty());

    // 8. Polling.
    if (!playState && !m_noPlayState) m_noPlayState = std::make_unique<PlayState>();
    PlayState& polledState = playState ? *playState : *m_noPlayState;
    PolledInput in;
    const Track* scene = Track::Instance();
    const bool arcadeAttract = scene && scene->attractMode == Track::AttractMode::ArcadeAttract;
    const bool cpuControlled = IsCpuControlled();
    for (WheelInputMethod* method : wheelInputMethods) {
        if (!inputAllowed || !method->IsEnabled()) continue;
        const bool isAI = method->WheelInputType() == WheelInputType::AI;
        if (arcadeAttract && !isAI) continue;
        const WheelInputState state = method->CalculateState(polledState, *this);
        const bool nearZero = NearZero(state.cursorAngleDelta);
        // The player counts as present even in a frame the computer plays.
        if (!isAI &&
            (state.spinStartedThisFrame != 0 || !nearZero || state.holdingWheel || state.tappedDrum || state.tappedWheel))
            inputState.MadeInput();
        if (isAI != cpuControlled) continue;
        if (!nearZero) {
            if (method->ShowCursorIfUsingInput()) inputState.timeLastUsedCursorInputMethod = gameTime;
            else inputState.timeLastUsedNonCursorInputMethod = gameTime;
        }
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

    // 9. Taps and holds; a wheel tap is also a drum tap.
    if (in.anyWheelTap || in.anyDrumTap) inputState.drumTap.WasTapped();
    if (in.anyWheelTap) inputState.wheelTap.WasTapped();
    if (in.anyDrumHold) inputState.drumTap.HeldDown();
    if (in.anyWheelHold) inputState.wheelTap.HeldDown();

    // 10. Tapping the note that ends a spin ends the spin on that note.
    if (chart && variables && inputState.wheelTap.wasTappedThisFrame()) {
        const int sectionIndex = chart->GetSpinSectionIndexForNote(lastNote);
        const auto spin = PlayStateHelpers::GetRenderableSpinSectionAndState(playState, sectionIndex, chart);
        const int endNoteIndex = spin ? spin->spinSection.endsWithTimedNote : 0;
        const Note endNote = chart->GetNote(endNoteIndex);
        if (spin && endNoteIndex > 0 && endNote.IsTimedNote() &&
            variables->GetLeniencyForNote(endNote).Contains(audioTime - endNote.time) &&
            IsSpinningOrPassed(spin->spinSectionState.state) && playState->MarkSpinEndNoteTapped(sectionIndex)) {
            SnapWheelToMatchNextColor(endNoteIndex, chart, playState);
            spinAcceleration = 0.0f;
        }
    }

    // 11. Cursor.
    s.cursorAngle = RepeatAngle(s.cursorAngle + in.allDelta);

    // 12. End or run of an auto-spin.
    bool effectiveWheelHold = in.anyWheelHold;
    if (NearZero(spinAcceleration)) {
        s.currentSpinningDirection = 0;
        if (chart && s.snapWheelWhenNoLongerAccelerating) {
            s.snapWheelWhenNoLongerAccelerating = false;
            int from = chart->GetLastNoteIndexBeforeTime(audioTime);
            const auto& spinners = chart->NoteData().spinnerSections();
            const int entered = playState->lastSpinSectionEntered;
            if (entered >= 0 && entered < static_cast<int>(spinners.size()))
                from = spinners[static_cast<std::size_t>(entered)].noteIndex;
            const int next = chart->GetNextPlayableNoteThatHasColorAfterIndex(from);
            // With no coloured note ahead there is nothing to land on.
            if (next >= 0 && next < chart->NoteCount()) {
                s.prevFrameAngle = s.currentAngle = GetDesiredWheelAngleForNote(chart, playState, next);
                s.rotationSpeed = 0.0f;
                for (WheelInputMethod* method : wheelInputMethods) method->SnappedWheel();
            }
        }
    } else {
        s.currentSpinningDirection = spinAcceleration > 0.0f ? 1 : -1;
        s.snapWheelWhenNoLongerAccelerating = true;
        ClearShakeDetection();
        in.largestLerpSpeed = 0.0f;
        effectiveWheelHold = false;
    }

    // 13. Rotation.
    if (in.anyEngaged) {
        float delta = in.engagedDelta;
        const PlayerSettingsData* settings = PlayerSettingsData::Instance();
        const bool assistance =
            settings && PlayerValueHelper::GetBoolValue(settings->HoldNoteAssistance.get(), false);
        if (chart && variables && variables->worms.autoAim * (assistance ? 1.0f : 0.0f) > 0.0f) {
            // Turning that would carry the hold's wedge past the hold's edge
            // is slowed to nothing over 7.5 degrees beyond the edge.
            const int index = chart->GetValidFreestyleSectionIndexForTime(audioTime);
            const auto& sections = chart->NoteData().freestyleSections();
            const auto& states = playState->freestyleSectionState();
            if (index >= 0 && index < static_cast<int>(sections.size()) && index < static_cast<int>(states.size())) {
                const FreestyleSection& section = sections[static_cast<std::size_t>(index)];
                const FreestyleSectionState& state = states[static_cast<std::size_t>(index)];
                if (audioTime >= section.Time() && state.hasEntered && !state.IsDoneWith()) {
                    const FreestyleSection::Segment now = section.GetMinMaxColumnForTime(audioTime, false);
                    FreestyleSection::Segment next = section.GetMinMaxColumnForTime(audioTime + 0.075f, false);
                    if (audioTime + 0.075f > section.EndTime()) next.size = 10000.0f;
                    const float w = state.angleAroundWheelOfColourWedge;
                    const float aNow = DeltaAngle(0.0f, w + s.currentAngle);
                    const float aNext = DeltaAngle(0.0f, w + s.currentAngle + delta);
                    float x1 = 0.0f;
                    float x2 = 0.0f;
                    if (delta > 0.0f) {
                        const float limit = (std::max(now.Max(), next.Max()) - 0.5f) * columnOffsetAngle();
                        x1 = aNow - limit;
                        x2 = aNext - limit;
                    } else if (delta < 0.0f) {
                        const float limit = (std::min(now.Min(), next.Min()) + 0.5f) * columnOffsetAngle();
                        x1 = limit - aNow;
                        x2 = limit - aNext;
                    }
                    delta *= MathUtils::Lerp(MathUtils::LinearMap(x1, 0.0f, 7.5f, 1.0f, 0.0f),
                                             MathUtils::LinearMap(x2, 0.0f, 7.5f, 1.0f, 0.0f), 0.5f);
                }
            }
        }
        s.currentAngle += delta;
        s.cursorAngle = RepeatAngle(s.currentAngle);

        // The speed over the window, measured newest first.
        rotationSpeedsOverPrevFrames.insert(rotationSpeedsOverPrevFrames.begin(), PrevFrameRotation{delta, dt});
        const float window = variables ? variables->inputVariables.timeOverWhichToCalculateCurrentSpeed : 0.0f;
        float time = 0.0f;
        float distance = 0.0f;
        float speed = s.rotationSpeed;
        float best = 0.0f;
        for (std::size_t i = 0; i < rotationSpeedsOverPrevFrames.size(); ++i) {
            const PrevFrameRotation entry = rotationSpeedsOverPrevFrames[i];
            const bool last = time + entry.deltaTime >= window;
            if (last) {
                distance = MathUtils::LinearMap(window, time, time + entry.deltaTime, distance, distance + entry.distance);
                time = window;
                rotationSpeedsOverPrevFrames.resize(i + 1);
            } else {
                time += entry.deltaTime;
                distance += entry.distance;
            }
            if (time > 0.0f) speed = distance / time;
            best = MathUtils::MaxAbs(best, speed);
            if (last) break;
        }
        s.rotationSpeed = speed;
        s.bestRotationSpeed = best;
    } else {
        if (!rotationSpeedsOverPrevFrames.empty()) {
            // Just let go: a slow release stops the wheel, a flick keeps it turning.
            const auto [threshold, useBest] = variables
                                                  ? variables->inputVariables.flickSpeedThresholds.GetCurrentThreshold(playState)
                                                  : std::pair<float, bool>{0.0f, false};
            if (useBest) s.rotationSpeed = s.bestRotationSpeed;
            if (std::fabs(s.rotationSpeed) < threshold) s.rotationSpeed = 0.0f;
            rotationSpeedsOverPrevFrames.clear();
        }
        s.bestRotationSpeed = 0.0f;
        if (dt > 0.0f) {
            const float friction = GetFriction();
            float movement = 0.0f;
            float newSpeed = 0.0f;
            if (friction > 0.0f)
                movement = MathUtils::GetPositionOffsetForTime(m_inertiaStep(dt, friction), dt, 0.0f, s.rotationSpeed,
                                                               newSpeed);
            s.rotationSpeed = newSpeed;
            s.inertialWheelMovementThisFrame = movement;
            s.currentAngle += movement;
        }
    }

    // 14.
    s.currentAngle = RepeatAngle(s.currentAngle);
    HelpAimingAtNote(chart, playState);

    // 15. Spin detection, combined over the methods.
    for (WheelInputMethod* method : wheelInputMethods) method->PerformSpinDetection(polledState, *this);
    bool failLeft = false;
    bool failRight = false;
    int spinStarted = 0;
    float feedback = 0.0f;
    for (const WheelInputMethod* method : wheelInputMethods) {
        const WheelInputState& state = method->CurrentState;
        failLeft = failLeft || state.shouldFailLeftSpins;
        failRight = failRight || state.shouldFailRightSpins;
        if (spinStarted != 0) continue;
        if (state.spinStartedThisFrame != 0) {
            spinStarted = state.spinStartedThisFrame;
            feedback = spinStarted > 0 ? 1.0f : -1.0f;
        } else if (std::fabs(state.currentSpinFeedbackAmount) > std::fabs(feedback)) {
            feedback = state.currentSpinFeedbackAmount;
        }
    }
    s.spinFeedbackAmount = feedback;
    s.spinStartedThisFrame = spinStarted;
    s.shouldFailLeftSpins = failLeft;
    s.shouldFailRightSpins = failRight;

    // 16. Scratch heat and particles.
    float heatDrive = s.heat;
    float heatScale = 0.15f;
    if (Time::timeScale() != 0.0f) UpdateHeat(chart, playState, audioTime, lastNote, heatDrive, heatScale);

    // 17. Beat hold: judging sets the pads' bool later in the frame while one is held.
    bool beatHold = false;
    if (chart && playState) {
        const int drum = chart->GetDrumContainingTime(audioTime, lastNote);
        const auto& notes = playState->noteStates();
        beatHold = drum >= 0 && drum < static_cast<int>(notes.size()) &&
                   !notes[static_cast<std::size_t>(drum)].IsDoneWith();
    }
    if (visuals)
        for (const auto& handle : visuals->beatHoldParticles)
            if (engine::ParticleSystem* particles = handle.Get()) particles->emission.enabled = beatHold;
    SetBeatPadAnimationBool(Hashes::BeatHold, false);

    // 18. Hold and engage times.
    if (spinAcceleration == 0.0f) {
        if (effectiveWheelHold) s.lastHeldAtTime = gameTime;
        if (in.anyEngaged) s.lastEngagedAtTime = gameTime;
    }

    // 19. Recording.
    if (DebugOptions::RecordInput && playState) {
        if (!playState->wheelInputFrames)
            playState->wheelInputFrames = std::make_shared<std::vector<WheelInputFrameState>>();
        WheelInputFrameState frame;
        frame.time = audioTime;
        frame.wheelAngle = s.currentAngle;
        frame.cursorAngle = s.cursorAngle;
        frame.state.cursorAngleDelta = in.allDelta;
        frame.state.cursorIsHeld = in.anyCursorHeld;
        frame.state.cursorIsEngaged = in.anyEngaged;
        frame.state.tappedWheel = in.anyWheelTap;
        frame.state.holdingWheel = in.anyWheelHold;
        frame.state.tappedDrum = in.anyDrumTap;
        frame.state.holdingDrum = in.anyDrumHold;
        frame.state.spinStartedThisFrame = spinStarted;
        frame.state.shouldFailLeftSpins = failLeft;
        frame.state.shouldFailRightSpins = failRight;
        frame.state.currentSpinFeedbackAmount = feedback;
        playState->wheelInputFrames->push_back(frame);
    }

    // 20.
    s.currentVisualLerpSpeed = MathUtils::MoveTowards(s.currentVisualLerpSpeed, in.largestLerpSpeed, dt * 10.0f);

    // 21. Spin colour.
    float spinColour = 0.0f;
    if (s.lastHeldAtTime != gameTime && !in.anyEngaged) {
        const float max = SpinColourRangeMax();
        spinColour = max > 0.0f ? s.rotationSpeed / max : 0.0f;
    }

    // 22, 23.
    UpdateVisualAngle(chart, playState, audioTime, lastNote, canSpin, spinAcceleration, in.engagedDelta, spinColour);
    if (wheelSpinning)
        wheelSpinning->SetLocalRotation(engine::Quaternion::AngleAxis(
            s.visualAngle - MathUtils::RoundedFloor(s.visualAngle, 30.0f), engine::Vector3::forward));
    if (visuals) {
        auto block = ProfilerBlock::Start("WheelVisuals");
        UpdateVisuals(audioTime, effectiveWheelHold, spinColour, heatDrive, heatScale);
    }
    // Trimmed with or without visuals, so a wheel without them keeps no list that grows all play.
    std::erase_if(s.bounceBacks, [audioTime](const WheelState::BounceBackAtTime& b) { return audioTime - b.time > 0.5f; });

    // 24. Beat bar.
    if (engine::Animator* beatBar = beatBarAnimator.Get(); beatBar && inputState.drumTap.wasTappedThisFrame())
        beatBar->SetTrigger(Hashes::BeatTap);

    // 25. The touch warning only fades out.
    touchWarningVisualAlpha = MathUtils::MoveUnilateralTowards(touchWarningVisualAlpha, false, dt * 4.0f);
    if (engine::GameObject* warning = touchWarningVisual.Get();
        warning && warning->activeSelf() != (touchWarningVisualAlpha > 0.0f))
        warning->SetActive(touchWarningVisualAlpha > 0.0f);

    // 26, 27.
    UpdateHealthDisplay(playState);
    // lastNote was found in chart, the play state's, which the shake detection reads.
    const KnownLastNote known{audioTime, lastNote};
    DetectWheelShake(chart, playState, chart ? &known : nullptr);
}

void Wheel::UpdateHeat(const PlayableTrackData* chart, const PlayState* playState, float audioTime, int lastNote,
                       float& heatDrive, float& heatScale) {
    WheelState& s = wheelState;
    const GameplayVariables* variables = GameplayVariables::Instance();
    const float dt = Time::deltaTime();
    const float frames = dt * 60.0f;
    const float angleChange = s.angleChange();
    if (!NearZero(angleChange) && MathUtils::SignInt(angleChange) != s.currentMovingDirection) {
        s.totalAngleMovedInThisDirection = 0.0f;
        s.currentMovingDirection = MathUtils::SignInt(angleChange);
    }
    const float before = s.totalAngleMovedInThisDirection;
    const float after = before + std::fabs(angleChange);
    s.totalAngleMovedInThisDirection = after;

    const float heatFriction = variables ? variables->heatFriction : 0.0f;
    const float heatGained = variables ? variables->heatPerAngleCurve.Evaluate(after) -
                                             variables->heatPerAngleCurve.Evaluate(before)
                                       : 0.0f;
    s.heatImmediate = s.heatImmediate * m_heatFrictionDecay(heatFriction, frames) + heatGained;
    // Heat rises faster than it falls.
    const bool rising = s.heatImmediate > s.heat;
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
        const int index = chart->GetScratchSectionIndexForNote(lastNote);
        const auto& sections = chart->NoteData().scratchSections();
        const auto& states = playState->scratchSectionStates();
        if (index >= 0 && index < static_cast<int>(sections.size()) && index < static_cast<int>(states.size()) &&
            audioTime < sections[static_cast<std::size_t>(index)].endsAtTime &&
            !states[static_cast<std::size_t>(index)].failed) {
            const float f = MathUtils::LinearMap(states[static_cast<std::size_t>(index)].heat, 0.9f, 1.0f, 0.0f, 1.0f);
            s.heatParticlesToAddLeft += f * 500.0f * dt;
            s.heatParticlesToAddRight += f * 500.0f * dt;
            heatVisibility = MathUtils::LinearMap(f, onThreshold * startDisplay, onThreshold, 0.5f, 0.9f);
            heatScale = 1.0f;
            particles *= 1.0f - f;
            heatDrive = f;
        }
    }
    if (s.currentMovingDirection >= 1) {
        s.heatParticlesToAddRight += particles;
        s.heatParticlesRight += particles * 0.01f;
    } else {
        s.heatParticlesToAddLeft += particles;
        s.heatParticlesLeft += particles * 0.01f;
    }
    s.heatParticlesToAddLeft += MathUtils::LinearMap(s.heatParticlesLeft, 0.1f, 0.7f, 0.0f, 1.0f) * 100.0f * dt;
    s.heatParticlesToAddRight += MathUtils::LinearMap(s.heatParticlesRight, 0.1f, 0.7f, 0.0f, 1.0f) * 100.0f * dt;

    if (!visuals) return;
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

void Wheel::UpdateVisualAngle(const PlayableTrackData* chart, const PlayState* playState, float audioTime,
                              int lastNote, bool canSpin, float spinAcceleration, float engagedDelta,
                              float& spinColour) {
    WheelState& s = wheelState;
    const float dt = Time::deltaTime();
    bool showSpin = false;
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
        if (!std::isfinite(step)) step = 0.0f;
        const float moved = DeltaAngle(s.prevFrameAngle, s.currentAngle);
        if (MathUtils::Sign(moved) == MathUtils::Sign(step) && std::fabs(moved) > std::fabs(step)) step = moved;
        if (MathUtils::Sign(engagedDelta) == MathUtils::Sign(step) && std::fabs(engagedDelta) > std::fabs(step))
            step = engagedDelta;
        s.visualAngle += step;
        return;
    }
    const float towards = DeltaAngle(s.visualAngle, s.currentAngle);
    if (s.currentVisualLerpSpeed <= 0.0f || std::fabs(towards) > 2.0f) s.visualAngle = s.currentAngle;
    else s.visualAngle += towards * (1.0f - m_visualLerpKeep(s.currentVisualLerpSpeed, dt * 60.0f));
}

void Wheel::UpdateVisuals(float audioTime, bool effectiveWheelHold, float spinColour, float heatDrive,
                          float heatScale) {
    WheelState& s = wheelState;
    WheelVisuals* visuals = wheelVisuals.Get();
    const GameplayVariables* variables = GameplayVariables::Instance();
    const bool tapped = inputState.wheelTap.wasTappedThisFrame();
    const float heatAmount =
        variables ? MathUtils::LinearMap(heatDrive, variables->requiredHeat, variables->heatOnThreshold, 0.0f, 1.0f) *
                        heatScale
                  : 0.0f;
    const float repeatStart = MathUtils::RoundedFloor(s.visualAngle, 30.0f);

    // A hit squeezes its wedge to 95 % and it recovers over 0.15 s.
    for (const WedgeVisuals& wedge : wedgeMeshAnimators) {
        const float angle = wedge.angleOffset - repeatStart;
        float scale = 1.0f;
        for (const WheelState::BounceBackAtTime& bounce : s.bounceBacks) {
            if (std::fabs(MathUtils::DeltaRepeat(angle, bounce.wheelAngle, 360.0f)) >= 3.25f) continue;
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
}

void Wheel::UpdateHealthDisplay(const PlayState* playState) {
    WheelVisuals* visuals = wheelVisuals.Get();
    engine::Animator* damage = visuals ? visuals->damageAnimator.Get() : nullptr;
    if (!damage) return;
    if (wheelHealthLayerIndex < 0) wheelHealthLayerIndex = damage->GetLayerIndex(Hashes::HEALTH);
    if (wheelHealthLayerIndex < 0) return;
    float weight = 0.0f;
    const int maxHealth = playState ? playState->MaxHealth() : 0;
    if (playState && maxHealth <= 0) {
        if (!m_loggedMaxHealth)
            engine::Log::Error("Wheel: the maximum health is " + std::to_string(maxHealth) +
                               "; no low-health display is shown");
        m_loggedMaxHealth = true;
    } else if (playState) {
        m_loggedMaxHealth = false;
        const float ratio = static_cast<float>(playState->health()) / static_cast<float>(maxHealth);
        weight = ratio <= lowHealthPercentage ? 1.0f : 0.0f;
    }
    damage->SetLayerWeight(wheelHealthLayerIndex, weight);
}

} // namespace vurn
