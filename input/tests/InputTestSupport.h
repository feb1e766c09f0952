/*
 * Lets tests drive the input code without devices: they set fields on fake controllers, a fake
 * service lists those controllers, and the player service manager makes the service known to the
 * code under test. There are two ways to wire this up. The InputTest fixture builds an empty
 * manager for each test, while ScriptedInput can join a manager that exists already. Services and
 * controllers are passed around as plain pointers to members, so they have to be deregistered
 * before their owner is destroyed.
 */
#pragma once
// A booted headless engine with an empty player service registry, command
// input back at its start values, and scripted controllers and services.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "input/InputMapping.h"
#include "input/InputService.h"
#include "input/WacomMultiTouch.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn::testing {

using Cmd = InputMapping::VurnCommands;
using Set = InputMapping::ActionSets;

// Answers every query from its fields, for the command `command` only.
class ScriptedController final : public IGameController {
public:
    explicit ScriptedController(GameControllerType type = GameControllerType::Keyboard) : type(type) {}
    std::string GetTranslationKeyOrName() override { return "Scripted"; }
    bool IsPluggedIn() override { return true; }
    bool ProvidesGlyphInfo() override { return false; }
    int GetPlayerId() override { return 0; }
    ActionSets GetActionSet() override { return actionSet; }
    void SetActionSet(ActionSets set) override { actionSet = set; }
    // Has no key handles, so code that looks up bindings finds none even for the scripted command.
    std::vector<IKey*> GetKeyHandles(ActionSets, VurnCommands) override { return {}; }
    MotionData GetMotion() override { return {}; }
    void TriggerVibration(float, float, float) override {}
    // Held, down and up are independent. Nothing derives one from another or clears them after a
    // frame, so a test that plays a full press sets each one itself.
    bool GetKey(VurnCommands c) override { return c == command && held; }
    bool GetKeyDown(VurnCommands c) override { return c == command && down; }
    bool GetKeyUp(VurnCommands c) override { return c == command && up; }
    float GetKeyValue(VurnCommands c) override { return c == command ? value : 0.0f; }
    engine::Vector2 GetJoystick(VurnCommands c) override { return c == command ? joystick : engine::Vector2(); }
    engine::Vector2 GetMouseDelta(VurnCommands c) override { return c == command ? mouseDelta : engine::Vector2(); }
    engine::Vector2 GetMouseAbsolute(VurnCommands) override { return {}; }
    GameControllerType GetControllerType() override { return type; }
    void UpdateController() override {}
    // Adds nothing to the list, so this controller cannot be used to record a new binding.
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}

    GameControllerType type;
    ActionSets actionSet = ActionSets::None;
    VurnCommands command = VurnCommands::Submit;
    bool held = false, down = false, up = false;
    float value = 0.0f;
    engine::Vector2 joystick, mouseDelta;
};

// Offers whatever controllers the test puts in its list. It does not own them, and it does nothing
// on initialisation or update.
class ScriptedService final : public IInputService {
public:
    int Priority() const override { return 0; }
    bool HasExclusiveControllerInput() override { return false; }
    bool SupportsExternalConfig() override { return false; }
    std::string InputServiceName() override { return "ScriptedService"; }
    void InitInputService() override {}
    vurn::ControllerConfigurationType ControllerConfigurationType() override {
        return vurn::ControllerConfigurationType::None;
    }
    void OpenControllerConfig() override {}
    void UpdateInput() override {}
    using IInputService::GetAllGameControllers;
    // Appends, so controllers already collected from other services stay in the list. An override
    // alone would hide the base's overloads of the same name, which is why they are brought back
    // above.
    void GetAllGameControllers(std::vector<IGameController*>& out) override {
        out.insert(out.end(), controllers.begin(), controllers.end());
    }
    // Drops the callback, so a disconnect cannot be announced through this service.
    void RegisterControllerDisconnectCallback(ControllerDisconnectDelegate) override {}
    void DeRegisterControllerDisconnectCallback(const ControllerDisconnectDelegate&) override {}

    std::vector<IGameController*> controllers;
};

