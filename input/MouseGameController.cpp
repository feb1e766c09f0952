// MouseGameController: wheel and cursor deltas for its keys, the movement window and raw input.
#include "input/MouseGameController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "input/InputMapping.h"
#include "input/SerializableControls.h"
#include "input/UserMappingStore.h"

namespace vurn {

using C = input_commands::VurnCommands;
using Accumulator = MouseGameController::MouseMovementAccumulator;

// Feeds wheel and cursor deltas to mouse keys and decides when the mouse becomes the last used
// controller. UpdateController hands the deltas to the keys of the None set and the current action
// set, then adds the cursor movement to a time window. Enough movement within that window, or a
// press of button 0, reports this controller to InputMapping. The window's samples are one static
// list shared by all mouse controllers. Mapping changes must keep keysForActionSets in line with
// the base class's lists.
std::vector<Accumulator>& Accumulator::mouseAccumulator() {
    static std::vector<Accumulator> samples;
    return samples;
}

void Accumulator::AddMovement(float movement) {
    // Frames without movement add no sample, so a resting mouse does not grow the list.
    if (movement > 0.0f) mouseAccumulator().push_back({engine::Time::unscaledTime(), movement});
}

void Accumulator::Prune() {
    const float now = engine::Time::unscaledTime();
    auto& samples = mouseAccumulator();
    samples.erase(std::remove_if(samples.begin(), samples.end(),
                                 [&](const Accumulator& s) { return now - s.time > maxTimeToAccumulate; }),
                  samples.end());
}

float Accumulator::GetAccumulatedMovement() {
    // Pruning before the sum keeps old movement out of the total, and keeps the list short as long
    // as the total is asked for regularly.
    Prune();
    float sum = 0.0f;
    for (const Accumulator& s : mouseAccumulator()) sum += s.delta;
    return sum;
}

bool Accumulator::MovementExceedsThreshold() { return GetAccumulatedMovement() > deltaActivationTreshold; }

MouseGameController::MouseGameController() : previousMouseWheelDelta(engine::Input::mouseScrollDelta()) {
    bindableCommands = {C::CursorWheelDelta, C::CursorGrabWheel, C::TapWheelButton, C::TapDrumButton, C::Pause};
}

bool MouseGameController::IsPluggedIn() { return engine::Input::mousePresent(); }

IUserMappingStore& MouseGameController::Store() { return UserMappingStores::Mouse(); }

void MouseGameController::MarkIf(bool changed) {
    if (IsModifyingMapping && changed) WasModified = true;
}

void MouseGameController::AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) {
    BaseGameControllerWithKey::AddMapping(actionSet, command, key);
    auto* mouse = dynamic_cast<MouseKey*>(key.get());
    if (!mouse) return;
    // This second index holds plain pointers, so UpdateController can reach the keys of one action
    // set directly. Whatever removes a key from the base lists has to remove it here too, or the
    // pointer could outlive its key.
    keysForActionSets[actionSet].push_back(mouse);
    if (IsModifyingMapping) MarkIf(Store().AddMapping(*this, actionSet, command, mouse));
}

void MouseGameController::RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) {
    // The store is told after the lists let go of the key.
    const auto keep = SharedKey(key);
    // The key may lose its last other owner here; keep lets the pointer still be cast, searched
    // for and given to the store.
    BaseGameControllerWithKey::RemoveMapping(actionSet, command, key);
    const auto* mouse = dynamic_cast<const MouseKey*>(key);
    if (!mouse) return;
    if (auto list = keysForActionSets.find(actionSet); list != keysForActionSets.end()) {
        auto found = std::find(list->second.begin(), list->second.end(), mouse);
        // One entry is erased per call, so a key bound twice in the same action set stays listed
        // for its other binding.
        if (found != list->second.end()) list->second.erase(found);
    }
    if (IsModifyingMapping) MarkIf(Store().RemoveMapping(*this, actionSet, command, const_cast<MouseKey*>(mouse)));
}

