// InputMapping: the walk over every registered service's controllers, disabling,
// virtual presses and the last-controller bookkeeping.
#include "input/InputMapping.h"

#include <cmath>
#include <deque>
#include <exception>

#include "core/collections/ListPool.h"
#include "core/platform/TouchUtils.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "input/InputMappingSeams.h"
#include "input/InputService.h"
#include "input/WacomMultiTouch.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceSeams.h"

namespace vurn {

using C = input_commands::VurnCommands;

bool InputMapping::IsInputFieldActive = false;
int InputMapping::disableCounter = 0;
bool InputMapping::disableWacom = false;
// One below frame 0, so input is already enabled on the very first frame (0 > -1).
int InputMapping::disableInputUntilFrame = -1;
IGameController* InputMapping::s_lastControllerInput = nullptr;
IGameController* InputMapping::s_previousLastControllerInput = nullptr;
// Far in the past, so a run that has had no input reads as idle: at time 0 the time since the last
// input is 100 seconds.
float InputMapping::s_lastMadeInputAtUnscaledTime = -100.0f;

// Built from number ranges, so a renumbered command would silently enter or leave the list. It is
// filled during static initialisation, so initialisers of statics in other sources must not rely
// on it.
const std::vector<C> InputMapping::debugAndNotForReleaseCommands = [] {
    std::vector<C> commands;
    for (int c = 0; c <= 19; ++c) commands.push_back(static_cast<C>(c));
    commands.push_back(C::AddDrumBeat_White);
    for (int c = 20; c <= 24; ++c) commands.push_back(static_cast<C>(c));
    commands.push_back(C::AddCheckpoint);
    commands.push_back(C::ToggleInvincibility);
    commands.push_back(C::DebugPause);
    for (int c = 39; c <= 48; ++c) commands.push_back(static_cast<C>(c));
    commands.push_back(C::OpenPlayerServiceInputDebug);
    return commands;
}();

namespace {

// Kept in one struct so that Reset can renew all of it with a single assignment. The service and
// controller pointers are not owned.
struct FacadeState {
    std::vector<IInputService*> emptyList;
    std::vector<IInputService*> providers;
    bool fetched = false;
    const PlayerServiceManager* fetchedFrom = nullptr;
    std::uint64_t fetchedVersion = 0;
    std::map<C, IGameController*> lastControllerForCommand;
    std::deque<InputMapping::VirtualPress> virtualPresses;
};

// A function-local static is built on first use, so it does not depend on the order in which
// sources are initialised.
FacadeState& State() {
    static FacadeState state;
    return state;
}

// The player services hand out controllers only while command input is enabled.
class InputMappingSwitch final : public IInputMappingSwitch {
public:
    // Covers the frame limit and the counter only; a visible debug panel stops the queries through
    // IsInputDisabled but does not turn this switch off.
    bool InputMappingIsEnabled() override { return InputMapping::IsEnabled(); }
};

} // namespace

void InputMapping::InstallServices() {
    // A new boot: frame numbers, services and controllers of an earlier one in this process are gone.
    Reset();
    // Made once per process, so a repeated boot installs the same object again.
    static const auto inputSwitch = std::make_shared<InputMappingSwitch>();
    engine::ProcessInstance<IInputMappingSwitch>::Install(inputSwitch);
}

// No active DisableInputScope may live across this call: its Dispose would take the counter from 0
// to -1, and the next scope would only bring it back to 0, which still counts as enabled.
void InputMapping::Reset() {
    IsInputFieldActive = false;
    disableCounter = 0;
    disableWacom = false;
    disableInputUntilFrame = -1;
    s_lastControllerInput = s_previousLastControllerInput = nullptr;
    s_lastMadeInputAtUnscaledTime = -100.0f;
    State() = FacadeState();
}

InputMapping::DisableInputScope::DisableInputScope(bool disableInput) : disable(disableInput) {
    if (disable) AddDisableCounter();
}

// Can be called early by hand; the disposed flag keeps the destructor from subtracting a second
// time.
void InputMapping::DisableInputScope::Dispose() {
    if (disposed) return;
    disposed = true;
    if (disable) SubtractDisableCounter();
}

bool InputMapping::IsEnabled() {
    // Both conditions must hold. With two scopes alive the counter is 2, and ending one leaves 1,
    // so input stays off until the last one ends.
    return engine::Time::frameCount() > disableInputUntilFrame && disableCounter < 1;
}

void InputMapping::DisableInputThisFrame(int frameCount) {
    // On frame 100 with frameCount 2 the limit becomes 102 and input returns on frame 103. The
    // outer max keeps a later limit that was set before.
    disableInputUntilFrame = std::max(disableInputUntilFrame, engine::Time::frameCount() + std::max(frameCount, 0));
}

// Null means there is no manager, and IsInputDisabled counts that as disabled; an empty list means
// input is off. The pointer leads to kept storage whose contents a later call may replace.
const std::vector<IInputService*>* InputMapping::inputProviders() {
    FacadeState& state = State();
    if (!IsEnabled()) return &state.emptyList;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) return nullptr;
    // Refetched only when the registry changed, so a warm query allocates nothing.
    if (!state.fetched || state.fetchedFrom != manager || state.fetchedVersion != manager->ProviderCachesVersion()) {
        state.providers = manager->GetProviders<IInputService>();
        state.fetchedFrom = manager;
        // Read after the fetch, so a version change made during the fetch does not force another
        // one on the next query.
        state.fetchedVersion = manager->ProviderCachesVersion();
        state.fetched = true;
    }
    return &state.providers;
}

