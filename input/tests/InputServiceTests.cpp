// The input services: which are registered, keyboard controllers per player
// id and the Control-key migration, the mouse, MIDI devices coming, going and
// switched off, turntables matched to joysticks by name, and game pads.
#include <stdexcept>

#include "engine/content/Json.h"
#include "engine/input/MidiDriver.h"
#include "engine/testing/ScriptedTouches.h"
#include "input/DJHeroInputService.h"
#include "input/GamePadInputService.h"
#include "input/InputServices.h"
#include "input/KeyboardGameController.h"
#include "input/KeyboardInputService.h"
#include "input/MidiGameController.h"
#include "input/MidiInputService.h"
#include "input/MouseGameController.h"
#include "input/MouseInputService.h"
#include "input/UserInputMapping.h"
#include "input/tests/InputTestSupport.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"

namespace vurn::testing {
namespace {

// A large-string player value in memory that counts its writes.
class StoredText final : public ILargeStringOrJson {
public:
    // The key is a constant, so it says nothing about which store the text belongs to; the
    // fixture's map holds that name instead.
    std::string Key() const override { return "stored"; }
    void ResetData() override { text.clear(); }
    void OnRemovedValue() override {}
    std::string Value() const override { return text; }
    // Counts each call, even when the text stays the same. Tests that assign the text field
    // directly bypass the counter, so it shows only what the code under test saved.
    void Value(const std::string& value) override {
        text = value;
        ++writes;
    }
    std::string text;
    int writes = 0;
};

// The MIDI endpoints and messages a test lists.
class ScriptedMidi final : public engine::IMidiInput {
public:
    // Hands over the queued messages once and empties the queue. If they stayed, the same note
    // would arrive again on every later read.
    void ReadEvents(std::vector<engine::MidiEvent>& events) override {
        events.insert(events.end(), next.begin(), next.end());
        next.clear();
    }
    // Returns the list itself, so a test can add or erase an endpoint after the driver has taken
    // this object and the next look at the ports sees it.
    const std::vector<engine::MidiPort>& Ports() const override { return ports; }
    std::vector<engine::MidiPort> ports;
    std::vector<engine::MidiEvent> next;
};

// Builds the stored form of a mapping store: one object whose array holds each asset as a string.
// The assets are serialized already, so their JSON ends up as text inside JSON, not as nested
// objects.
std::string StoredAssets(const std::vector<std::string>& assets) {
    engine::Json value = engine::Json::object();
    value["userMappingAssetsJson"] = assets;
    return engine::DumpJson(value);
}

std::shared_ptr<KeyboardSerializableControl> KeyControl(Set set, Cmd command, engine::KeyCode code) {
    auto control = std::make_shared<KeyboardSerializableControl>();
    control->actionSet = set;
    control->command = command;
    control->keyCode = code;
    return control;
}

// One asset for the given player with a single control, bound outside any action set.
std::string KeyboardAsset(int player, Cmd command, engine::KeyCode code) {
    KeyboardMappingAsset asset;
    asset.defaultPlayerId = player;
    asset.serializableControls = {KeyControl(Set::None, command, code)};
    return engine::ToJson(asset);
}

// The stores read their player values from the test's texts; each test starts the stores afresh.
class InputServiceTest : public engine::testing::SceneTest {
protected:
    // The service type lists are static and outlive the test, so they are copied before they are
    // replaced. The value sources go in before the stores are reset, so that a store made from
    // here on reads this test's texts.
    void SetUp() override {
        SceneTest::SetUp();
        InputMapping::Reset();
        savedPlatform = PlayerServiceManager::PlatformServiceTypes();
        savedCommon = PlayerServiceManager::CommonServiceTypes();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        // Starts without any common services; a test that wants the desktop ones registers them
        // itself.
        PlayerServiceManager::CommonServiceTypes().clear();
        // Makes a value the first time a key is asked for and returns the same object afterwards.
        // The lambda captures the fixture, so TearDown has to take it out of the three stores
        // again before the fixture is destroyed.
        auto source = [this](const std::string& key) -> LargeStringOrJsonPtr {
            auto& value = values[key];
            if (!value) value = std::make_shared<StoredText>();
            return value;
        };
        KeyboardUserInputMapping::SetValueSource(source);
        MouseUserInputMapping::SetValueSource(source);
        MidiUserInputMapping::SetValueSource(source);
        ResetStores();
        engine::MidiDriver::Instance().SetInput(nullptr);
        engine::MidiDriver::Instance().Enabled = true;
    }
    // Undoes SetUp. The stores are dropped before their sources are cleared, so no store built on
    // this test's values is left for the next one.
    void TearDown() override {
        engine::MidiDriver::Instance().SetInput(nullptr);
        engine::MidiDriver::Instance().Enabled = true;
        SceneTest::TearDown();
        ResetStores();
        KeyboardUserInputMapping::SetValueSource({});
        MouseUserInputMapping::SetValueSource({});
        MidiUserInputMapping::SetValueSource({});
        PlayerServiceManager::PlatformServiceTypes() = savedPlatform;
        PlayerServiceManager::CommonServiceTypes() = savedCommon;
        InputMapping::Reset();
        // Cleared by hand because the keyboard test leaves it true, and a true flag hides keyboard
        // controllers from whatever runs next.
        InputMapping::IsInputFieldActive = false;
    }
    // Tests also call this midway: after a reset, the next use of a store starts from the text as
    // it is then, not from what was loaded before.
    static void ResetStores() {
        KeyboardUserInputMapping::ResetInstance();
        MouseUserInputMapping::ResetInstance();
        MidiUserInputMapping::ResetInstance();
    }
    // Reaches the same object the value source returns, whichever of the two asks first, so a test
    // can fill in a text before a store exists.
    StoredText& Value(const std::string& key) {
        auto& value = values[key];
        if (!value) value = std::make_shared<StoredText>();
        return *value;
    }
    // Makes the player service manager first, because the settings written to are only looked up
    // after that. The assertion is fatal to this helper alone: on failure it returns and the
    // calling test goes on.
    static void SetLastBuild(int build) {
        PlayerServiceManager::CreateInstance();
        ASSERT_NE(PlayerServiceManager::Settings, nullptr);
        PlayerValueHelper::SetValue(PlayerServiceManager::Settings->LastBuildExecutedOnThisInstall, build);
    }
    // The MIDI driver reads the test's endpoints from now on.
    ScriptedMidi& UseScriptedMidi() {
        auto scripted = std::make_unique<ScriptedMidi>();
        // The raw pointer is taken before the move, since the driver owns the object afterwards.
        // The returned reference is good until the next SetInput, which TearDown calls.
        ScriptedMidi* kept = scripted.get();
        engine::MidiDriver::Instance().SetInput(std::move(scripted));
        return *kept;
    }
    template <class S>
    static std::vector<IGameController*> ControllersOf(S& service) {
        std::vector<IGameController*> list;
        service.GetAllGameControllers(list);
        return list;
    }

