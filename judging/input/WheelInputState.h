#pragma once
// What one input method reports for one frame, and the kinds of input methods.
#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace vurn {

// The kinds of the wheel's input methods; stored in recorded input frames.
enum class WheelInputType : std::int32_t {
    Touch = 0,
    Mouse = 1,
    Controller = 2,
    AI = 3,
    MIDI = 4,
    RecordedInput = 5,
};

// What one input method reports for one frame; fields it does not set stay
// zero. Angles are degrees; a positive delta raises the wheel's cursor angle.
struct WheelInputState {
    float cursorAngleDelta = 0.0f;
    // The follow speed asked for the drawn angle; 0 asks for nothing.
    float desiredVisualLerpSpeed = 0.0f;
    bool cursorIsHeld = false;
    // The delta turns the wheel this frame; otherwise it moves only the cursor.
    bool cursorIsEngaged = false;
    bool tappedWheel = false;
    bool holdingWheel = false;
    bool tappedDrum = false;
    bool holdingDrum = false;
    // 0, or the direction (+1 or -1) of a spin starting this frame.
    std::int32_t spinStartedThisFrame = 0;
    // One-frame requests to fail running spins of direction -1 and +1.
    bool shouldFailLeftSpins = false;
    bool shouldFailRightSpins = false;
    // -1..1, signed by direction: how close the detector is to a spin.
    float currentSpinFeedbackAmount = 0.0f;

    friend constexpr bool operator==(const WheelInputState&, const WheelInputState&) = default;

    static void DescribeFields(engine::FieldList<WheelInputState>& f) {
        f.Add("cursorAngleDelta", &WheelInputState::cursorAngleDelta);
        f.Add("desiredVisualLerpSpeed", &WheelInputState::desiredVisualLerpSpeed);
        f.Add("cursorIsHeld", &WheelInputState::cursorIsHeld);
        f.Add("cursorIsEngaged", &WheelInputState::cursorIsEngaged);
        f.Add("tappedWheel", &WheelInputState::tappedWheel);
        f.Add("holdingWheel", &WheelInputState::holdingWheel);
        f.Add("tappedDrum", &WheelInputState::tappedDrum);
        f.Add("holdingDrum", &WheelInputState::holdingDrum);
        f.Add("spinStartedThisFrame", &WheelInputState::spinStartedThisFrame);
        f.Add("shouldFailLeftSpins", &WheelInputState::shouldFailLeftSpins);
        f.Add("shouldFailRightSpins", &WheelInputState::shouldFailRightSpins);
        f.Add("currentSpinFeedbackAmount", &WheelInputState::currentSpinFeedbackAmount);
    }
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::WheelInputType> {
    static constexpr EnumEntry<vurn::WheelInputType> table[] = {
        {vurn::WheelInputType::Touch, "Touch"},       {vurn::WheelInputType::Mouse, "Mouse"},
        {vurn::WheelInputType::Controller, "Controller"}, {vurn::WheelInputType::AI, "AI"},
        {vurn::WheelInputType::MIDI, "MIDI"},         {vurn::WheelInputType::RecordedInput, "RecordedInput"}};
};
