#pragma once
// The maps by key in which the providers keep the values they have made.

#include <memory>
#include <string>
#include <vector>

namespace vurn::valuemaps {

// The value of a key, made on first request; null for an empty key.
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

// Files the value of existingKey under newKey instead (the value itself is unchanged).
template <class M>
void ChangeKey(M& map, const std::string& existingKey, const std::string& newKey) {
    auto it = map.find(existingKey);
    if (it == map.end()) return;
    auto value = it->second;
    map.erase(it);
    map[newKey] = value;
}

} // namespace vurn::valuemaps