bool InputMapping::IsInputDisabled() {
    if (!IsEnabled()) return true;
    // Checked here and not in IsEnabled, so an open panel silences the queries while SetActionSet
    // still reaches the controllers.
    if (engine::ProcessInstance<IInputDebugPanel>::GetOrBase().IsPanelVisible()) return true;
    return inputProviders() == nullptr;
}

// Calls visit for each non-null controller, service by service. Both loops go by index and read
// the size again each round, because a visit may run another query that refreshes the provider
// list.
template <class F>
void InputMapping::ForEachController(F&& visit) {
    const std::vector<IInputService*>* providers = inputProviders();
    if (!providers) return;
    // Every command query walks the controllers, several times a frame: the outermost
    // walk uses one kept list (main thread only), a nested one borrows from the pool.
    static std::vector<IGameController*> outermost;
    static bool walking = false;
    for (std::size_t i = 0; i < providers->size(); ++i) {
        IInputService* service = (*providers)[i];
        if (!service) continue;
        // Taken before the flag is raised, so it tells whether another walk is already under way.
        const bool nested = walking;
        auto block = nested ? ListPool<IGameController*>::GetBorrowBlock() : ListPool<IGameController*>::BorrowBlock();
        std::vector<IGameController*>& controllers = nested ? *block.list : outermost;
        controllers.clear();
        service->GetAllGameControllers(controllers);
        walking = true;
        for (std::size_t c = 0; c < controllers.size(); ++c)
            if (controllers[c]) visit(*controllers[c]);
        // Puts back the earlier state instead of clearing it. If a nested walk cleared the flag,
        // the next query from the same visit would empty the list the outer walk is still reading.
        walking = nested;
    }
}

// Runs once per answering controller, so when several answer the same query the last one visited
// stays recorded.
void InputMapping::Bookkeeping(VurnCommands command, IGameController* controller) {
    SetLastInputSourceForCommand(command, controller);
    SetLastControllerInput(controller);
}

// Only the front of the queue can answer. The first query for its command stamps the frame,
// further queries in that frame also get true, and later frames get false until Update removes it.
bool InputMapping::VirtualPressRule(VurnCommands command) {
    auto& presses = State().virtualPresses;
    if (presses.empty() || presses.front().command != command) return false;
    VirtualPress& press = presses.front();
    const int frame = engine::Time::frameCount();
    if (press.pressedOnFrame < 1) press.pressedOnFrame = frame;
    return press.pressedOnFrame == frame;
}

