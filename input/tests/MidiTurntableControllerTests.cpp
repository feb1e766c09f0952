// The MIDI controller's frames of notes and knobs, its device filter and the
// channels and numbers outside its arrays; the turntable key's axis readings.
#include <alsa/asoundlib.h>

#include <chrono>
#include <thread>

#include "engine/input/MidiDriver.h"
#include "input/MidiGameController.h"
#include "input/SerializableControls.h"
#include "input/tests/FakeUserMappingStore.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

// Feeds MIDI messages to the controller and compares what its keys answer frame by frame, by
// direct calls, through the driver's event and from an ALSA port; the last test reads turntable
// keys from a scripted joystick axis. OnUpdateStart() opens a frame, the messages change the state
// of their channel, and UpdateKey() turns that state into the key's answers, so the three have to
// run in this order. A message counts only if it carries the bound device's id, which is this
// constant unless a port supplies its own.
constexpr std::uint32_t kDevice = 7;

// Sensitivity keeps MidiKey's default, which acts as 1.0 in the results: a velocity of 127 reads
// 1.0.
std::shared_ptr<MidiKey> Key(bool knob, bool button, bool isSigned, std::uint8_t channel, std::uint8_t number) {
    auto key = std::make_shared<MidiKey>();
    key->isKnob = knob;
    key->isKnobButton = button;
    key->isSigned = isSigned;
    key->midiChannel = channel;
    key->noteNumber = number;
    return key;
}

class MidiControllerTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        auto device = std::make_shared<MidiDevice>();
        device->midiId = kDevice;
        device->name = "Pad A";
        midi.SetMidiDevice(device);
    }
    // One frame's messages: update start, the events, then the key.
    void Frame(MidiKey& key, const std::function<void()>& events = {}) {
        // Ends the knob movement of the frame before, so this frame's messages have to come after
        // it. Held notes carry on.
        midi.OnUpdateStart();
        if (events) events();
        midi.UpdateKey(key);
    }
    MidiGameController midi;
};

struct Reading {
    bool pressed, pressedThisFrame, released;
    float value;
};

void Expect(MidiKey& key, Reading r, const char* label) {
    EXPECT_EQ(key.IsPressed(), r.pressed) << label;
    EXPECT_EQ(key.IsPressedThisFrame(), r.pressedThisFrame) << label;
    EXPECT_EQ(key.IsReleasedThisFrame(), r.released) << label;
    EXPECT_NEAR(key.Value(), r.value, 1e-6) << label;
}

// Each case needs one reading for each frame, as the loop indexes both lists with f. An unsigned
// knob counts from 64: 66 and 62 are +2 and -2, which add up to 0, yet the key is pressed because
// the knob moved. For a signed knob 127 is one step back, so three give -3/128.
TEST_F(MidiControllerTest, FramesOfNotesAndKnobs) {
    struct Case {
        const char* label;
        std::shared_ptr<MidiKey> key;
        std::vector<std::function<void(MidiGameController&)>> frames;
        std::vector<Reading> readings;
    };
    auto on = [](int note, int velocity) {
        return [=](MidiGameController& m) { m.OnNoteOn(kDevice, 0, note, velocity); };
    };
    auto cc = [](std::vector<int> values) {
        return [=](MidiGameController& m) {
            for (int v : values) m.OnControlChange(kDevice, 0, 9, v);
        };
    };
    auto none = [](MidiGameController&) {};
    // A plain knob reads movement, so a frame without a message gives 0 and a release. A knob
    // button reads a position: 127 presses it, silence holds it at 1.0 and 0 releases it.
    const Case cases[] = {
        {"note on and off in one frame, not on before",
         Key(false, false, false, 0, 60),
         {[](MidiGameController& m) {
             // The tap ends before UpdateKey() runs, so the key is up with value 0, but
             // pressedThisFrame still reports it. There is no release, as the note was off in the
             // frame before.
             m.OnNoteOn(kDevice, 0, 60, 100);
             m.OnNoteOff(kDevice, 0, 60);
         }},
         {{false, true, false, 0.0f}}},
        {"note on and off in one frame, on before",
         Key(false, false, false, 0, 60),
         {on(60, 127),
          [](MidiGameController& m) {
              // The note was on in the frame before, so its end counts as a release and the strike
              // in between as a new press: both are true although the key is up.
              m.OnNoteOff(kDevice, 0, 60);
              m.OnNoteOn(kDevice, 0, 60, 50);
              m.OnNoteOff(kDevice, 0, 60);
          }},
         {{true, true, false, 1.0f}, {false, true, true, 0.0f}}},
        {"velocity 127 reads the sensitivity", Key(false, false, false, 0, 61), {on(61, 127)}, {{true, true, false, 1.0f}}},
        {"unsigned knob 66 then 62", Key(true, false, false, 0, 9), {cc({66, 62})}, {{true, true, false, 0.0f}}},
        {"signed knob 127 three times",
         Key(true, false, true, 0, 9),
         {cc({127, 127, 127})},
         {{true, true, false, -3.0f / 128.0f}}},
        {"a knob moved in F, not in F+1",
         Key(true, false, false, 0, 9),
         {cc({65}), none},
         {{true, true, false, 1.0f / 128.0f}, {false, false, true, 0.0f}}},
        {"knob button 127, nothing, 0",
         Key(true, true, false, 0, 9),
         {cc({127}), none, cc({0})},
         {{true, true, false, 1.0f}, {true, false, false, 1.0f}, {false, false, true, 0.0f}}},
    };
    for (const Case& c : cases) {
        // Cases reuse note 60 and knob 9, so each gets its own controller and no held note carries
        // over.
        MidiGameController fresh;
        auto device = std::make_shared<MidiDevice>();
        device->midiId = kDevice;
        fresh.SetMidiDevice(device);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            fresh.OnUpdateStart();
            c.frames[f](fresh);
            fresh.UpdateKey(*c.key);
            const std::string label = std::string(c.label) + ", frame " + std::to_string(f);
            Expect(*c.key, c.readings[f], label.c_str());
        }
    }
}

