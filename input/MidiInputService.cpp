// MidiInputService: device enumeration, removal, and controllers made on switch-on and cleared on switch-off.
#include "input/MidiInputService.h"

#include <algorithm>

#include "engine/input/MidiDriver.h"
#include "input/MidiGameController.h"
#include "input/UserInputMapping.h"

namespace vurn {

// Keeps device records and controllers in step with the MIDI driver. Each UpdateInput refreshes
// the records from the driver's endpoints, makes a controller for any record still lacking one,
// and then updates all controllers. A controller shares its device record with this service, and
// the two are joined by midiId when an endpoint disappears. Bindings come from the mapping store,
// where user assets are searched before built-in ones.
MidiInputService::MidiInputService() = default;
// The store's built-in assets and player value belong to this run's engine and player services.
MidiInputService::~MidiInputService() {
    // Controllers go first, so none of them is left when the store instance is reset.
    m_controllers.clear();
    MidiUserInputMapping::ResetInstance();
}

bool MidiInputService::DriverAvailable() { return engine::MidiDriver::Instance().Available(); }

void MidiInputService::InitInputService() { engine::MidiDriver::Instance().Update(); }

void MidiInputService::UpdateInput() {
    engine::MidiDriver& driver = engine::MidiDriver::Instance();
    if (!driver.Enabled) {
        // The records survive while the driver is off, so their flags must be lowered; otherwise
        // UpdateAvailableControllers would skip them after switch-on and no controller would
        // return.
        for (auto& device : m_devices) device->hasCreatedController = false;
        m_controllers.clear();
        return;
    }
    UpdateAvailableControllers();
    for (auto& controller : m_controllers) controller->UpdateController();
}

void MidiInputService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

void MidiInputService::UpdateAvailableDevices() {
    engine::MidiDriver& driver = engine::MidiDriver::Instance();
    const int count = driver.EndpointCount();
    // Mark and sweep: every record starts as missing, the endpoint loop marks those still listed,
    // and the second loop removes the rest.
    for (auto& device : m_devices) device->found = false;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t id = driver.EndpointId(i);
        auto known = std::find_if(m_devices.begin(), m_devices.end(),
                                  [&](const std::shared_ptr<MidiDevice>& device) { return device->midiId == id; });
        if (known != m_devices.end()) {
            (*known)->found = true;
            continue;
        }
        auto device = std::make_shared<MidiDevice>();
        device->midiId = id;
        device->found = true;
        m_devices.push_back(std::move(device));
    }
    // Walking backwards keeps the remaining indices valid while RemoveMidiDevice erases from this
    // same vector. The bounds check covers a call that erases more than one record.
    for (int i = static_cast<int>(m_devices.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_devices.size())) continue;
        // A copy of the shared pointer, not a reference: the record must stay alive while its
        // vector entry is erased.
        std::shared_ptr<MidiDevice> device = m_devices[static_cast<std::size_t>(i)];
        if (!device->found) {
            RemoveMidiDevice(device->midiId);
            continue;
        }
        // A name or identifier may be absent at first, so it is asked for on each pass until the
        // driver has it, and then kept.
        if (!device->hasName && driver.HasName(device->midiId)) {
            device->name = driver.Name(device->midiId);
            device->hasName = true;
        }
        if (!device->hasDeviceIdentifier && driver.HasDeviceIdentifier(device->midiId))
            device->SetDeviceIdentifier(driver.DeviceIdentifier(device->midiId));
    }
}

// Record and controllers leave together, so no controller stays bound to an endpoint that is gone.
void MidiInputService::RemoveMidiDevice(std::uint32_t midiId) {
    for (int i = static_cast<int>(m_devices.size()) - 1; i >= 0; --i)
        if (m_devices[static_cast<std::size_t>(i)]->midiId == midiId) m_devices.erase(m_devices.begin() + i);
    for (int i = static_cast<int>(m_controllers.size()) - 1; i >= 0; --i) {
        const MidiDevice* device = m_controllers[static_cast<std::size_t>(i)]->midiDevice();
        if (device && device->midiId == midiId) m_controllers.erase(m_controllers.begin() + i);
    }
}

void MidiInputService::UpdateAvailableControllers() {
    UpdateAvailableDevices();
    for (const auto& device : m_devices) {
        if (device->hasCreatedController) continue;
        CreateControllerForMidiDevice(device);
        // Set even when no mapping matched, so a device without bindings still gets just one
        // controller.
        device->hasCreatedController = true;
    }
}

namespace {

// The first match wins. The result points into the store, which keeps ownership; null means no
// asset bears the device's name.
const MidiMappingAsset* MappingFor(const MidiDevice& device) {
    MidiUserInputMapping& store = MidiUserInputMapping::Instance();
    for (const auto& asset : store.userMappingAssets)
        if (asset->DoesMatch(device)) return asset.get();
    for (const MidiMappingAsset* asset : store.inbuiltMappingAssets)
        if (asset && asset->DoesMatch(device)) return asset;
    return nullptr;
}

} // namespace

void MidiInputService::CreateControllerForMidiDevice(const std::shared_ptr<MidiDevice>& device) {
    auto controller = std::make_unique<MidiGameController>();
    controller->SetPlayerId(0);
    controller->SetMidiDevice(device);
    // No edit is open, so binding from the stored mapping writes nothing back.
    if (const MidiMappingAsset* mapping = MappingFor(*device)) mapping->AddAllMappingsToController(*controller);
    // Moving the unique_ptr leaves the controller at its address, which matters because its driver
    // subscriptions captured this.
    m_controllers.push_back(std::move(controller));
}

bool MidiInputService::HasAvailableDevices() {
    // The refresh has side effects: asking this question can add records and can remove vanished
    // devices with their controllers.
    UpdateAvailableDevices();
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [](const std::shared_ptr<MidiDevice>& device) { return HasAvailableControllerMapping(*device); });
}

bool MidiInputService::HasAvailableControllerMapping(const MidiDevice& device) { return MappingFor(device) != nullptr; }

} // namespace vurn