bool InputMapping::GetKey(VurnCommands command) {
    if (IsInputDisabled()) return false;
    bool result = false;
    // The walk does not stop at the first hit, so every controller holding the command is
    // recorded.
    ForEachController([&](IGameController& controller) {
        if (!controller.GetKey(command)) return;
        result = true;
        Bookkeeping(command, &controller);
    });
    // The rule must stand on the left: it stamps the virtual press, and behind a true result it
    // would be skipped.
    return VirtualPressRule(command) || result;
}

// The type filter applies to real controllers only; a virtual press answers for any requested type
// and records no controller.
bool InputMapping::GetKeyDown(VurnCommands command, GameControllerType specificType) {
    if (IsInputDisabled()) return false;
    bool result = false;
    ForEachController([&](IGameController& controller) {
        if (specificType != GameControllerType::Null && controller.GetControllerType() != specificType) return;
        if (!controller.GetKeyDown(command)) return;
        result = true;
        Bookkeeping(command, &controller);
    });
    return VirtualPressRule(command) || result;
}

// Virtual presses are not consulted, so they never produce a release.
bool InputMapping::GetKeyUp(VurnCommands command) {
    if (IsInputDisabled()) return false;
    bool result = false;
    ForEachController([&](IGameController& controller) {
        if (!controller.GetKeyUp(command)) return;
        result = true;
        Bookkeeping(command, &controller);
    });
    return result;
}

float InputMapping::GetKeyValue(VurnCommands command) {
    if (IsInputDisabled()) return 0.0f;
    float value = 0.0f;
    ForEachController([&](IGameController& controller) {
        const float v = controller.GetKeyValue(command);
        // A single NaN would turn the whole sum into NaN, and a zero must not make an idle
        // controller the last one.
        if (v == 0.0f || std::isnan(v)) return;
        Bookkeeping(command, &controller);
        // Values add up without a clamp: 0.75 and 0.5 from two controllers give 1.25.
        value += v;
    });
    return value;
}

engine::Vector2 InputMapping::GetJoystick(VurnCommands command) {
    if (IsInputDisabled()) return {};
    engine::Vector2 sum;
    ForEachController([&](IGameController& controller) {
        const engine::Vector2 v = controller.GetJoystick(command);
        // The threshold is compared with the squared length, so the stick must pass about 0.71.
        // (0.6, 0.3) gives 0.45 and is not recorded, (0.6, 0.4) gives 0.52 and is; both still
        // count in the sum.
        if (v.sqrMagnitude() > inputNavigationSourceChangeThreshold) Bookkeeping(command, &controller);
        sum += v;
    });
    return sum;
}

engine::Vector2 InputMapping::GetMouseDelta(VurnCommands command) {
    if (IsInputDisabled()) return {};
    engine::Vector2 best;
    ForEachController([&](IGameController& controller) {
        const engine::Vector2 v = controller.GetMouseDelta(command);
        // The longest movement wins instead of a sum. Lengths 3, 5 and 4 return the 5 and leave
        // its controller recorded last; a tie keeps the earlier one, and no movement records
        // nothing.
        if (v.sqrMagnitude() <= best.sqrMagnitude()) return;
        Bookkeeping(command, &controller);
        best = v;
    });
    return best;
}

// Asks the stored controller itself, so a controller must be passed to ForgetController before it
// is destroyed.
GameControllerType InputMapping::LastControllerType() {
    return s_lastControllerInput ? s_lastControllerInput->GetControllerType() : GameControllerType::Null;
}

GameControllerType InputMapping::PreviousLastControllerType() {
    return s_previousLastControllerInput ? s_previousLastControllerInput->GetControllerType()
                                         : GameControllerType::Null;
}

IGameController* InputMapping::GetLastControllerForCommand(VurnCommands command) {
    auto& map = State().lastControllerForCommand;
    auto found = map.find(command);
    return found == map.end() ? nullptr : found->second;
}

void InputMapping::SetLastInputSourceForCommand(VurnCommands command, IGameController* controller) {
    State().lastControllerForCommand[command] = controller;
}

// Leaves the previous last controller alone; Update copies it once a frame.
void InputMapping::SetLastControllerInput(IGameController* controller) {
    s_lastMadeInputAtUnscaledTime = engine::Time::unscaledTime();
    s_lastControllerInput = controller;
}