    // Shared pointers, because the stores are handed the same objects that the test fills and
    // inspects.
    std::map<std::string, std::shared_ptr<StoredText>> values;
    std::vector<PlayerServiceManager::ServiceType> savedPlatform, savedCommon;
    engine::testing::LogCapture log;
};

// Looks among the services the manager holds, not in the type lists, so a listed type whose
// service was not kept gives false.
bool HasService(const std::string& name) {
    for (IPlayerInputService* service : PlayerServiceManager::Instance()->GetProviders<IPlayerInputService>())
        if (service->InputServiceName() == name) return true;
    return false;
}

TEST_F(InputServiceTest, TheDesktopRegistersKeyboardMouseTurntableAndPadAndMidiOnlyWhereItsDriverIsAvailable) {
    InputServices::RegisterDesktop();
    InputServices::RegisterDesktop();  // once only
    // Each comparison adds 0 or 1, so two registrations that both went through would give 2 here.
    int midiTypes = 0;
    for (const auto& type : PlayerServiceManager::CommonServiceTypes()) midiTypes += type.fullName == "vurn::MidiInputService";
    EXPECT_EQ(midiTypes, 1);
    PlayerServiceManager::CreateInstance();
    for (const char* name : {"KeyboardInputService", "MouseInputService", "DJHeroInputService", "GamePadInputService"})
        EXPECT_TRUE(HasService(name)) << name;
    // The platform's sequencer decides here: without one, no MIDI service and nothing of it.
    EXPECT_EQ(HasService("MidiInputService"), engine::MidiDriver::Instance().Available());
    // Nothing is stored in this test, so the single controller comes from the mapping that ships
    // with the game. The at(0) throws if the service is absent, where an index would be undefined.
    EXPECT_EQ(ControllersOf(*PlayerServiceManager::Instance()->GetProviders<KeyboardInputService>().at(0)).size(), 1u);
}

TEST_F(InputServiceTest, WithAScriptedDriverTheMidiServiceIsRegisteredAndAThrowingServiceIsDropped) {
    // Fails while it is being initialised; the other methods exist only to complete the interface.
    struct Throwing final : InputServiceBase {
        std::string InputServiceName() override { return "Throwing"; }
        void InitInputService() override { throw std::runtime_error("no device"); }
        void UpdateInput() override {}
        void GetAllGameControllers(std::vector<IGameController*>&) override {}
    };
    // Has to happen before CreateInstance. The MIDI type is listed whether or not a driver is
    // available, as the test above counts, so the choice is made when the services are built.
    UseScriptedMidi();
    InputServices::RegisterDesktop();
    // Put ahead of the desktop services in the list, so that finding those afterwards shows that
    // one failure does not end the start-up for the types listed behind it.
    PlayerServiceManager::CommonServiceTypes().insert(PlayerServiceManager::CommonServiceTypes().begin(),
                                                      PlayerServiceManager::ServiceType::Of<Throwing>("Throwing"));
    PlayerServiceManager::CreateInstance();
    EXPECT_TRUE(HasService("MidiInputService"));
    EXPECT_FALSE(HasService("Throwing"));
    EXPECT_TRUE(HasService("KeyboardInputService"));
    // The exception's own text has to reach the log, and as one error only.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no device"), 1);
    // The others go on: the keyboard's controller reaches the player services.
    Step();
    EXPECT_FALSE(PlayerServiceManager::Instance()->GetAllGameControllers().empty());
}

TEST_F(InputServiceTest, StoredKeyboardMappingsComeFirstAndBuiltInsFillTheOtherPlayers) {
    // Players 0 and 1 have stored assets, while the built-ins below cover 0 and 2. Player 0 is in
    // both on purpose: its stored G has to win over the built-in Return.
    Value("KeyboardUserInputMapping").text = StoredAssets(
        {KeyboardAsset(0, Cmd::Submit, engine::KeyCode::G), KeyboardAsset(1, Cmd::Submit, engine::KeyCode::H)});
    KeyboardMappingAsset builtIn0, builtIn2;
    builtIn0.defaultPlayerId = 0;
    builtIn0.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return)};
    builtIn2.defaultPlayerId = 2;
    builtIn2.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::B)};
    // Well past the builds that get the Control-key migration (376 does, 377 does not), so the
    // stored assets load unchanged.
    SetLastBuild(1000);
    KeyboardUserInputMapping& store = KeyboardUserInputMapping::Instance();
    // The store is given plain pointers to locals of this test, so they must stay alive as long as
    // the service or the store reads them. They are set before the load and before the service
    // makes its controllers.
    store.inbuiltMappingAssets = {&builtIn0, &builtIn2};
    store.LoadUserMappings();
    KeyboardInputService service;
    service.InitInputService();
    const auto& keyboards = service.keyboardGameControllers();
    // Four assets give three controllers, because the built-in one for player 0 is left out.
    ASSERT_EQ(keyboards.size(), 3u);
    const struct {
        int player;
        engine::KeyCode key;
    } expected[] = {{0, engine::KeyCode::G}, {1, engine::KeyCode::H}, {2, engine::KeyCode::B}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(keyboards[i]->GetPlayerId(), expected[i].player) << i;
        auto handles = keyboards[i]->GetKeyHandles(Set::None, Cmd::Submit);
        ASSERT_EQ(handles.size(), 1u) << i;
        // The cast is unchecked. It holds because these handles come from a keyboard controller; a
        // handle from another kind of device must not be read this way.
        EXPECT_EQ(static_cast<KeyboardKey*>(handles[0])->keyCode, expected[i].key) << i;
    }
    EXPECT_EQ(ControllersOf(service).size(), 3u);
    InputMapping::IsInputFieldActive = true;  // a text field has the keyboard
    EXPECT_TRUE(ControllersOf(service).empty());
}

