// Wheel: spin detection, shakes and aim help towards the next note.
#include <algorithm>
#include <cmath>

#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"

namespace vurn {

// Compares against the cooldown last set by a detected shake, so shaking ends by the passing of
// time and no call has to switch it off.
bool Wheel::WheelState::IsShaking() const { return Time::time() - lastShookAtTime <= shakeCooldown; }

// Falls from 1 at the shake to 1 - 1/power at the end of the cooldown, and stays there afterwards.
// With a power of 2 it is 0.75 halfway and 0.5 at the end, so a value above 0 does not mean the
// wheel is still shaking.
float Wheel::WheelState::ShakeIntensity() const {
    if (shakeCooldown <= 0.0f || lastShakePower <= 0.0f) return 0.0f;
    return 1.0f - MathUtils::Clamp01((Time::time() - lastShookAtTime) / shakeCooldown) / lastShakePower;
}

// Returns the index of the running spin section, or -1. The direction is cleared first, so every
// early exit leaves it 0, while spinAcceleration is written only on success and otherwise keeps
// the caller's value.
int Wheel::CheckIsInSpin(const Track* track, PlayState* playState, bool canSpin, float& spinAcceleration) {
    WheelState& s = wheelState;
    s.spinnerDirection = 0;
    if (!canSpin || !playState || playState->lastSpinSectionEntered < 0) return -1;
    const float audioTime = track ? track->currentAudioTrackTime : 0.0f;
    // Past the entered section's end no spin runs, whatever its state: most
    // frames after a spin end here without gathering the spin's records.
    const PlayableTrackData* chart = playState->trackData();
    const PlayableNoteData* notes = chart ? chart->SharedNoteData().get() : nullptr;
    if (!notes) return -1;
    const std::vector<SpinnerSection>& sections = notes->spinnerSections();
    const auto entered = static_cast<std::size_t>(playState->lastSpinSectionEntered);
    if (entered >= sections.size() || audioTime > sections[entered].endsAtTime) return -1;
    const auto spin = PlayStateHelpers::GetRenderableSpinSectionAndState(playState, playState->lastSpinSectionEntered);
    if (!spin) return -1;

    float t = spin->spinSectionState.firstPassedAtTime;
    // A section passed early counts from the gameplay time until its own start. With a first pass
    // at 9.8 and a start of 10, a gameplay time of 9.9 gives 9.9 and 10.2 gives 10; a first pass
    // at 10.3 stays 10.3.
    if (t > 0.0f) t = std::max(t, std::min(playState->currentGameplayTime(), spin->spinSection.startsAtTime));
    if (!(t > 0.0f && audioTime <= spin->spinSection.endsAtTime && playState->currentTrackTime >= t)) return -1;
    const SpinSectionState::State state = spin->spinSectionState.state;
    if (spin->spinSectionState.hasTappedEndNote ||
        (state != SpinSectionState::State::IsSpinning && state != SpinSectionState::State::Passed))
        return -1;

    s.spinnerDirection = spin->note.SpinDirection();
    const GameplayVariables* variables = GameplayVariables::Instance();
    const GameplayVariables::Spins spins = variables ? variables->spins : GameplayVariables::Spins::defaultSettings();
    spinAcceleration = spins.spinAcceleration * static_cast<float>(s.spinnerDirection);
    // Not cleared again here, so the request outlasts the spin that made it.
    if (spin->spinSection.endsWithNoNote && spins.stopInstantly) s.snapWheelWhenNoLongerAccelerating = true;
    return playState->lastSpinSectionEntered;
}

void Wheel::StartedSpinning(PlayState& playState, int spinSectionIndex, int direction) {
    wheelState.lastGotSpinAtTime = Time::time();
    // The index only moves forward; CheckIsInSpin looks at this one section alone.
    playState.lastSpinSectionEntered = std::max(playState.lastSpinSectionEntered, spinSectionIndex);
    for (WheelInputMethod* method : wheelInputMethods) {
        if (!method->IsEnabled()) continue;
        // If several enabled methods started this direction in the frame, the last in the list is
        // credited; if none did, the earlier one stays. Every enabled method is told of the spin
        // either way.
        if (method->CurrentState.spinStartedThisFrame == direction) wheelState.lastGotSpinBecauseOfInputMethod = method;
        method->StartedSpinning(playState, *this, spinSectionIndex);
    }
}

float Wheel::FindMaxShakingSpeed(const PlayableTrackData* trackData, const PlayState* playState) const {
    return FindMaxShakingSpeed(trackData, playState, nullptr);
}

void Wheel::DetectWheelShake(const PlayableTrackData* trackData, const PlayState* playState) {
    DetectWheelShake(trackData, playState, nullptr);
}

void Wheel::DetectWheelShake(const PlayableTrackData* trackData, const PlayState* playState,
                             const KnownLastNote* known) {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    WheelState& s = wheelState;
    // Pushed before the rules run, as their walk takes its starting direction from the newest
    // frame.
    wheelFrameBuffer.PushBack({s.angleChange(), dt});
    // Counts the run of newest frames with exactly equal times, which lets TrimShakeHistory use
    // stored sums. A different time makes those sums useless.
    if (dt == m_shakeStep) {
        ++m_shakeSameSteps;
    } else {
        m_shakeStep = dt;
        m_shakeSameSteps = 1;
        m_shakeStepSums.clear();
    }

    const float maxSpeed = FindMaxShakingSpeed(trackData, playState, known);
    const float gameTime = Time::time();
    const float swingAngle = shakeWheelRotationAngle;
    float cooldown = 0.0f;
    float keep = 1.0f;
    for (const ShakeWheelSettings& rule : shakeWheelSettingsList) {
        // The faster the coming notes ask the wheel to turn, the shorter the time allowed per
        // swing: a swing angle of 20 at speed 400 allows at most 0.05 s. The speed is at least
        // 0.1, so the division holds.
        const float window = std::min(rule.intervalBetweenRotationSpeedChange, swingAngle / maxSpeed);
        const auto need = static_cast<std::int32_t>(rule.enabledInState);
        // All the rule's state bits must be set; a rule with none applies in any state.
        if ((static_cast<std::int32_t>(s.shakeWheelState) & need) != need) continue;
        keep = std::max(keep, 2.0f * static_cast<float>(rule.intervalsNeeded) * window);

        // Walk back from the newest frame, counting reversals after enough movement.
        float direction = wheelFrameBuffer.Back().angleChange;
        float elapsed = 0.0f;
        float sinceSwing = 0.0f;
        float distance = 0.0f;
        int swings = 0;
        bool firstSet = false;
        float firstAge = 0.0f;
        float firstPower = -1.0f;
        // Starts one before the newest frame, which gives only its direction; its time and
        // movement are not counted.
        for (int i = static_cast<int>(wheelFrameBuffer.Count()) - 2; i >= 0; --i) {
            const WheelFrame& frame = wheelFrameBuffer[static_cast<std::size_t>(i)];
            // Stops at the last ClearShakeDetection, which leaves old frames in the buffer.
            if (gameTime - elapsed <= s.ignoreShakesBeforeTime) break;
            sinceSwing += frame.deltaTime;
            distance += std::fabs(frame.angleChange);
            // Opposite signs differ by 2. A reversal before enough movement leaves direction and
            // distance as they are, so small jitter adds to the distance without counting as a
            // swing.
            if (distance >= swingAngle &&
                std::fabs(MathUtils::Sign(frame.angleChange) - MathUtils::Sign(direction)) > 1.5f) {
                if (!firstSet) {
                    firstSet = true;
                    // Only the newest swing dates the shake and gives its power, which is at least
                    // 1 because the distance has reached the swing angle.
                    firstAge = sinceSwing - frame.deltaTime;
                    firstPower = distance / swingAngle;
                }
                distance = 0.0f;
                sinceSwing = 0.0f;
                ++swings;
                direction = frame.angleChange;
            }
            // Tested after the swing, so a reversal on the very frame that passes the window still
            // counts.
            if (sinceSwing > window) break;
            elapsed += frame.deltaTime;
        }
        if (swings >= rule.intervalsNeeded) {
            s.lastShakePower = firstPower;
            s.lastShookAtTime = gameTime - firstAge;
            cooldown = std::max(cooldown, window);
        }
    }
    // Without a match the old cooldown stays, letting an earlier shake run out.
    if (cooldown > 0.0f) s.shakeCooldown = cooldown;
    TrimShakeHistory(keep);
}

// Keeps only the frames the longest rule can still look at: the newest whose
// times, summed newest first, pass `keep` (the oldest frame is never summed).
void Wheel::TrimShakeHistory(float keep) {
    const std::size_t count = wheelFrameBuffer.Count();
    if (count < 2) return;
    // The oldest frame may have another time, since it is never summed.
    if (m_shakeSameSteps + 1 >= count && count <= 1024) {
        if (m_shakeStepSums.empty()) {
            m_shakeStepSums.reserve(256);
            m_shakeStepSums.push_back(0.0f);
        }
        while (m_shakeStepSums.size() < count) m_shakeStepSums.push_back(m_shakeStepSums.back() + m_shakeStep);
        const auto first = m_shakeStepSums.begin() + 1;
        // Entry k is the time of the k newest frames. With steps of 0.25 and a keep of 1, entry 5
        // (1.25) is the first past it, so five frames stay. Adding step by step rounds just as the
        // loop below does.
        const auto past = std::upper_bound(first, m_shakeStepSums.begin() + static_cast<std::ptrdiff_t>(count), keep);
        const auto kept = static_cast<std::size_t>(past - m_shakeStepSums.begin());
        if (kept < count) wheelFrameBuffer.PopFront(count - kept);
        return;
    }
    float sum = 0.0f;
    for (int k = static_cast<int>(count) - 1; k >= 1; --k) {
        sum += wheelFrameBuffer[static_cast<std::size_t>(k)].deltaTime;
        if (sum > keep) {
            wheelFrameBuffer.PopFront(static_cast<std::size_t>(k));
            break;
        }
    }
}

void Wheel::ClearShakeDetection() {
    WheelState& s = wheelState;
    s.lastShookAtTime = 0.0f;
    s.lastShakePower = 0.0f;
    s.shakeCooldown = 0.0f;
    s.ignoreShakesBeforeTime = Time::time();
}

void Wheel::HelpAimingAtNote(const PlayableTrackData* trackData, PlayState* playState) {
    if (!trackData || !playState) return;
    const float dt = Time::deltaTime();
    if (playState->disableWheelUntilTime > 0.0f && playState->currentGameplayTime() < playState->disableWheelUntilTime) {
        // Fades in within 1/12 s, against 0.2 s for fading out below. Returning here leaves a
        // pending aim request waiting until the wheel is enabled again.
        disableWedgesAmount = std::min(disableWedgesAmount + 12.0f * dt, 1.0f);
        return;
    }
    if (playState->helpAimingAtNoteIndex >= 0) {
        SnapWheelToWheelAngle(GetDesiredWheelAngleForNote(trackData, playState, playState->helpAimingAtNoteIndex));
        // Each request snaps the wheel once; a negative index means none is pending.
        playState->helpAimingAtNoteIndex = -1;
    }
    disableWedgesAmount = std::max(disableWedgesAmount - 5.0f * dt, 0.0f);
}

} // namespace vurn
