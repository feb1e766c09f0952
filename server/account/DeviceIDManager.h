#pragma once
// The device's stable id, sent with every request: kept in the secure key
// storage, made once from the platform's identifier or as a random GUID.
#include <string>

namespace vurn {

// Main thread only.
class DeviceIDManager {
public:
    static constexpr const char* KEY_DEVICEID = "qel_DevId";
    static constexpr int GC_STATUS_SDK_NOT_INITIALIZED = 0;
    static constexpr int GC_STATUS_ENABLED = 1;
    static constexpr int GC_STATUS_DISABLED = 2;

    // Fixed at the first call of a run; the stored id, else one made and stored.
    static std::string GetDeviceID();

    // The platform's unique device identifier: an id of this application made
    // from the machine's id file (never the machine id itself), empty when that
    // file is missing or empty.
    static std::string GetPlatformIdentifier();
    // A new random GUID, 36 characters with hyphens.
    static std::string NewGuid();

    // The machine's id file; tests point it elsewhere (empty: none).
    static inline std::string machineIdFile = "/etc/machine-id";
    // Forgets the id of this run (tests stand for a new run with it).
    static void ForgetForTests() { k_DeviceId.clear(); }

private:
    static inline std::string k_DeviceId;
};

} // namespace vurn