TEST_F(MidiControllerTest, EventsOfAnotherDeviceChangeNothing) {
    auto note = Key(false, false, false, 0, 60);
    auto knob = Key(true, false, false, 0, 9);
    midi.OnUpdateStart();
    midi.OnNoteOn(kDevice + 1, 0, 60, 100);
    midi.OnControlChange(kDevice + 1, 0, 9, 70);
    midi.UpdateKey(*note);
    midi.UpdateKey(*knob);
    Expect(*note, {false, false, false, 0.0f}, "note");
    Expect(*knob, {false, false, false, 0.0f}, "knob");
    std::vector<std::unique_ptr<AbstractSerializableControl>> used;
    midi.GetAllInputThatWasUsed(used);
    EXPECT_TRUE(used.empty());
}

TEST_F(MidiControllerTest, ChannelsAndNumbersOutsideTheArrays) {
    // A stored control of channel 16 reads every channel.
    MidiSerializableControl allChannels;
    allChannels.midiChannel = 16;
    allChannels.noteNumber = 60;
    // A new control has sensitivity 0.0, as its JSON form shows, so it is set here for velocity
    // 127 to read 1.0.
    allChannels.sensitivity = 1.0f;
    auto all = std::dynamic_pointer_cast<MidiKey>(allChannels.Deserialise());
    Frame(*all, [&] { midi.OnNoteOn(kDevice, 11, 60, 127); });
    Expect(*all, {true, true, false, 1.0f}, "note on channel 11");
    Frame(*all, [&] { midi.OnNoteOff(kDevice, 11, 60); });
    Expect(*all, {false, false, true, 0.0f}, "note off channel 11");
    auto allKnob = Key(true, false, false, 16, 9);
    // Movement is summed over the channels: 65 is +1 and 66 is +2, which makes 3/128.
    Frame(*allKnob, [&] {
        midi.OnControlChange(kDevice, 0, 9, 65);
        midi.OnControlChange(kDevice, 15, 9, 66);
    });
    Expect(*allKnob, {true, true, false, 3.0f / 128.0f}, "knobs of all channels add up");

    // Note 200 and channel 40 never press; events on channel 20 or of number 128 are dropped.
    auto high = Key(false, false, false, 0, 200);
    auto badChannel = Key(false, false, false, 40, 60);
    Frame(*high, [&] {
        midi.OnNoteOn(kDevice, 0, 200, 127);
        midi.OnNoteOn(kDevice, 20, 60, 127);
        midi.OnNoteOn(kDevice, -1, 60, 127);
        midi.OnNoteOn(kDevice, 0, 128, 127);
        midi.OnControlChange(kDevice, 20, 9, 127);
        midi.OnNoteOff(kDevice, 300, 60);
    });
    // Frame() updates a single key, so the second one is updated by hand in the same frame.
    midi.UpdateKey(*badChannel);
    Expect(*high, {false, false, false, 0.0f}, "note 200");
    Expect(*badChannel, {false, false, false, 0.0f}, "channel 40");
    // Shows that no bad number was folded into a valid one: channel 20 wrapped at 16 would have
    // landed on 4. The earlier events leave nothing behind, since note 60 was released and the
    // knob moves belong to a past frame.
    for (int c = 0; c < MidiGameController::CHANNEL_COUNT; ++c) {
        EXPECT_FALSE(midi.noteChannelData(c).isNoteOn[60]) << c;
        EXPECT_FALSE(midi.knobChannelData(c).knobWasMoved[9]) << c;
    }
}

