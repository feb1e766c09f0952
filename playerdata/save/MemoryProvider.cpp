#include "playerdata/save/MemoryProvider.h"

namespace vurn {
namespace {

template <class V, class P, class M>
P GetOrMake(M& map, const std::string& key) {
    if (key.empty()) return nullptr;
    auto& value = map[key];
    if (!value) value = std::make_shared<V>(key);
    return value;
}

template <class P, class M>
std::vector<P> ValuesOf(const M& map) {
    std::vector<P> all;
    all.reserve(map.size());
    for (const auto& [key, value] : map) all.push_back(value);
    return all;
}

} // namespace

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
    auto it = nullStringValues.find(existingKey);
    if (it == nullStringValues.end()) return;
    auto value = it->second;
    nullStringValues.erase(it);
    nullStringValues[newKey] = value;
}

} // namespace vurn
