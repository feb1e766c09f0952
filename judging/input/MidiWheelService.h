#pragma once
// MIDI wheels through the ALSA sequencer: every readable MIDI port becomes a MIDI wheel controller.
#include <memory>
#include <string>
#include <vector>

#include "judging/input/WheelControllerInput.h"
#include "playerdata/Services.h"

namespace vurn {

// An input service that reads the ALSA sequencer's MIDI ports once per frame.
// Without a sequencer (no /dev/snd/seq, as in headless tests) it is never made.
class AlsaMidiWheelService final : public IInputService {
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
        WheelControllerType ControllerType() const override { return WheelControllerType::Midi; }
        bool GetKey(WheelCommand command) const override { return command == WheelCommand::MidiGrabWheel && m_notesHeld > 0; }
        bool GetKeyDown(WheelCommand command) const override { return command == WheelCommand::MidiGrabWheel && m_pressed; }
        float GetKeyValue(WheelCommand command) const override {
            return command == WheelCommand::MidiWheelDelta ? m_delta : 0.0f;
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

    AlsaMidiWheelService();
    ~AlsaMidiWheelService() override;

    int Priority() const override { return 0; }
    std::string InputServiceName() override { return "ALSA MIDI"; }
    void InitInputService() override;
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    // The sequencer can be opened.
    static bool DriverAvailable();
    // Adds the service to every platform's services, made only when the driver is available.
    static void Register();

private:
    struct Sequencer;
    MidiWheelController* ControllerFor(int client, int port);
    std::unique_ptr<Sequencer> m_seq;
    std::vector<std::unique_ptr<MidiWheelController>> m_controllers;
};

} // namespace vurn
