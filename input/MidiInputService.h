#pragma once
// The MIDI input service: one record per MIDI endpoint the driver lists, one
// MIDI controller per device, made while the driver is switched on (bound
// from a stored mapping of the device's name, else without bindings) and
// cleared while it is off.
#include <memory>
#include <string>
#include <vector>

#include "input/InputServiceBase.h"
#include "input/MidiDevice.h"

namespace vurn {

class MidiGameController;

class MidiInputService final : public InputServiceBase {
public:
    MidiInputService();
    ~MidiInputService() override;

    std::string InputServiceName() override { return "MidiInputService"; }
    // The driver's per-frame update.
    void InitInputService() override;
    void UpdateInput() override;
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    // Enumerates the devices; true when one has a mapping.
    bool HasAvailableDevices();
    static bool HasAvailableControllerMapping(const MidiDevice& device);

    void UpdateAvailableDevices();
    void UpdateAvailableControllers();
    void RemoveMidiDevice(std::uint32_t midiId);

    const std::vector<std::unique_ptr<MidiGameController>>& midiGameControllers() const { return m_controllers; }
    const std::vector<std::shared_ptr<MidiDevice>>& midiDevices() const { return m_devices; }

    // Made only where the MIDI driver reports itself available.
    static bool DriverAvailable();

private:
    void CreateControllerForMidiDevice(const std::shared_ptr<MidiDevice>& device);

    std::vector<std::unique_ptr<MidiGameController>> m_controllers;
    std::vector<std::shared_ptr<MidiDevice>> m_devices;
};

} // namespace vurn
