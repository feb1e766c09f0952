#pragma once
// Turning the wheel and tapping the drums by touch.
#include <span>

#include "core/collections/UnorderedArray.h"
#include "engine/application/Application.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "judging/input/WheelInputMethod.h"

namespace vurn {

// Turning the wheel by touch. Each finger is classified once, from where it
// landed: on the wheel's band it grabs the wheel and turns it by its whole
// record history until lifted, wherever it goes; above the band it taps the
// drums; below it, or on an interface element, it does nothing. On portrait
// phones the angle follows the finger round the wheel's centre (one-to-one);
// elsewhere a horizontal drag turns the wheel by a distance scaled to the screen.
class TouchWheelInput : public WheelInputMethod {
public:
    // One tracked finger.
    struct ActiveWheelTouch {
        int activePointerId = 0;
        bool hasInitialised = false;
        bool isDragging = false;
        int lastReceivedOnFrame = 0;
        // Seconds of the input clock; movement of older records has been counted.
        double updatedHistoryUntilTime = 0.0;
    };

    // Walks a slice of the engine's touch array without allocating.
    template <class T>
    class ReadOnlyArrayEnumerator {
    public:
        explicit ReadOnlyArrayEnumerator(std::span<const T> array)
            : m_Array(array), m_IndexStart(-1), m_IndexEnd(static_cast<int>(array.size())), m_Index(-1) {}
        ReadOnlyArrayEnumerator(std::span<const T> array, int index, int length)
            : m_Array(array), m_IndexStart(index - 1), m_IndexEnd(index + length), m_Index(index - 1) {}

        bool MoveNext() {
            if (m_Index < m_IndexEnd) ++m_Index;
            return m_Index != m_IndexEnd;
        }
        void Reset() { m_Index = m_IndexStart; }
        const T& Current() const { return m_Array[static_cast<std::size_t>(m_Index)]; }
        ReadOnlyArrayEnumerator GetEnumerator() const { return *this; }
        void Dispose() {}

    private:
        std::span<const T> m_Array;
        int m_IndexStart;
        int m_IndexEnd;
        int m_Index;
    };

    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Touch; }
    // Turns on the mouse's simulated finger (fingers and their history are always tracked).
    void Create() override;
    WheelInputState CalculateWheelInputState(PlayState& playState, Wheel& wheel) override;
    void PerformSpinDetection(PlayState& /*playState*/, Wheel& wheel) override {
        simpleSpinDetector.PerformDetection(*this, CurrentState, wheel, true);
    }

    static bool HasTouches();
    static ReadOnlyArrayEnumerator<engine::Touch> GetTouches();
    // Portrait phones only: never on tablets nor off mobile platforms.
    static bool UseOneToOneInput() { return UseOneToOneInput(engine::Application::platform()); }
    static bool UseOneToOneInput(engine::RuntimePlatform platform);

    // The tracked record of that finger; with found false, a shared default slot.
    ActiveWheelTouch& GetWheelTouch(int activePointerId, bool& found);
    // Refuses (false, zeroed record) a finger that has a record more than 0.1 s
    // after it landed: it came down while nobody was reading.
    static bool GetNewTouch(const engine::Touch& touch, ActiveWheelTouch& newWheelTouch);
    // Interface under the point, or command input off.
    static bool IsTouchPositionCovered(engine::Vector2 touchPosition);
    // Degrees the wheel turns between two screen positions; a stroke to the
    // right across the top of the wheel is negative.
    float GetDelta(const Wheel& wheel, engine::Vector2 currPos, engine::Vector2 prevPos, bool useOneToOneInput) const;
    // The turn of the finger's records not counted yet; each step counts once.
    float UpdateTouchDelta(ActiveWheelTouch& activeWheelTouch, const engine::Touch& touch, const Wheel& wheel,
                           bool useOneToOneInput) const;
    static engine::Vector2 GetStartPosition(const ActiveWheelTouch& /*activeWheelTouch*/, const engine::Touch& touch) {
        return touch.startPosition;
    }
    static int GetTouchId(const engine::Touch& touch) { return touch.fingerId; }

    UnorderedArray<ActiveWheelTouch> activeWheelTouches{32};
    SimpleSpinDetectionState simpleSpinDetector;
    // Whose rules the reading follows: the running platform unless a test sets another.
    engine::RuntimePlatform platform = engine::Application::platform();

private:
    void Classify(ActiveWheelTouch& wheelTouch, const engine::Touch& touch, const Wheel& wheel,
                  bool useOneToOneInput, WheelInputState& state) const;
};

} // namespace vurn
