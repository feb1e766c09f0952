#pragma once
// MIDI input from the platform's MIDI ports: what game code reads of it, and
// the platform's source (the ALSA sequencer on Linux).
#include <memory>
#include <string>
#include <vector>

#include "engine/Status.h"

namespace engine {

struct MidiPort {
    int client = 0;
    int port = 0;
    // The port's own name, and the name of the device (client) that offers it.
    std::string name;
    std::string clientName;
};

struct MidiEvent {
    enum class Kind { ControlChange, NoteOn, NoteOff };
    Kind kind = Kind::ControlChange;
    // The port it came from, as the platform numbers them.
    int client = 0;
    int port = 0;
    // 0-based, as the message carries it (0 to 15).
    int channel = 0;
    // A control change's control number, a note's number.
    int number = 0;
    // A control change's value, a note-on's velocity; 0 for a note-off.
    int value = 0;
};

class IMidiInput {
public:
    virtual ~IMidiInput() = default;
    // Appends the events that came in since the last read, oldest first.
    virtual void ReadEvents(std::vector<MidiEvent>& events) = 0;
    // The ports it listens to.
    virtual const std::vector<MidiPort>& Ports() const = 0;
};

class MidiInput {
public:
    // The platform's MIDI input can be opened (false where there is no
    // sequencer, as in headless tests).
    static bool Available();
    // Opens it under `clientName` and listens to every port others can read
    // MIDI from. A note-on of velocity 0 reads as a note-off.
    static Result<std::unique_ptr<IMidiInput>> Open(const std::string& clientName);
};

} // namespace engine
