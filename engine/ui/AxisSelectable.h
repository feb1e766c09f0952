#pragma once
// The base of controls that hold a value along one axis (sliders and
// scrollbars): their direction, and arrows along that axis stepping the
// value instead of moving the selection.
#include "engine/ui/Selectable.h"

namespace engine {

class AxisSelectable : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction() const { return m_direction; }

    // Arrows along its axis step the value by StepSize(), unless an explicit
    // neighbour lies that way.
    void OnMove(AxisEventData& eventData) override;
    // With automatic navigation, arrows along its axis stay with the control.
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

protected:
    // 0 horizontal, 1 vertical.
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    // The value grows leftwards or downwards.
    bool reverse() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    virtual float StepSize() const = 0;
    // Moves the value by delta, telling listeners.
    virtual void StepValue(float delta) = 0;

    Direction m_direction = Direction::LeftToRight;
};

} // namespace engine