TEST_F(MidiControllerTest, RawInputAndTheControllersFixedAnswers) {
    midi.OnUpdateStart();
    midi.OnNoteOn(kDevice, 3, 40, 90);
    midi.OnControlChange(kDevice, 3, 41, 65);
    std::vector<std::unique_ptr<AbstractSerializableControl>> used;
    midi.GetAllInputThatWasUsed(used);
    ASSERT_EQ(used.size(), 2u);
    auto& note = dynamic_cast<MidiSerializableControl&>(*used[0]);
    auto& knob = dynamic_cast<MidiSerializableControl&>(*used[1]);
    EXPECT_FALSE(note.isKnob);
    EXPECT_EQ(note.midiChannel, 3);
    EXPECT_EQ(note.noteNumber, 40);
    EXPECT_TRUE(knob.isKnob);
    EXPECT_EQ(knob.noteNumber, 41);
    EXPECT_EQ(knob.sensitivity, 0.0f);
    EXPECT_EQ(midi.GetTranslationKeyOrName(), "Midi Pad A");
    EXPECT_TRUE(midi.hasRegisteredDelegates());
    EXPECT_EQ(Key(false, false, false, 16, 5)->GetName(), "All Note:5");
    // The handlers follow the driver's events.
    engine::MidiDriver::Instance().noteOn.Raise(kDevice, 2, 70, 127);
    EXPECT_TRUE(midi.noteChannelData(2).isNoteOn[70]);
}

// Outside an edit a key is bound but not recorded. Submit ends up with 2 handles, the MIDI key and
// the keyboard key. Keys() also gives 2, but those are the MIDI keys, one added before the edit
// and one during it.
TEST_F(MidiControllerTest, EditsOfMidiKeysAreWrittenThroughDuringAnEdit) {
    FakeUserMappingStore store;
    UserMappingStores::Override(GameControllerType::Midi, &store);
    midi.AddMapping(Set::None, Cmd::MidiGrabWheel, Key(false, false, false, 0, 1));
    EXPECT_TRUE(store.calls.empty());
    midi.BeginModifyingMapping();
    auto key = Key(false, false, false, 0, 2);
    midi.AddMapping(Set::None, Cmd::Submit, key);
    midi.ModifyMapping(Set::None, Cmd::Submit, key.get());
    midi.AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>());  // base bindings only
    ASSERT_EQ(store.calls.size(), 2u);
    EXPECT_EQ(store.calls[1].what, "modify");
    EXPECT_EQ(midi.GetKeyHandles(Set::None, Cmd::Submit).size(), 2u);
    EXPECT_EQ(midi.Keys().size(), 2u);
    midi.EndModifyingMapping();
    EXPECT_EQ(store.saves, 1);
    // The store is a local, so the override has to go before the test returns.
    UserMappingStores::Override(GameControllerType::Midi, nullptr);
}

