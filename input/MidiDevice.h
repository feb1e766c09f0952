#pragma once
// One MIDI endpoint as the input layer knows it.
#include <cstdint>
#include <string>

namespace vurn {

struct MidiDevice {
    // The driver's endpoint id.
    std::uint32_t midiId = 0;
    bool hasName = false;
    std::string name;
    // Seen in the latest enumeration.
    bool found = false;
    bool hasDeviceIdentifier = false;
    std::string deviceIdentifier;
    bool hasCreatedController = false;
    // Carried into a device's default mapping; nothing fills them here.
    std::string windowsVendorId;
    std::string windowsProductId;
    std::string macAndIOSManufacturer;
    std::string macAndIOSModel;

    void SetDeviceIdentifier(std::string id) {
        deviceIdentifier = std::move(id);
        hasDeviceIdentifier = true;
    }
};

} // namespace vurn