// Compares addresses without using the object, so it can be called from a controller's destructor.
void InputMapping::ForgetController(const IGameController* controller) {
    if (!controller) return;
    if (s_lastControllerInput == controller) s_lastControllerInput = nullptr;
    if (s_previousLastControllerInput == controller) s_previousLastControllerInput = nullptr;
    std::erase_if(State().lastControllerForCommand, [&](const auto& entry) { return entry.second == controller; });
}

float InputMapping::UnscaledTimeSinceLastMadeInput() {
    return engine::Time::unscaledTime() - s_lastMadeInputAtUnscaledTime;
}

void InputMapping::AddVirtualPress(VurnCommands command) {
    State().virtualPresses.push_back(VirtualPress{command, 0, engine::Time::frameCount()});
}

// The pointer holds until Update or Reset removes the press; queuing more presses does not move
// it, since a deque keeps its elements in place when one is added at the end.
const InputMapping::VirtualPress* InputMapping::GetCurrentVirtualPress() {
    auto& presses = State().virtualPresses;
    return presses.empty() ? nullptr : &presses.front();
}

// While input is disabled the provider list is empty, so the call reaches no controller.
void InputMapping::SetActionSet(ActionSets set) {
    const std::vector<IInputService*>* providers = inputProviders();
    if (!providers) return;
    ForEachController([&](IGameController& controller) { controller.SetActionSet(set); });
}

void InputMapping::Update(bool isInGame) {
    if (!disableWacom) {
        // A failing tablet library is never touched again in this run.
        bool failed = false;
        try {
            // A failed first call skips the second, and a failed result is handled the same way as
            // an exception.
            failed = !WacomMultiTouch::SetIsEnabled(isInGame).Ok() || !WacomMultiTouch::UpdateIfNeeded().Ok();
        } catch (const std::exception&) {
            failed = true;
        } catch (...) {
            failed = true;
        }
        if (failed) {
            disableWacom = true;
            engine::Log::Warning("InputMapping: the pen tablet failed and is off for this run");
        }
    }
    // A controller whose cursor binding moved this frame becomes the last controller.
    (void)GetMouseDelta(C::CursorWheelDelta);
    auto& presses = State().virtualPresses;
    const int frame = engine::Time::frameCount();
    // A press first seen on frame 10 is removed by the update of frame 12 (10 + 1 < 12), and the
    // next in the queue can answer after that. A press no query has seen still has 0 and stays in
    // front.
    if (!presses.empty() && presses.front().pressedOnFrame > 0 && presses.front().pressedOnFrame + 1 < frame)
        presses.pop_front();
    // Comes after the cursor query, so until the next update a difference between the last and the
    // previous controller means that it changed since this point.
    s_previousLastControllerInput = s_lastControllerInput;
}

// Does not test whether input is disabled, and passes over controllers that are not an
// IGameController.
void InputMapping::TriggerVibrationForPlayer(int playerId, float intensity, float duration) {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) return;
    auto block = ListPool<IPlayerGameController*>::GetBorrowBlock();
    manager->GetAllControllersForPlayerId(*block.list, playerId);
    for (IPlayerGameController* controller : *block.list)
        if (auto* game = dynamic_cast<IGameController*>(controller))
            game->TriggerVibration(intensity, intensity, duration);
}

std::span<const engine::Touch> InputMapping::GetTouches(bool /*allowMouseTouch*/) { return engine::Input::touches(); }

engine::Touch InputMapping::GetDownTouchById(int id) { return GetDownTouchById(engine::Input::touches(), id); }

engine::Touch InputMapping::GetDownTouchById(std::span<const engine::Touch> touches, int id) {
    for (const engine::Touch& touch : touches)
        if (touch.fingerId == id && TouchUtils::IsDownTouch(touch)) return touch;
    // NonTouch is the smallest int and differs from MouseTouch (-1), so callers can recognise a
    // miss by the finger id.
    engine::Touch none;
    none.fingerId = NonTouch;
    return none;
}

bool InputMapping::IsCtrlOrCmdBeingHeld() {
    // Reads the engine's keys directly, so disabled command input does not affect the answer.
    return engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
}

} // namespace vurn
