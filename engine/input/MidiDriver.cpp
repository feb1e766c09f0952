// MidiDriver: the platform's MIDI input as endpoints and per-frame events.
#include "engine/input/MidiDriver.h"

#include "engine/scene/Time.h"

namespace engine {

// Opens a MIDI input on first need and turns its messages into driver events. Queries and Update
// go through Input(), which makes one attempt at the platform's input and remembers a failure.
// Update reads a batch at most once per frame and raises its events in order, naming the source by
// the same id that the endpoint queries accept.
MidiDriver& MidiDriver::Instance() {
    static MidiDriver driver;
    return driver;
}

void MidiDriver::SetInput(std::unique_ptr<IMidiInput> input) {
    m_input = std::move(input);
    // A given input blocks the platform attempt; null allows a new one at the next use.
    m_triedOpen = m_input != nullptr;
    // Lets the new input be read even if Update already ran this frame.
    m_lastUpdatedFrame = -1;
}

IMidiInput* MidiDriver::Input() {
    if (!m_input && !m_triedOpen) {
        m_triedOpen = true;
        if (MidiInput::Available()) {
            auto opened = MidiInput::Open("Vurn");
            if (opened.Ok()) m_input = std::move(opened.value);
        }
    }
    return m_input.get();
}

bool MidiDriver::Available() { return Input() != nullptr; }

void MidiDriver::Update() {
    const int frame = Time::frameCount();
    // While disabled the frame is not marked, so switching on later in the same frame still reads.
    if (!Enabled || m_lastUpdatedFrame == frame) return;
    IMidiInput* input = Input();
    if (!input) return;
    // Marked before the events are raised, so a handler that calls Update returns here and leaves
    // m_events intact during the loop.
    m_lastUpdatedFrame = frame;
    m_events.clear();
    input->ReadEvents(m_events);
    updateStart.Raise();
    for (const MidiEvent& e : m_events) {
        // Client 20, port 1 gives 20 * 256 + 1 = 5121.
        const std::uint32_t source = IdOf(e.client, e.port);
        switch (e.kind) {
        case MidiEvent::Kind::ControlChange: controlChange.Raise(source, e.channel, e.number, e.value); break;
        case MidiEvent::Kind::NoteOn: noteOn.Raise(source, e.channel, e.number, e.value); break;
        case MidiEvent::Kind::NoteOff: noteOff.Raise(source, e.channel, e.number); break;
        }
    }
}

int MidiDriver::EndpointCount() {
    IMidiInput* input = Input();
    return input ? static_cast<int>(input->Ports().size()) : 0;
}

std::uint32_t MidiDriver::EndpointId(int index) {
    IMidiInput* input = Input();
    if (!input || index < 0 || index >= static_cast<int>(input->Ports().size())) return 0;
    const MidiPort& port = input->Ports()[static_cast<std::size_t>(index)];
    return IdOf(port.client, port.port);
}

// The pointer refers to the input's own list, so it must not be kept across SetInput.
const MidiPort* MidiDriver::Port(std::uint32_t id) {
    IMidiInput* input = Input();
    if (!input) return nullptr;
    for (const MidiPort& port : input->Ports())
        if (IdOf(port.client, port.port) == id) return &port;
    return nullptr;
}

bool MidiDriver::HasName(std::uint32_t id) {
    const MidiPort* port = Port(id);
    return port && !port->name.empty();
}

std::string MidiDriver::Name(std::uint32_t id) {
    const MidiPort* port = Port(id);
    return port ? port->name : std::string();
}

bool MidiDriver::HasDeviceIdentifier(std::uint32_t id) { return Port(id) != nullptr; }

std::string MidiDriver::DeviceIdentifier(std::uint32_t id) {
    const MidiPort* port = Port(id);
    if (!port) return {};
    // Port 1 of a client named "Pad" gives "Pad:1".
    return port->clientName + ":" + std::to_string(port->port);
}

} // namespace engine
