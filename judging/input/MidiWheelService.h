#pragma once
// MIDI wheels: every port the platform's MIDI input listens to becomes a MIDI wheel controller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Status.h"
#include "judging/input/WheelControllerInput.h"
#include "playerdata/Services.h"

namespace vurn {

// An input service that reads the platform's MIDI input once per frame.
// Where it cannot be opened (no sequencer, as in headless tests) the service is never made.
class MidiWheelService final : public IPlayerInputService {
public:
    // One MIDI port as a wheel: a jog's relative control changes turn it,
    // any note held grabs it. Player 0's.
    class MidiWheelController final : public IWheelGameController {
    public:
        // Degrees per tick of a relative control change (a jog of 128 ticks a turn).
        static constexpr float kDegreesPerTick = 360.0f / 128.0f;

        int client = 0;
        int port = 0;

        int GetPlayerId() override { return 0; }
        GameControllerType ControllerType() const override { return GameControllerType::Midi; }
        bool GetKey(InputMapping::VurnCommands command) const override { return command == InputMapping::VurnCommands::MidiGrabWheel && m_notesHeld > 0; }
        bool GetKeyDown(InputMapping::VurnCommands command) const override { return command == InputMapping::VurnCommands::MidiGrabWheel && m_pressed; }
        float GetKeyValue(InputMapping::VurnCommands command) const override {
            return command == InputMapping::VurnCommands::MidiWheelDelta ? m_delta : 0.0f;
        }

        // A new frame: presses and turns of the last one are forgotten.
        void StartFrame();
        // A relative control change: 1..63 forwards, 65..127 backwards (two's complement), 0 and 64 none.
        void ControlChange(int value);
        void Note(bool on);

    private:
        float m_delta = 0.0f;
        int m_notesHeld = 0;
        bool m_pressed = false;
    };

    using Opener = std::function<engine::Result<std::unique_ptr<engine::IMidiInput>>()>;

    // Opens the platform's MIDI input (engine::MidiInput), or what `open` gives.
    explicit MidiWheelService(Opener open = {});
    ~MidiWheelService() override;

    int Priority() const override { return 0; }
    std::string InputServiceName() override { return "MIDI"; }
    void InitInputService() override;
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) override;

    // Adds the service to every platform's services, made only where the MIDI input is available.
    static void Register();

private:
    MidiWheelController* ControllerFor(int client, int port);
    Opener m_open;
    std::unique_ptr<engine::IMidiInput> m_input;
    std::vector<engine::MidiEvent> m_events;
    std::vector<std::unique_ptr<MidiWheelController>> m_controllers;
};

} // namespace vurn
