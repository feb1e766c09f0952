#pragma once
// One way of turning a wheel, polled once per frame, with the shared spin detector.
#include "core/collections/SlidingQueue.h"
#include "judging/WheelFrame.h"
#include "judging/input/WheelInputState.h"

namespace vurn {

class PlayState;
class Wheel;

// One way of turning a wheel (touch, mouse, controllers, motion, MIDI, the
// computer player, recorded playback). Owned by its wheel for the wheel's
// life; the wheel polls it once per frame with CalculateState and later asks
// it to run its spin detection over the record it made.
class WheelInputMethod {
public:
    // The spin detector most methods share: a spin is enough accumulated
    // movement in one direction; a new burst of speed reports it again.
    class SimpleSpinDetectionState {
    public:
        struct VelocityFrame {
            // Degrees per second.
            float velocity = 0.0f;
            float deltaTime = 0.0f;
        };

        int prevFrameSpinDirection = 0;
        // Oldest first, trimmed to their windows every frame; room for
        // several frames' worth of windows, so a play does not grow them.
        SlidingQueue<WheelFrame> wheelFrames{16};
        SlidingQueue<VelocityFrame> velocityFrames{16};
        float engagedTimer = 0.0f;
        float disengageTimer = 0.0f;
        int firstSpinSinceEngaged = 0;
        // 3.5 frames at 60 Hz: the window of the peak speed.
        float velocityDetectionTime = 0.058333334f;
        float averageVelocityDetectionTime = 0.075f;
        // Accumulated movement decays by angleRequired per maxTime.
        float maxTime = 0.15f;
        float angleRequired = 12.0f;
        float clampAtAngleScalar = 1.25f;
        float totalMovement = 0.0f;
        // A wheel tap while engaged restarts detection as if newly engaged.
        bool resetCursorIfTapped = false;
        bool wasEngaged = false;

        // Adds spin starts, feedback and fail requests to state. Nothing at
        // all while the game clock stands still.
        void PerformDetection(const WheelInputMethod& inputMethod, WheelInputState& state, Wheel& wheel,
                              bool failIfRengaged);

    private:
        // At rest (not engaged, nothing moved, only still frames in the
        // speed window, which spans it): a frame that moves nothing leaves
        // every result as it is, so only the timers move on. The window's
        // length and frame count when it came to rest.
        bool m_atRest = false;
        float m_restWindow = 0.0f;
        std::size_t m_restFrames = 0;
        // The newest speed frames that are still.
        std::size_t m_stillFrames = 0;
        bool RestsThisFrame(const WheelInputState& state, const Wheel& wheel) const;
        void MoveTimersOn(const WheelInputMethod& inputMethod, WheelInputState& state, Wheel& wheel,
                          bool failIfRengaged, float deltaTime);
    };

    WheelInputMethod() = default;
    virtual ~WheelInputMethod() = default;
    WheelInputMethod(const WheelInputMethod&) = delete;
    WheelInputMethod& operator=(const WheelInputMethod&) = delete;

    // This frame's record; spin detection adds to it in place.
    WheelInputState CurrentState;

    bool IsEnabled() const { return m_isEnabled; }
    // OnEnable or OnDisable run only when the value changes.
    void SetEnabled(bool enabled);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    // Reads this frame's input into CurrentState; the wheel calls only this.
    WheelInputState CalculateState(PlayState& playState, Wheel& wheel);

    // In slot order.
    // Once, when the wheel keeps the method.
    virtual void Create() {}
    virtual WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) = 0;
    virtual vurn::WheelInputType WheelInputType() const = 0;
    // True makes the wheel count its moves as use of a cursor input.
    virtual bool ShowCursorIfUsingInput() const { return false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void SnappedWheel() {}
    virtual void StartedSpinning(PlayState& /*playState*/, Wheel& /*wheel*/, int /*sectionIndex*/) {}
    virtual float BufferLengthInSeconds() const { return 0.5f; }
    virtual void PerformSpinDetection(PlayState& /*playState*/, Wheel& /*wheel*/) {}

private:
    bool m_isEnabled = false;
};

} // namespace vurn