TEST_F(InputServiceTest, StoredMappingsOfOldBuildsGainBothControlKeysForContextOnce) {
    // Build 376 and a missing build (0) migrate: two Control keys are added and the store is
    // written once. With both keys stored already, nothing is written, yet the controller ends
    // with 2 + 2 = 4 Context bindings. Build 377 is past the limit and gains nothing, so 0 and 0.
    const struct {
        int lastBuild;
        bool alreadyHeld;
        int controlKeys;  // Context bindings of the controller
        int writes;
    } cases[] = {{376, false, 2, 1}, {0, false, 2, 1}, {376, true, 4, 0}, {377, false, 0, 0}};
    for (const auto& c : cases) {
        // Without a fresh store, a later case would work on the assets loaded by the one before.
        ResetStores();
        KeyboardMappingAsset stored;
        stored.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return)};
        if (c.alreadyHeld)
            for (auto code : {engine::KeyCode::LeftControl, engine::KeyCode::RightControl})
                stored.serializableControls.push_back(KeyControl(Set::None, Cmd::Context, code));
        StoredText& value = Value("KeyboardUserInputMapping");
        value.text = StoredAssets({engine::ToJson(stored)});
        // All cases share one value object, so the count has to start again at zero. Assigning the
        // text above did not raise it.
        value.writes = 0;
        // Comes before the service starts, since the migration goes by the build recorded at that
        // moment.
        SetLastBuild(c.lastBuild);
        KeyboardInputService service;
        service.InitInputService();
        ASSERT_FALSE(service.keyboardGameControllers().empty());
        KeyboardGameController& keyboard = *service.keyboardGameControllers()[0];
        EXPECT_EQ(keyboard.GetKeyHandles(Set::None, Cmd::Context).size(), static_cast<std::size_t>(c.controlKeys))
            << c.lastBuild << c.alreadyHeld;
        EXPECT_EQ(value.writes, c.writes) << c.lastBuild << c.alreadyHeld;
        // What is stored holds each Control key once.
        int stored306 = 0;
        // Counts the left key only, in the asset the store holds after the migration. In the third
        // case this stays 1 although the controller has four bindings, so stored keys are not
        // doubled.
        for (const auto& control : KeyboardUserInputMapping::Instance().userMappingAssets[0]->serializableControls)
            stored306 += control->command == Cmd::Context && control->keyCode == engine::KeyCode::LeftControl;
        EXPECT_EQ(stored306, c.controlKeys > 0 ? 1 : 0) << c.lastBuild << c.alreadyHeld;
    }
}

