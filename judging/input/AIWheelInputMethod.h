#pragma once
// The computer player: steers, holds, scratches, spins and taps while the wheel is computer-run.
#include <cmath>
#include <memory>

#include "chart/Fwd.h"
#include "core/math/PowMemo.h"
#include "judging/input/WheelInputMethod.h"

namespace vurn {

namespace ai_detail {
inline constexpr auto LogOfFirst = [](float x, float) { return std::log(x); };
} // namespace ai_detail

// The computer player (autoplay), which turns the wheel while the wheel is
// computer-controlled: it looks ahead to the next coloured note and steers
// its cursor towards the wedge of that colour with a damped, accelerated
// motion, holds through holds, scratches in scratch sections, spins through
// the first half of spins and taps tap and drum notes. Track time is the
// conductor's audio time (Track::Instance), else the play
// state's own.
class AIWheelInputMethod : public WheelInputMethod {
public:
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::AI; }
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    void SnappedWheel() override { cursorRotationSpeed = 0.0f; }

    // Degrees per second of the computer's cursor.
    float cursorRotationSpeed = 0.0f;
    // Whole colour cycles added to the target, so that a target passed by
    // full cycles is not reached by unwinding the wheel.
    float currentWheelBase = 0.0f;

private:
    // Steps of CalculateWheelInputState, in their order, sharing the frame's working values.
    struct Frame;
    struct Target;
    void FindRecentHits(Frame& f);
    void SteerTowardsNextNote(Frame& f);
    void FollowRunningHold(Frame& f, Target& target);
    // before: the coloured note before the target, or -1.
    void SpeedUpForGap(Frame& f, const Target& target, int before);
    // The error left to turn.
    float PlaceHand(Frame& f, const Target& target);
    void Push(Frame& f, const Target& target, float diff);
    void ScratchBackAndForth(Frame& f);
    void TapAndHoldBeats(Frame& f);
    // The cursor's turn of the frame.
    float MoveCursor(Frame& f);

    // Once per method: a bad asset is not logged every frame.
    void ReportBadFriction(const char* what, float factor);
    bool m_reportedBadFriction = false;
    // The cursor's friction and the frame time rarely change.
    DampedStepMemo m_coastStep;
    DampedStepMemo m_frameStep;
    // std::log of the cursor's friction, asked with 0 for the second argument.
    FloatPairMemo<ai_detail::LogOfFirst> m_logFriction;
    // The newest tap and drum notes of a time-sorted chart up to the last
    // note passed, carried from frame to frame rather than found again by
    // walking back a second of notes; started over for another chart or when
    // time goes back. The chart is watched, not kept.
    struct RecentHits {
        const PlayableNoteData* notes = nullptr;
        std::weak_ptr<const PlayableNoteData> alive;
        float now = 0.0f;
        int last = -1;
        int tap = -1;
        int drum = -1;
    };
    RecentHits m_recent;
};

} // namespace vurn
