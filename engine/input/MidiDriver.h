#pragma once
// The MIDI driver game code listens to: availability, an on/off switch, the
// endpoints (one per MIDI port) and, once a frame, an update-start event
// followed by one event per message received. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/input/MidiInput.h"
#include "engine/scene/Event.h"

namespace engine {

class MidiDriver {
public:
    using Opener = std::function<Result<std::unique_ptr<IMidiInput>>()>;

    // The process's one driver.
    static MidiDriver& Instance();

    // MIDI can be used here (the platform's input opens, or one was given).
    bool Available();
    // Off: the update reads and raises nothing.
    bool Enabled = true;
    // Reads the messages since the last update, at most once per engine frame:
    // update start first, then one event per message, oldest first.
    void Update();

    int EndpointCount();
    // An endpoint's id (its client in the high bits, its port in the low 8); 0 out of range.
    std::uint32_t EndpointId(int index);
    bool HasName(std::uint32_t id);
    std::string Name(std::uint32_t id);
    bool HasDeviceIdentifier(std::uint32_t id);
    std::string DeviceIdentifier(std::uint32_t id);
    static std::uint32_t IdOf(int client, int port) {
        return (static_cast<std::uint32_t>(client) << 8) | (static_cast<std::uint32_t>(port) & 0xffu);
    }

    // Source id, channel, control number, value.
    Event<std::uint32_t, int, int, int> controlChange;
    // Source id, channel, note, velocity.
    Event<std::uint32_t, int, int, int> noteOn;
    // Source id, channel, note.
    Event<std::uint32_t, int, int> noteOff;
    Event<> updateStart;

    // Tests and other platforms: the input to read instead of the platform's (null: the platform's again).
    void SetInput(std::unique_ptr<IMidiInput> input);

private:
    IMidiInput* Input();
    const MidiPort* Port(std::uint32_t id);

    std::unique_ptr<IMidiInput> m_input;
    bool m_triedOpen = false;
    int m_lastUpdatedFrame = -1;
    std::vector<MidiEvent> m_events;
};

} // namespace engine
