// MidiKey: its name; its state comes from the MIDI controller.
#include "input/Keys.h"

namespace vurn {

std::string MidiKey::ChannelName(std::uint8_t channel) {
    return channel < kAllChannels ? "Ch" + std::to_string(channel + 1) : std::string("All");
}

std::string MidiKey::GetName() { return ChannelName(midiChannel) + " Note:" + std::to_string(noteNumber); }

} // namespace vurn
