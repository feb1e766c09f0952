// AxisSelectable: arrows along the control's axis step its value.
#include "engine/ui/AxisSelectable.h"

#include "engine/ui/EventData.h"

namespace engine {

// Turns arrow moves into value changes for a control with one axis. OnMove asks the FindSelectable
// overrides for a neighbour: none along the axis means the value steps, otherwise the base class
// handles the move. Under automatic navigation the overrides report none along the axis, so there
// the arrows step; in other modes the base lookup decides. An inactive or non-interactable control
// leaves the move to the base.
void AxisSelectable::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == 0;
    // Towards the maximum unless the direction runs the other way.
    auto step = [this](bool increase) { StepValue(increase != reverse() ? StepSize() : -StepSize()); };
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            // With RightToLeft, step(false) compares false with a true reverse(), so Left adds
            // StepSize() and the value grows leftwards.
            if (horizontal && !FindSelectableOnLeft()) step(false);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Right:
            if (horizontal && !FindSelectableOnRight()) step(true);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Up:
            if (!horizontal && !FindSelectableOnUp()) step(true);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Down:
            if (!horizontal && !FindSelectableOnDown()) step(false);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::None: break;
    }
}

Selectable* AxisSelectable::FindSelectableOnLeft() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* AxisSelectable::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}

// Only a vertical control withholds the neighbour; on a horizontal one, Up still goes through the
// base lookup.
Selectable* AxisSelectable::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* AxisSelectable::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

} // namespace engine
