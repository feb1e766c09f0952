#include "playerdata/save/MemoryProvider.h"

#include "playerdata/save/ValueMaps.h"

namespace vurn {

using valuemaps::GetOrMake;
using valuemaps::ValuesOf;

MemoryProvider::MemoryProvider() = default;
MemoryProvider::~MemoryProvider() = default;

PlayerValuePtr MemoryProvider::GetValue(const std::string& key) {
    return GetOrMake<MemoryPlayerValue, PlayerValuePtr>(nullPlayerValues, key);
}
DeviceValuePtr MemoryProvider::GetDeviceSpecificValue(const std::string& key) {
    return GetOrMake<MemoryDeviceValue, DeviceValuePtr>(nullDeviceValues, key);
}
PlayerStringValuePtr MemoryProvider::GetStringValue(const std::string& key) {
    return GetOrMake<MemoryStringValue, PlayerStringValuePtr>(nullStringValues, key);
}
LargeStringOrJsonPtr MemoryProvider::GetLargeStringOrJson(const std::string& key) {
    return GetOrMake<MemoryLargeStringOrJson, LargeStringOrJsonPtr>(nullJsonValues, key);
}

std::vector<PlayerValuePtr> MemoryProvider::AllPlayerValues() { return ValuesOf<PlayerValuePtr>(nullPlayerValues); }
std::vector<DeviceValuePtr> MemoryProvider::AllDeviceValues() { return ValuesOf<DeviceValuePtr>(nullDeviceValues); }
std::vector<PlayerStringValuePtr> MemoryProvider::AllStringValues() {
    return ValuesOf<PlayerStringValuePtr>(nullStringValues);
}
std::vector<LargeStringOrJsonPtr> MemoryProvider::AllJsonValues() {
    return ValuesOf<LargeStringOrJsonPtr>(nullJsonValues);
}
std::vector<SaveableEngineObjectPtr> MemoryProvider::AllEngineObjects() {
    return ValuesOf<SaveableEngineObjectPtr>(nullObjValues);
}

void MemoryProvider::ChangeStringValueKey(const std::string& existingKey, const std::string& newKey) {
    valuemaps::ChangeKey(nullStringValues, existingKey, newKey);
}

} // namespace vurn
