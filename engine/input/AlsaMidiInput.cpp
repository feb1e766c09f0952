// MidiInput on the ALSA sequencer: the client, its subscriptions to MIDI ports and the events since the last read.
#include <alsa/asoundlib.h>

#include "engine/input/MidiInput.h"

namespace engine {

namespace {

// ALSA reports a missing sequencer on stderr; callers get it once as a value.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Receives MIDI through one non-blocking ALSA sequencer client. MidiInput::Open builds the object
// and calls its Open, which opens the handle, creates an input port and connects it to the
// readable ports found at that moment; if a step fails, the object is dropped. The owner then
// polls ReadEvents, which drains the waiting events without blocking. Nothing here changes the
// port list after opening, so pointers into it last as long as the object.
class AlsaMidiInput final : public IMidiInput {
public:
    ~AlsaMidiInput() override {
        // The handle is null if opening failed. Closing it also removes our port and its
        // subscriptions.
        if (handle) snd_seq_close(handle);
    }

    Status Open(const std::string& clientName) {
        // The handler holds for the whole process and must be set before snd_seq_open, whose
        // failure would otherwise print.
        snd_lib_error_set_handler(Quiet);
        if (snd_seq_open(&handle, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
            handle = nullptr;
            return Status::Failure(ErrorCode::Unsupported, "no ALSA sequencer");
        }
        snd_seq_set_client_name(handle, clientName.c_str());
        port = snd_seq_create_simple_port(handle, clientName.c_str(),
                                          SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        // The handle stays open on this path; the destructor closes it once the caller drops the
        // object.
        if (port < 0) return Status::Failure(ErrorCode::Failed, "could not make an ALSA sequencer input port");
        SubscribeToReadablePorts();
        return {};
    }

    void ReadEvents(std::vector<MidiEvent>& events) override {
        // ALSA owns the event and may reuse its memory at the next input call, so the fields are
        // copied out at once.
        snd_seq_event_t* event = nullptr;
        // In non-blocking mode an empty queue gives a negative result, which ends the loop.
        while (snd_seq_event_input(handle, &event) >= 0 && event) {
            MidiEvent read;
            read.client = event->source.client;
            read.port = event->source.port;
            switch (event->type) {
            case SND_SEQ_EVENT_CONTROLLER:
                read.kind = MidiEvent::Kind::ControlChange;
                read.channel = event->data.control.channel;
                read.number = static_cast<int>(event->data.control.param);
                read.value = static_cast<int>(event->data.control.value);
                break;
            case SND_SEQ_EVENT_NOTEON:
                // MIDI lets a note-on with velocity 0 stand for a note-off. Velocity 64 gives
                // NoteOn; velocity 0 gives NoteOff with value 0, just like a real note-off.
                read.kind = event->data.note.velocity > 0 ? MidiEvent::Kind::NoteOn : MidiEvent::Kind::NoteOff;
                read.channel = event->data.note.channel;
                read.number = event->data.note.note;
                read.value = event->data.note.velocity;
                break;
            case SND_SEQ_EVENT_NOTEOFF:
                read.kind = MidiEvent::Kind::NoteOff;
                read.channel = event->data.note.channel;
                read.number = event->data.note.note;
                read.value = 0;
                break;
            // This continues the while loop, so other event types skip the push_back below.
            default: continue;
            }
            events.push_back(read);
        }
    }

    const std::vector<MidiPort>& Ports() const override { return ports; }

private:
    // Every port others can read MIDI from, the sequencer's own system ports and ourselves aside.
    void SubscribeToReadablePorts() {
        snd_seq_client_info_t* client;
        snd_seq_port_info_t* info;
        // These buffers live on the stack until the method returns, so they are allocated once,
        // outside the loops.
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&info);
        // The query looks for the next client above the given number, so -1 starts before client
        // 0. The port query below restarts the same way for each client.
        snd_seq_client_info_set_client(client, -1);
        const int self = snd_seq_client_id(handle);
        while (snd_seq_query_next_client(handle, client) >= 0) {
            const int id = snd_seq_client_info_get_client(client);
            if (id == SND_SEQ_CLIENT_SYSTEM || id == self) continue;
            snd_seq_port_info_set_client(info, id);
            snd_seq_port_info_set_port(info, -1);
            while (snd_seq_query_next_port(handle, info) >= 0) {
                const unsigned caps = snd_seq_port_info_get_capability(info);
                // Both bits are needed: one permits reading, the other permits a subscription.
                if ((caps & SND_SEQ_PORT_CAP_READ) == 0 || (caps & SND_SEQ_PORT_CAP_SUBS_READ) == 0) continue;
                if ((snd_seq_port_info_get_type(info) & SND_SEQ_PORT_TYPE_MIDI_GENERIC) == 0) continue;
                const int portId = snd_seq_port_info_get_port(info);
                // A port that refuses the connection is left out, so the list holds just the ports
                // we receive from.
                if (snd_seq_connect_from(handle, port, id, portId) < 0) continue;
                ports.push_back(MidiPort{id, portId, snd_seq_port_info_get_name(info),
                                         snd_seq_client_info_get_name(client)});
            }
        }
    }

    snd_seq_t* handle = nullptr;
    int port = -1;
    std::vector<MidiPort> ports;
};

} // namespace

bool MidiInput::Available() {
    // The probe may run before any input is opened, so it installs the quiet handler itself.
    snd_lib_error_set_handler(Quiet);
    snd_seq_t* probe = nullptr;
    if (snd_seq_open(&probe, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) return false;
    snd_seq_close(probe);
    return true;
}

Result<std::unique_ptr<IMidiInput>> MidiInput::Open(const std::string& clientName) {
    auto input = std::make_unique<AlsaMidiInput>();
    if (Status status = input->Open(clientName); !status.Ok())
        return Result<std::unique_ptr<IMidiInput>>::Failure(std::move(status));
    return Result<std::unique_ptr<IMidiInput>>::Success(std::move(input));
}

} // namespace engine