TEST_F(InputServiceTest, TheMouseComesFromTheStoredMappingElseTheBuiltInElseThereIsNone) {
    MouseInputService builtIn;
    builtIn.InitInputService();
    ASSERT_EQ(builtIn.mouseGameControllers().size(), 1u);  // the shipped mouse mapping
    EXPECT_FALSE(builtIn.mouseGameControllers()[0]->GetKeyHandles(Set::None, Cmd::CursorWheelDelta).empty());

    // The store still holds the built-in result from above, so it is dropped before the stored
    // text is written.
    ResetStores();
    MouseMappingAsset stored;
    auto control = std::make_shared<MouseSerializableControl>();
    control->command = Cmd::TapWheelButton;
    control->buttonId = 2;
    stored.serializableControls = {control};
    Value("MouseUserInputMapping").text = StoredAssets({engine::ToJson(stored)});
    MouseInputService fromStored;
    fromStored.InitInputService();
    ASSERT_EQ(fromStored.mouseGameControllers().size(), 1u);
    // The command from the stored control is bound exactly once.
    EXPECT_EQ(fromStored.mouseGameControllers()[0]->GetKeyHandles(Set::None, Cmd::TapWheelButton).size(), 1u);

    ResetStores();
    // Either source alone yields a mouse, as the two parts above show, so both are emptied. The
    // built-in list is cleared after the reset, on the new store, and before the service reads it.
    Value("MouseUserInputMapping").text.clear();
    MouseUserInputMapping::Instance().inbuiltMappingAssets.clear();
    MouseInputService none;
    none.InitInputService();
    EXPECT_TRUE(ControllersOf(none).empty());
}

