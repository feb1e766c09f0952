#pragma once
// A MIDI device as one controller: the driver's note and control-change
// events become per-frame note and knob state that feeds its keys.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "input/BaseGameController.h"
#include "input/Keys.h"
#include "input/MidiDevice.h"

namespace vurn {

class IUserMappingStore;

class MidiGameController : public BaseGameControllerWithKey<MidiKey> {
public:
    static constexpr int CHANNEL_COUNT = 16;
    static constexpr int NOTE_COUNT = 128;

    struct NoteChannelData {
        std::array<std::uint8_t, NOTE_COUNT> noteOnVelocity{};
        std::array<bool, NOTE_COUNT> isNoteOn{};
        std::array<bool, NOTE_COUNT> noteWasOn{};
        std::array<bool, NOTE_COUNT> gotInputThisFrame{};
    };
    struct KnobChannelData {
        // Every value received since the last reset, in arrival order.
        std::array<std::vector<std::uint8_t>, NOTE_COUNT> knobValue;
        std::array<bool, NOTE_COUNT> knobWasMoved{};
        std::array<bool, NOTE_COUNT> knobWasMoving{};
    };

    MidiGameController();

    std::string GetTranslationKeyOrName() override;
    GameControllerType GetControllerType() override { return GameControllerType::Midi; }
    bool IsPluggedIn() override { return true; }
    void SaveMapping() override;
    void ResetMappingsToDefaults() override;
    void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) override;
    void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) override;
    void ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) override;
    // The driver's update, then every key.
    void UpdateController() override;
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) override;

    const MidiDevice* midiDevice() const { return m_device.get(); }
    // Subscribes the handlers to the driver on the first device; they stay for the controller's life.
    void SetMidiDevice(std::shared_ptr<MidiDevice> device);
    bool hasRegisteredDelegates() const { return m_hasRegisteredDelegates; }

    // The driver's events (public for the driver's subscriptions).
    void OnControlChange(std::uint32_t source, int channel, int control, int value);
    void OnNoteOn(std::uint32_t source, int channel, int note, int velocity);
    void OnNoteOff(std::uint32_t source, int channel, int note);
    void OnUpdateStart();
    // One key from this frame's channel data.
    void UpdateKey(MidiKey& key) const;

    const NoteChannelData& noteChannelData(int channel) const { return (*m_notes)[static_cast<std::size_t>(channel)]; }
    const KnobChannelData& knobChannelData(int channel) const { return (*m_knobs)[static_cast<std::size_t>(channel)]; }

private:
    IUserMappingStore& Store();
    void MarkIf(bool changed);
    // The event is this device's and names a channel and number the arrays hold.
    bool Accepts(std::uint32_t source, int channel, int number) const;

    std::unique_ptr<std::array<NoteChannelData, CHANNEL_COUNT>> m_notes;
    std::unique_ptr<std::array<KnobChannelData, CHANNEL_COUNT>> m_knobs;
    bool m_hasRegisteredDelegates = false;
    std::shared_ptr<MidiDevice> m_device;
    std::vector<engine::EventSubscription> m_subscriptions;
};

// A DJ Hero turntable: keys over engine buttons and joystick axes, updated by its service.
class DJHeroGameController : public BaseGameControllerWithKey<DJHeroKey> {
public:
    std::string GetTranslationKeyOrName() override { return "DJ Hero"; }
    GameControllerType GetControllerType() override { return GameControllerType::DJHero; }
    bool IsPluggedIn() override { return false; }
    void SaveMapping() override {}
    void ResetMappingsToDefaults() override {}
    void ModifyMapping(ActionSets, VurnCommands, IKey*) override {}
    void UpdateController() override {}
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}
};

} // namespace vurn
