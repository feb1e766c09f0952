// QZInput: command queries through input mapping.
#include "ui/input/QZInput.h"

#include <cmath>

#include "input/InputMapping.h"

namespace vurn {

namespace {

// Answers command queries by asking input mapping, either for one command or for a list merged
// into one result. Lists are built on the single-command forms: axis values keep the strongest,
// sticks are summed, and the non-zero test combines both with a small tolerance.
bool NearZero(float value) { return std::fabs(value) <= 0.001f; }

} // namespace

bool QZInput::GetButtonDown(std::string_view buttonName) const {
    if (buttonName == "Submit") return GetButtonDown(InputMapping::VurnCommands::Submit);
    if (buttonName == "Cancel") return GetButtonDown(InputMapping::VurnCommands::Cancel);
    return false;
}

bool QZInput::GetButtonDown(InputMapping::VurnCommands command) const {
    return InputMapping::GetKeyDown(command);
}

float QZInput::GetAxisRaw(InputMapping::VurnCommands command) const { return InputMapping::GetKeyValue(command); }

// The sign survives because only magnitudes are compared: 0.3, -0.8, 0.8 gives -0.8, since the
// strict test lets the later 0.8 lose the tie.
float QZInput::GetAxisRaw(std::span<const InputMapping::VurnCommands> commands) const {
    float kept = 0.0f;
    for (InputMapping::VurnCommands command : commands) {
        const float value = GetAxisRaw(command);
        if (std::fabs(value) > std::fabs(kept)) kept = value;
    }
    return kept;
}

engine::Vector2 QZInput::GetJoystick(InputMapping::VurnCommands command) const { return InputMapping::GetJoystick(command); }

engine::Vector2 QZInput::GetJoystick(std::span<const InputMapping::VurnCommands> commands) const {
    engine::Vector2 sum;
    for (InputMapping::VurnCommands command : commands) sum += GetJoystick(command);
    return sum;
}

// The stick is tested by squared length, so it must exceed about 0.032: a length of 0.03 squares
// to 0.0009 and still counts as zero.
bool QZInput::InputIsNonZero(std::span<const InputMapping::VurnCommands> commands) const {
    // A wheel reports a value and no stick, a stick the reverse: either counts.
    return !NearZero(GetAxisRaw(commands)) || !NearZero(GetJoystick(commands).sqrMagnitude());
}

} // namespace vurn
