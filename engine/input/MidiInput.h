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
};

struct MidiEvent {
    enum class Kind { ControlChange, NoteOn, NoteOff };
    Kind kind = Kind::ControlChange;
    // The port it came from, as the platform numbers them.
    int client = 0;
    int port = 0;
    // A control change's value, a note's number.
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