TEST_F(InputServiceTest, MidiControllersFollowTheEndpointsAndTheSwitchWithTheStoredBindingsOfTheirName) {
    ScriptedMidi& midi = UseScriptedMidi();
    // The first number identifies the port: the note sent further down carries 20 and so belongs
    // to "Deck A".
    midi.ports = {{20, 0, "Deck A", "Deck"}, {21, 0, "Knobs", "Box"}};
    MidiMappingAsset deck;
    // The asset is matched to a device by this name, not by the port number.
    deck.midiControllerName = "Deck A";
    auto note = std::make_shared<MidiSerializableControl>();
    note->command = Cmd::MidiGrabWheel;
    note->noteNumber = 60;
    deck.serializableControls = {note};
    Value("MidiUserInputMapping").text = StoredAssets({engine::ToJson(deck)});

    MidiInputService service;
    service.InitInputService();
    EXPECT_TRUE(service.HasAvailableDevices());  // "Deck A" has a mapping
    // Controllers are brought in line with the endpoints here, so each change to the ports or the
    // switch below is followed by another update before anything is checked.
    service.UpdateInput();
    ASSERT_EQ(service.midiGameControllers().size(), 2u);
    // Looks the controller up again on every call, because the list changes when MIDI is switched
    // off or a device leaves, and a kept pointer could be stale.
    auto bindings = [&](std::size_t i) {
        return service.midiGameControllers()[i]->GetKeyHandles(Set::None, Cmd::MidiGrabWheel).size();
    };
    EXPECT_EQ(bindings(0), 1u);  // bound from the stored asset of its name
    EXPECT_EQ(bindings(1), 0u);  // a new device: nothing until the player binds it
    // The bound note grabs.
    using Kind = engine::MidiEvent::Kind;
    // Port 20 and note 60 match the device and the note number bound above.
    midi.next = {{Kind::NoteOn, 20, 0, 0, 60, 100}};
    // The engine frame lets the driver take the queued message; only then can the service's update
    // pass it to the controller. In the other order the key would not be down yet.
    Step();
    service.UpdateInput();
    EXPECT_TRUE(service.midiGameControllers()[0]->GetKeyDown(Cmd::MidiGrabWheel));

    // Switching off removes the controllers but not the devices. Switching on again must therefore
    // restore both, with the binding of "Deck A" applied anew.
    engine::MidiDriver::Instance().Enabled = false;
    service.UpdateInput();
    EXPECT_TRUE(ControllersOf(service).empty());
    EXPECT_EQ(service.midiDevices().size(), 2u);  // the devices are still known
    engine::MidiDriver::Instance().Enabled = true;
    service.UpdateInput();
    ASSERT_EQ(service.midiGameControllers().size(), 2u);
    EXPECT_EQ(bindings(0), 1u);

    // An endpoint that goes away takes its controller with it.
    midi.ports.erase(midi.ports.begin());
    // With the first port gone, "Knobs" moves from index 1 to index 0 in both lists.
    service.UpdateInput();
    ASSERT_EQ(service.midiDevices().size(), 1u);
    EXPECT_EQ(service.midiDevices()[0]->name, "Knobs");
    ASSERT_EQ(service.midiGameControllers().size(), 1u);
    EXPECT_EQ(service.midiGameControllers()[0]->midiDevice()->name, "Knobs");
    // "Knobs" is still connected, but it has no stored mapping, so it does not count as available.
    EXPECT_FALSE(service.HasAvailableDevices());
}

