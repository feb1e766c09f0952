// MemoryProvider: per-user, per-device and string values kept in memory.
#include "playerdata/save/MemoryProvider.h"

namespace vurn {

MemoryProvider::MemoryProvider() = default;
MemoryProvider::~MemoryProvider() = default;

void MemoryProvider::ChangeStringValueKey(const std::string& existingKey, const std::string& newKey) {
    nullStringValues.ChangeKey(existingKey, newKey);
}

} // namespace vurn