// A virtual port of our own on the ALSA sequencer, sending to its subscribers.
class VirtualPort {
public:
    // If the open fails, seq is null and port stays -1, so ok() is false and the destructor closes
    // nothing. Check ok() before id() or Send(), which use the handle untested.
    VirtualPort() {
        if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
            seq = nullptr;
            return;
        }
        snd_seq_set_client_name(seq, "Vurn Test Pad");
        port = snd_seq_create_simple_port(seq, "Test Pad Out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }
    ~VirtualPort() {
        if (seq) snd_seq_close(seq);
    }
    bool ok() const { return seq && port >= 0; }
    // Made by the driver's own function, so it matches the id on messages that the driver reads
    // from this port.
    std::uint32_t id() const { return engine::MidiDriver::IdOf(snd_seq_client_id(seq), port); }
    void Send(bool note, int channel, int number, int value) {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        snd_seq_ev_set_source(&ev, port);
        // Addressed to subscribers, so it arrives only where an input has connected to the port.
        // Direct delivery bypasses the queues and needs no timestamp.
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        if (note) snd_seq_ev_set_noteon(&ev, channel, number, value);
        else snd_seq_ev_set_controller(&ev, channel, number, value);
        snd_seq_event_output_direct(seq, &ev);
        snd_seq_drain_output(seq);
    }

private:
    snd_seq_t* seq = nullptr;
    int port = -1;
};

TEST_F(InputTest, AVirtualPortsNoteAndControlChangeReachABoundController) {
    if (!engine::MidiInput::Available()) GTEST_SKIP() << "no ALSA sequencer here";
    VirtualPort pad;
    ASSERT_TRUE(pad.ok());
    auto opened = engine::MidiInput::Open("Vurn Test");
    ASSERT_TRUE(opened.Ok()) << opened.status.message;
    engine::MidiDriver& driver = engine::MidiDriver::Instance();
    driver.SetInput(std::move(opened.value));
    MidiGameController midi;
    auto device = std::make_shared<MidiDevice>();
    device->midiId = pad.id();
    midi.SetMidiDevice(device);
    auto note = Key(false, false, false, 1, 64);
    auto knob = Key(true, false, false, 1, 10);
    midi.AddMapping(Set::None, Cmd::MidiGrabWheel, note);
    midi.AddMapping(Set::None, Cmd::MidiWheelDelta, knob);
    pad.Send(true, 1, 64, 127);
    pad.Send(false, 1, 10, 65);
    bool seen = false;
    // Delivery is asynchronous, so the test polls, with at most 50 * 10 ms = 0.5 s of sleep.
    for (int tries = 0; tries < 50 && !seen; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Step();
        midi.UpdateController();
        // The loop stops on a frame where both keys are pressed. The knob's reading lasts for that
        // frame only, so the checks after the loop have to come before another update.
        seen = knob->IsPressed() || note->IsPressed();
        if (seen && !(knob->IsPressed() && note->IsPressed())) {  // both arrive in one read, or wait for the other
            seen = false;
        }
    }
    EXPECT_TRUE(midi.GetKey(Cmd::MidiGrabWheel));
    EXPECT_NEAR(midi.GetKeyValue(Cmd::MidiWheelDelta), 1.0f / 128.0f, 1e-6);
    // The driver is shared, so the input is taken out again for later tests.
    driver.SetInput(nullptr);
}

TEST_F(InputTest, TurntableAxisWrapsAndItsRestPositionDrifts) {
    engine::testing::ScriptedTouches display;
    auto axis = [&](float value) {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::ControllerAxisMotion;
        e.device = 1;
        e.axis = engine::ControllerAxis::LeftX;
        e.axisValue = value;
        display.Queue(e);
        display.Frame();
        Step();
    };
    engine::DisplayEvent added;
    added.kind = engine::DisplayEventKind::ControllerAdded;
    added.device = 1;
    // Queued ahead of the first motion and delivered in the same display frame, so the device is
    // added before its axis moves.
    display.Queue(added);
    DJHeroKey wrap(engine::KeyCode::None, "joystick 1 analog 0", 1.0f, true);
    axis(0.98f);
    wrap.Update();
    axis(-0.98f);
    wrap.Update();
    // The plain difference is -0.98 - 0.98 = -1.96. The axis has passed the end of its range from
    // -1 to 1, so adding the range of 2 gives the true small step, 0.04.
    EXPECT_NEAR(wrap.axisDelta, 0.04f, 1e-4);
    EXPECT_NEAR(wrap.Value(), 0.04f, 1e-4);

    DJHeroKey rest(engine::KeyCode::None, "joystick 1 analog 0", 1.0f, false);
    axis(0.05f);
    rest.Update();
    // 0.3 s of rest at 60 frames a second, then the rest position starts to move.
    for (int i = 0; i < 18; ++i) {
        Step();
        rest.Update();
    }
    EXPECT_FLOAT_EQ(rest.newRestingZero, 0.0f);
    float before = rest.Value();
    for (int i = 0; i < 3; ++i) {
        Step();
        const float zero = rest.newRestingZero;
        rest.Update();
        // Each update closes a tenth of the gap to the steady 0.05, so the rest position goes 0,
        // 0.005, 0.0095, 0.01355. The value is measured from there and therefore sinks.
        EXPECT_NEAR(rest.newRestingZero, zero + (0.05f - zero) * 0.1f, 1e-6) << i;
        EXPECT_LT(rest.Value(), before);
        before = rest.Value();
    }
    DJHeroKey noAxis(engine::KeyCode::None, "", 1.0f, true);
    noAxis.rawAxisValueLastFrame = 0.5f;
    noAxis.Update();
    EXPECT_EQ(noAxis.rawAxisValueLastFrame, 0.5f);
    EXPECT_EQ(noAxis.axisDelta, 0.0f);
}

} // namespace
} // namespace vurn::testing