// Engine pads as the display reports them.
class PadScript {
public:
    void Add(std::int64_t device, const char* name) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerAdded;
        e.device = device;
        // Truncates a long name to the event's fixed buffer and always ends it with a zero.
        std::snprintf(e.text.data(), e.text.size(), "%s", name);
        display.Queue(e);
    }
    void Remove(std::int64_t device) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerRemoved;
        e.device = device;
        display.Queue(e);
    }
    void Axis(std::int64_t device, engine::ControllerAxis axis, float value) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerAxisMotion;
        e.device = device;
        e.axis = axis;
        e.axisValue = value;
        display.Queue(e);
    }
    // Press and release are separate event kinds, so a held button needs one event, not one per
    // frame.
    void Button(std::int64_t device, engine::ControllerButton button, bool down) {
        engine::DisplayEvent e;
        e.kind = down ? engine::DisplayEventKind::ControllerButtonDown : engine::DisplayEventKind::ControllerButtonUp;
        e.device = device;
        e.button = button;
        display.Queue(e);
    }
    // Delivers what was queued, then runs one engine frame.
    void Frame() {
        // The events have to be in before the frame runs, or the services would see them one frame
        // late.
        display.Frame();
        step();
    }
    // Must be set before the first Frame; calling an empty function object throws.
    std::function<void()> step;
    engine::testing::ScriptedTouches display;
};

TEST_F(InputServiceTest, OnlyATurntableWhoseJoystickNameIsAcceptableIsUpdatedAndReported) {
    PadScript pads;
    pads.step = [] { Step(); };
    pads.Add(1, "Wireless Gamepad");
    pads.Add(2, "DJ Hero Turntable");
    pads.Frame();
    DJHeroInputService service;
    service.InitInputService();
    ASSERT_EQ(service.controllerTypes().size(), 1u);  // the shipped turntable mapping
    const auto& turntables = service.controllerTypes()[0].gameControllers;
    // Ten controllers exist although only two pads are plugged in. They are slots by joystick
    // position, and the names decide which slots count.
    ASSERT_EQ(turntables.size(), 10u);
    // Controller 1 reads joystick 2: its axis and its buttons renumbered by 20.
    const auto& keys = turntables[1]->Keys();
    // Button keys have an empty axis name, so the first key with one is the stick.
    const auto axis = std::find_if(keys.begin(), keys.end(), [](const auto& k) { return !k->axis.empty(); });
    ASSERT_NE(axis, keys.end());
    EXPECT_EQ((*axis)->axis, "joystick 2 analog 0");
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const auto& k) { return static_cast<int>(k->buttonCode) == 371; }));
    // Slot 0 keeps the mapped code 351, and slot 1 has 351 + 1 * 20 = 371.
    EXPECT_TRUE(std::any_of(turntables[0]->Keys().begin(), turntables[0]->Keys().end(),
                            [](const auto& k) { return static_cast<int>(k->buttonCode) == 351; }));

    // Both pads move by the same amount. The zeros checked for slot 0 at the end therefore show
    // that it was skipped, not that no motion was sent.
    pads.Axis(1, engine::ControllerAxis::LeftX, 0.5f);
    pads.Axis(2, engine::ControllerAxis::LeftX, 0.5f);
    pads.Frame();
    service.UpdateInput();
    // Names are listed by joystick position, so the accepted name at index 1 selects the
    // controller at index 1.
    EXPECT_EQ(service.joystickNames(), (std::vector<std::string>{"Wireless Gamepad", "DJ Hero Turntable"}));
    const std::vector<IGameController*> reported = ControllersOf(service);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], turntables[1].get());
    // Reuses the iterator found before the update, which relies on the controllers keeping their
    // key lists in place.
    EXPECT_FLOAT_EQ((*axis)->rawAxisValueLastFrame, 0.5f);
    const auto& first = turntables[0]->Keys();
    for (const auto& key : first) EXPECT_FLOAT_EQ(key->rawAxisValueLastFrame, 0.0f);  // never updated
}

