// MidiWheelService: a wheel controller per MIDI port, fed by the events of a frame.
#include "judging/input/MidiWheelService.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/input/MidiInput.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Turns MIDI events into wheel controllers, one for each client and port pair. InitInputService
// opens the input and makes controllers for the ports it lists. UpdateInput then starts each
// controller's frame, which clears its turn and press but keeps the count of held notes, and only
// after that hands out the new events. The controllers' key and value getters therefore describe
// the events of the latest update.
void MidiWheelService::MidiWheelController::StartFrame() {
    m_delta = 0.0f;
    m_pressed = false;
}

void MidiWheelService::MidiWheelController::ControlChange(int value) {
    if (value <= 0 || value == 64 || value > 127) return;
    // Several changes in one frame add up: 3 gives 8.4375 degrees, 127 stands for -1 tick and
    // takes off 2.8125.
    const int ticks = value < 64 ? value : value - 128;
    m_delta += static_cast<float>(ticks) * kDegreesPerTick;
}

void MidiWheelService::MidiWheelController::Note(bool on) {
    if (on) {
        // Only the first of several held notes is a press. It lasts until the next StartFrame, so
        // a note that goes on and off within one frame still counts as a tap.
        if (m_notesHeld == 0) m_pressed = true;
        ++m_notesHeld;
    } else {
        // Stops at 0, because a stray note-off would otherwise swallow the next note-on.
        m_notesHeld = std::max(m_notesHeld - 1, 0);
    }
}

MidiWheelService::MidiWheelService(Opener open) : m_open(std::move(open)) {
    if (!m_open) m_open = [] { return engine::MidiInput::Open("Vurn"); };
}

MidiWheelService::~MidiWheelService() = default;

void MidiWheelService::Register() {
    auto& types = PlayerServiceManager::CommonServiceTypes();
    const std::string name = "vurn::MidiWheelService";
    // A second call finds the name and adds nothing.
    if (std::any_of(types.begin(), types.end(), [&](const auto& type) { return type.fullName == name; })) return;
    types.push_back(PlayerServiceManager::ServiceType::Of<MidiWheelService>(name, &engine::MidiInput::Available));
}

void MidiWheelService::InitInputService() {
    auto opened = m_open();
    if (!opened.Ok() || !opened.value) {
        engine::Log::Warning("MIDI: " + (opened.Ok() ? std::string("no input") : opened.status.message) +
                             "; no MIDI wheels");
        // m_input stays null, and UpdateInput then reads no events.
        return;
    }
    m_input = std::move(opened.value);
    for (const engine::MidiPort& port : m_input->Ports()) ControllerFor(port.client, port.port);
}

MidiWheelService::MidiWheelController* MidiWheelService::ControllerFor(int client, int port) {
    for (auto& controller : m_controllers)
        if (controller->client == client && controller->port == port) return controller.get();
    auto made = std::make_unique<MidiWheelController>();
    made->client = client;
    made->port = port;
    // The list holds pointers, so controllers handed out earlier keep their address when it grows.
    m_controllers.push_back(std::move(made));
    return m_controllers.back().get();
}

void MidiWheelService::UpdateInput() {
    for (auto& controller : m_controllers) controller->StartFrame();
    if (!m_input) return;
    m_events.clear();
    m_input->ReadEvents(m_events);
    for (const engine::MidiEvent& event : m_events) {
        // A port that was not listed at the start gets its controller with its first event.
        MidiWheelController* controller = ControllerFor(event.client, event.port);
        switch (event.kind) {
        case engine::MidiEvent::Kind::ControlChange: controller->ControlChange(event.value); break;
        case engine::MidiEvent::Kind::NoteOn: controller->Note(true); break;
        case engine::MidiEvent::Kind::NoteOff: controller->Note(false); break;
        }
    }
}

void MidiWheelService::GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) {
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

} // namespace vurn