// Answers commands from sets and maps; its type is the field `last`, so a test
// made it the last controller sets the last controller's type through it.
class ScriptedCommands final : public IGameController {
public:
    std::string GetTranslationKeyOrName() override { return "ScriptedCommands"; }
    bool IsPluggedIn() override { return true; }
    bool ProvidesGlyphInfo() override { return glyphs; }
    int GetPlayerId() override { return 0; }
    ActionSets GetActionSet() override { return actionSet; }
    void SetActionSet(ActionSets set) override { actionSet = set; }
    std::vector<IKey*> GetKeyHandles(ActionSets, VurnCommands) override { return {}; }
    MotionData GetMotion() override { return {}; }
    void TriggerVibration(float, float, float) override {}
    // Reads a set of its own: a command in the down set is not held as well unless the test adds
    // it to both.
    bool GetKey(VurnCommands c) override { return held.count(c) > 0; }
    bool GetKeyDown(VurnCommands c) override {
        // Counts every query for Submit, whether or not it is down, so a test can tell if the code
        // under test asked at all.
        if (c == VurnCommands::Submit) ++submitPolls;
        return down.count(c) > 0;
    }
    // Releases cannot be scripted here; a test that needs them uses the single-command controller
    // above.
    bool GetKeyUp(VurnCommands) override { return false; }
    // Checks for the entry first, because indexing a map inserts a missing key.
    float GetKeyValue(VurnCommands c) override { return values.count(c) ? values[c] : 0.0f; }
    engine::Vector2 GetJoystick(VurnCommands c) override { return sticks.count(c) ? sticks[c] : engine::Vector2(); }
    engine::Vector2 GetMouseDelta(VurnCommands) override { return {}; }
    engine::Vector2 GetMouseAbsolute(VurnCommands) override { return {}; }
    GameControllerType GetControllerType() override { return last; }
    void UpdateController() override {}
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}

    std::set<VurnCommands> down, held;
    std::map<VurnCommands, float> values;
    std::map<VurnCommands, engine::Vector2> sticks;
    GameControllerType last = GameControllerType::Controller;
    ActionSets actionSet = ActionSets::None;
    bool glyphs = false;
    int submitPolls = 0;
};

// Scripted commands reaching InputMapping through a service registered with
// the player services (made for the test when there are none), with the
// commands' controller as the last controller and a stand-in for the previous one.
class ScriptedInput {
public:
    ScriptedInput() = default;
    // Not copyable: the reference members would still point into the source object, and the
    // service manager and InputMapping hold addresses of this object's members.
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Saves the type lists even when a manager exists, so that Uninstall can restore them without
    // knowing which case applied.
    void Install() {
        savedPlatform = PlayerServiceManager::PlatformServiceTypes();
        savedCommon = PlayerServiceManager::CommonServiceTypes();
        if (!PlayerServiceManager::Instance()) {
            // Emptied so that the new manager starts without services of its own and the scripted
            // one is alone. An existing manager keeps what it has.
            PlayerServiceManager::PlatformServiceTypes().clear();
            PlayerServiceManager::CommonServiceTypes().clear();
            PlayerServiceManager::CreateInstance();
        }
        service.controllers = {&commands};
        PlayerServiceManager::Instance()->RegisterService(&service);
        // Sets both controllers directly, so type-dependent code has a last and a previous one
        // before any input is polled.
        InputMapping::SetLastControllerInputField(&commands);
        InputMapping::SetPreviousLastControllerInput(&previousController);
    }
    void Uninstall() {
        // The manager may be gone by now, for instance after the scene was torn down. If it is
        // there it stays, and only the scripted service is taken out.
        if (PlayerServiceManager* manager = PlayerServiceManager::Instance()) manager->DeregisterService(&service, false);
        PlayerServiceManager::PlatformServiceTypes() = savedPlatform;
        PlayerServiceManager::CommonServiceTypes() = savedCommon;
    }

    ScriptedCommands commands;
    ScriptedCommands previousController;
    // The last controller's type, and the previous one's.
    GameControllerType& last = commands.last;
    // Another name for the field that the previous controller reports as its type; assigning to it
    // takes effect at the next query.
    GameControllerType& previous = previousController.last;
    bool& glyphs = commands.glyphs;
    int& submitPolls = commands.submitPolls;

private:
    ScriptedService service;
    std::vector<PlayerServiceManager::ServiceType> savedPlatform, savedCommon;
};

// Base for tests that need nothing but the scripted services. None is registered at the start; a
// test calls Register when it wants them.
class InputTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        InputMapping::Reset();
        WacomMultiTouch::Reset();
        // Both lists are emptied before the manager is made, since it builds its services from
        // them.
        PlayerServiceManager::PlatformServiceTypes().clear();
        PlayerServiceManager::CommonServiceTypes().clear();
        PlayerServiceManager::CreateInstance();
    }
    void TearDown() override {
        // Walks a copy, because deregistering changes the manager's own list. Only services that
        // are really registered are removed, as a test may have registered none, one or both. This
        // comes before the scene goes down, while the manager can still be reached.
        if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
            for (IService* service : std::vector<IService*>(manager->RegisteredServices()))
                if (service == &service1 || service == &service2) manager->DeregisterService(service, false);
        SceneTest::TearDown();
        InputMapping::Reset();
        WacomMultiTouch::Reset();
    }
    // Registers the scripted services (the first, then the second when asked).
    void Register(bool both = false) {
        PlayerServiceManager::Instance()->RegisterService(&service1);
        if (both) PlayerServiceManager::Instance()->RegisterService(&service2);
    }
    static int Frame() { return engine::Time::frameCount(); }

    ScriptedService service1, service2;
    engine::testing::LogCapture log;
};

} // namespace vurn::testing