TEST_F(InputServiceTest, EachPadIsAControllerWhoseSticksAndButtonsGiveTheWheelCommands) {
    PadScript pads;
    pads.step = [] { Step(); };
    GamePadInputService service;
    service.InitInputService();
    EXPECT_TRUE(ControllersOf(service).empty());
    pads.Add(5, "Pad");
    // Queued behind the connection event in the same frame, so the pad is known before its first
    // motion.
    pads.Axis(5, engine::ControllerAxis::LeftX, 1.0f);
    pads.Axis(5, engine::ControllerAxis::LeftY, -0.5f);  // pushed up
    pads.Axis(5, engine::ControllerAxis::RightY, 1.0f);  // pulled down
    pads.Button(5, engine::ControllerButton::A, true);
    pads.Frame();
    service.UpdateInput();
    const std::vector<IGameController*> controllers = ControllersOf(service);
    ASSERT_EQ(controllers.size(), 1u);
    // Kept across the next frame as well, so an update must retain the controller of a pad that
    // stays connected. It is not used after the pad is removed.
    IGameController& pad = *controllers[0];
    EXPECT_EQ(pad.GetControllerType(), GameControllerType::Controller);
    // The player id is 0 although the device number is 5; the two are unrelated.
    EXPECT_EQ(pad.GetPlayerId(), 0);
    EXPECT_FLOAT_EQ(pad.GetKeyValue(Cmd::ControllerWheelDelta), 1.0f);
    // Vertical axes change sign on the way: a raw -0.5, pushed up, reads as 0.5, and a raw 1.0,
    // pulled down, as -1.0. The horizontal axis above keeps its sign.
    EXPECT_FLOAT_EQ(pad.GetJoystick(Cmd::ControllerWheelDelta).y, 0.5f);
    EXPECT_FLOAT_EQ(pad.GetJoystick(Cmd::ControllerWheelDelta_Alt).y, -1.0f);
    EXPECT_TRUE(pad.GetKeyDown(Cmd::ControllerTapWheel));
    EXPECT_TRUE(pad.GetKey(Cmd::ControllerTapWheel));
    EXPECT_FLOAT_EQ(pad.GetKeyValue(Cmd::ControllerTapWheel), 1.0f);
    // Button X is still up, which makes the later press a real change.
    EXPECT_FALSE(pad.GetKeyDown(Cmd::TapDrumButton));
    // A goes up and X goes down within one frame, so both edges must be seen in the same update.
    pads.Button(5, engine::ControllerButton::A, false);
    pads.Button(5, engine::ControllerButton::X, true);
    pads.Frame();
    service.UpdateInput();
    EXPECT_TRUE(pad.GetKeyUp(Cmd::ControllerTapWheel));
    EXPECT_TRUE(pad.GetKeyDown(Cmd::TapDrumButton));
    // Unplugged, it is gone.
    pads.Remove(5);
    pads.Frame();
    service.UpdateInput();
    EXPECT_TRUE(ControllersOf(service).empty());
}

} // namespace
} // namespace vurn::testing