void MouseGameController::ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) {
    auto* mouse = dynamic_cast<MouseKey*>(key);
    if (!mouse || !IsModifyingMapping) return;
    MarkIf(Store().ModifyMapping(*this, actionSet, command, mouse));
}

void MouseGameController::ResetMappingsToDefaults() {
    if (!Store().ResetMappingsToDefaults(*this)) return;
    // The flags are up only around the save and end lowered, even if an edit was open before. A
    // reset the store declines changes nothing here.
    IsModifyingMapping = WasModified = true;
    SaveMapping();
    IsModifyingMapping = WasModified = false;
}

void MouseGameController::SaveMapping() { Store().SaveUserMappings(); }

void MouseGameController::RemoveAllMappings() {
    BaseGameControllerWithKey::RemoveAllMappings();
    // The plain pointers must go along with the keys that the base class releases.
    keysForActionSets.clear();
}

void MouseGameController::UpdateController() {
    // The shift has to precede the new reading; the other way round both deltas would be equal and
    // no wheel change could be seen.
    previousMouseWheelDelta = currentMouseWheelDelta;
    currentMouseWheelDelta = engine::Input::mouseScrollDelta();
    const engine::Vector2 cursor(engine::Input::GetAxisRaw(MOUSE_X_AXIS), engine::Input::GetAxisRaw(MOUSE_Y_AXIS));
    auto apply = [&](ActionSets set) {
        auto list = keysForActionSets.find(set);
        if (list == keysForActionSets.end()) return;
        // Button keys are given nothing in this loop; only wheel and cursor keys take their deltas
        // from here.
        for (MouseKey* key : list->second) {
            if (key->mouseKeyType == MouseKeyType::MouseWheel) {
                key->previousMouseWheelDelta = previousMouseWheelDelta;
                key->currentMouseWheelDelta = currentMouseWheelDelta;
            } else if (key->mouseKeyType == MouseKeyType::CursorPosition) {
                key->mouseCursorDelta = cursor;
            }
        }
    };
    apply(ActionSets::None);
    // Keys of the None set work in every action set. The test avoids a second pass over them when
    // None is itself current. Keys of other sets keep the deltas they last received.
    if (currentActionSet != ActionSets::None) apply(currentActionSet);
    // The window adds up squared lengths: a frame's movement of (3, 4) counts as 25, not 5, so the
    // activation threshold is on that squared scale.
    MouseMovementAccumulator::AddMovement(cursor.sqrMagnitude());
    if (MouseMovementAccumulator::MovementExceedsThreshold() || engine::Input::GetMouseButtonDown(0))
        InputMapping::SetLastControllerInput(this);
}

void MouseGameController::GetAllInputThatWasUsed(
    std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) {
    auto add = [&](MouseKeyType type, MouseWheelAxis axis, int button) {
        auto control = std::make_unique<MouseSerializableControl>();
        control->mouseKeyType = type;
        control->mouseWheelAxis = axis;
        control->buttonId = button;
        unmappedInput.push_back(std::move(control));
    };
    // A wheel axis is reported when its delta differs from the previous frame's, so 0 to 1 counts,
    // and a delta that stays at 1 does not.
    if (previousMouseWheelDelta.x != currentMouseWheelDelta.x) add(MouseKeyType::MouseWheel, MouseWheelAxis::X, 0);
    if (previousMouseWheelDelta.y != currentMouseWheelDelta.y) add(MouseKeyType::MouseWheel, MouseWheelAxis::Y, 0);
    const engine::Vector2 smoothed(engine::Input::GetAxis(MOUSE_X_AXIS), engine::Input::GetAxis(MOUSE_Y_AXIS));
    if (smoothed.magnitude() > 0.0f) add(MouseKeyType::CursorPosition, MouseWheelAxis::X, 0);
    // Buttons count for as long as they are held, not just on the frame of the press, and several
    // held at once give one control each.
    for (int button = 0; button < MAX_MOUSE_BUTTONS; ++button)
        if (engine::Input::GetMouseButton(button)) add(MouseKeyType::Button, MouseWheelAxis::X, button);
}

} // namespace vurn
