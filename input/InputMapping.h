#pragma once
// The one device-independent entry point for command input: whether a command
// is held, went down or up this frame, its value and its vectors, over every
// controller of every registered input service, for the current action set.
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/math/Vector2.h"
#include "input/InputCommands.h"

namespace vurn {

class IGameController;
class IInputService;

class InputMapping {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    // A simulated press, seen as held and went-down during one frame.
    struct VirtualPress {
        VurnCommands command = static_cast<VurnCommands>(0);
        // 0 until a query first sees it.
        int pressedOnFrame = 0;
        int queuedOnFrame = 0;
    };

    // Keeps command input off while it lives (made with true); made with false it does nothing.
    class DisableInputScope {
    public:
        explicit DisableInputScope(bool disableInput);
        ~DisableInputScope() { Dispose(); }
        DisableInputScope(const DisableInputScope&) = delete;
        DisableInputScope& operator=(const DisableInputScope&) = delete;
        void Dispose();

    private:
        bool disable;
        bool disposed = false;
    };

    static constexpr float inputNavigationSourceChangeThreshold = 0.5f;
    static constexpr int NonTouch = -2147483647 - 1;
    static constexpr int MouseTouch = -1;

    // While set, the keyboard service hands out no controllers.
    static bool IsInputFieldActive;
    static int disableCounter;
    // The pen-tablet bridge is off for the rest of the run.
    static bool disableWacom;
    // Commands whose bindings a release build drops from the legacy mapping asset.
    static const std::vector<VurnCommands> debugAndNotForReleaseCommands;

    // Installs the player services' switch (controllers are handed out only while input is enabled).
    static void InstallServices();
    // Back to the start values of a run.
    static void Reset();

    static bool IsEnabled();
    // Disables the rest of this frame and frameCount more (negative counts as 0); never shortens.
    static void DisableInputThisFrame(int frameCount);
    static void AddDisableCounter() { ++disableCounter; }
    static void SubtractDisableCounter() { --disableCounter; }
    static bool IsInputDisabled();

    static bool GetKey(VurnCommands command);
    static bool GetKeyDown(VurnCommands command, GameControllerType specificType = GameControllerType::Null);
    static bool GetKeyUp(VurnCommands command);
    static float GetKeyValue(VurnCommands command);
    static engine::Vector2 GetJoystick(VurnCommands command);
    static engine::Vector2 GetMouseDelta(VurnCommands command);

    static IGameController* LastControllerInput() { return s_lastControllerInput; }
    static void SetLastControllerInputField(IGameController* controller) { s_lastControllerInput = controller; }
    static IGameController* PreviousLastControllerInput() { return s_previousLastControllerInput; }
    static void SetPreviousLastControllerInput(IGameController* controller) {
        s_previousLastControllerInput = controller;
    }
    static GameControllerType LastControllerType();
    static GameControllerType PreviousLastControllerType();
    static IGameController* GetLastControllerForCommand(VurnCommands command);
    static void SetLastInputSourceForCommand(VurnCommands command, IGameController* controller);
    static void SetLastControllerInput(IGameController* controller);
    // A controller going away is dropped from the last-controller bookkeeping.
    static void ForgetController(const IGameController* controller);
    static float LastMadeInputAtUnscaledTime() { return s_lastMadeInputAtUnscaledTime; }
    static void SetLastMadeInputAtUnscaledTime(float time) { s_lastMadeInputAtUnscaledTime = time; }
    static float UnscaledTimeSinceLastMadeInput();

    static void AddVirtualPress(VurnCommands command);
    static const VirtualPress* GetCurrentVirtualPress();

    static void SetActionSet(ActionSets set);
    // Once a frame, after the game states: the pen-tablet bridge, the cursor's
    // bookkeeping, virtual-press expiry, the previous last controller.
    static void Update(bool isInGame);

    static void TriggerVibrationForPlayer(int playerId, float intensity, float duration);

    static std::span<const engine::Touch> GetTouches(bool allowMouseTouch);
    static bool WacomIsEnabled() { return false; }
    // The first down touch of that finger among the current touches; else an empty touch of finger NonTouch.
    static engine::Touch GetDownTouchById(int id);
    static engine::Touch GetDownTouchById(std::span<const engine::Touch> touches, int id);
    static bool IsCtrlOrCmdBeingHeld();

    // The registered input services, as the queries walk them (empty while input is disabled, null
    // without a player service manager).
    static const std::vector<IInputService*>* inputProviders();

private:
    static void Bookkeeping(VurnCommands command, IGameController* controller);
    static bool VirtualPressRule(VurnCommands command);
    template <class F>
    static void ForEachController(F&& visit);

    static int disableInputUntilFrame;
    static IGameController* s_lastControllerInput;
    static IGameController* s_previousLastControllerInput;
    static float s_lastMadeInputAtUnscaledTime;
};

// Queues a virtual press of its command when triggered (scene objects bind it to their events).
class TriggerInput : public engine::MonoBehaviour {
public:
    void Trigger() { InputMapping::AddVirtualPress(input); }
    InputMapping::VurnCommands input = static_cast<InputMapping::VurnCommands>(0);
};

namespace detail {
inline const engine::RegisterType<TriggerInput, engine::MonoBehaviour> triggerInputRegistration{"vurn::TriggerInput"};
} // namespace detail

} // namespace vurn
