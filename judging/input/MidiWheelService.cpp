// AlsaMidiWheelService: the sequencer client, its subscriptions to MIDI ports and the events of a frame.
#include "judging/input/AlsaMidiWheelService.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdarg>

#include "engine/Log.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

namespace {
// ALSA reports a missing sequencer on stderr; the driver test says it once as a value.
void Quiet(const char*, int, const char*, int, const char*, ...) {}
} // namespace

struct AlsaMidiWheelService::Sequencer {
    snd_seq_t* handle = nullptr;
    int port = -1;
    ~Sequencer() {
        if (handle) snd_seq_close(handle);
    }
};

void AlsaMidiWheelService::MidiWheelController::StartFrame() {
    m_delta = 0.0f;
    m_pressed = false;
}

void AlsaMidiWheelService::MidiWheelController::ControlChange(int value) {
    if (value <= 0 || value == 64 || value > 127) return;
    const int ticks = value < 64 ? value : value - 128;
    m_delta += static_cast<float>(ticks) * kDegreesPerTick;
}

void AlsaMidiWheelService::MidiWheelController::Note(bool on) {
    if (on) {
        if (m_notesHeld == 0) m_pressed = true;
        ++m_notesHeld;
    } else {
        m_notesHeld = std::max(m_notesHeld - 1, 0);
    }
}

AlsaMidiWheelService::AlsaMidiWheelService() = default;
AlsaMidiWheelService::~AlsaMidiWheelService() = default;

bool AlsaMidiWheelService::DriverAvailable() {
    snd_lib_error_set_handler(Quiet);
    snd_seq_t* probe = nullptr;
    if (snd_seq_open(&probe, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) return false;
    snd_seq_close(probe);
    return true;
}

void AlsaMidiWheelService::Register() {
    auto& types = PlayerServiceManager::CommonServiceTypes();
    const std::string name = "vurn::AlsaMidiWheelService";
    if (std::any_of(types.begin(), types.end(), [&](const auto& type) { return type.fullName == name; })) return;
    types.push_back(PlayerServiceManager::ServiceType::Of<AlsaMidiWheelService>(name, &DriverAvailable));
}

void AlsaMidiWheelService::InitInputService() {
    auto seq = std::make_unique<Sequencer>();
    if (snd_seq_open(&seq->handle, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
        seq->handle = nullptr;
        engine::Log::Warning("ALSA MIDI: no sequencer; no MIDI wheels");
        return;
    }
    snd_seq_set_client_name(seq->handle, "Vurn");
    seq->port = snd_seq_create_simple_port(seq->handle, "Wheel", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (seq->port < 0) {
        engine::Log::Warning("ALSA MIDI: could not make an input port");
        return;
    }
    // Every port others can read MIDI from, the sequencer's own system ports aside.
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    snd_seq_client_info_set_client(client, -1);
    const int self = snd_seq_client_id(seq->handle);
    while (snd_seq_query_next_client(seq->handle, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self) continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq->handle, port) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(port);
            if ((caps & SND_SEQ_PORT_CAP_READ) == 0 || (caps & SND_SEQ_PORT_CAP_SUBS_READ) == 0) continue;
            if ((snd_seq_port_info_get_type(port) & SND_SEQ_PORT_TYPE_MIDI_GENERIC) == 0) continue;
            const int portId = snd_seq_port_info_get_port(port);
            if (snd_seq_connect_from(seq->handle, seq->port, id, portId) >= 0) ControllerFor(id, portId);
        }
    }
    m_seq = std::move(seq);
}

AlsaMidiWheelService::MidiWheelController* AlsaMidiWheelService::ControllerFor(int client, int port) {
    for (auto& controller : m_controllers)
        if (controller->client == client && controller->port == port) return controller.get();
    auto made = std::make_unique<MidiWheelController>();
    made->client = client;
    made->port = port;
    m_controllers.push_back(std::move(made));
    return m_controllers.back().get();
}

void AlsaMidiWheelService::UpdateInput() {
    for (auto& controller : m_controllers) controller->StartFrame();
    if (!m_seq || !m_seq->handle) return;
    snd_seq_event_t* event = nullptr;
    while (snd_seq_event_input(m_seq->handle, &event) >= 0 && event) {
        MidiWheelController* controller = ControllerFor(event->source.client, event->source.port);
        switch (event->type) {
        case SND_SEQ_EVENT_CONTROLLER: controller->ControlChange(event->data.control.value); break;
        case SND_SEQ_EVENT_NOTEON: controller->Note(event->data.note.velocity > 0); break;
        case SND_SEQ_EVENT_NOTEOFF: controller->Note(false); break;
        default: break;
        }
    }
}

void AlsaMidiWheelService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

} // namespace vurn
