#pragma once
// The maps by key in which the providers keep the values they have made.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vurn {

// The values of one kind by key: V is the type made, P the pointer handed out.
template <class V, class P>
class KeyedValues {
public:
    bool Has(const std::string& key) const { return values.count(key) > 0; }

    // The value of a key, made on first request; null for an empty key.
    P Get(const std::string& key) {
        if (key.empty()) return nullptr;
        auto& value = values[key];
        if (!value) value = std::make_shared<V>(key);
        return value;
    }

    std::vector<P> All() const {
        std::vector<P> all;
        all.reserve(values.size());
        for (const auto& [key, value] : values) all.push_back(value);
        return all;
    }

    // Forgets the value of a key without telling it.
    void Remove(const std::string& key) { Take(key); }

    // Forgets the value of a key and hands it back (null when there is none).
    std::shared_ptr<V> Take(const std::string& key) {
        auto it = values.find(key);
        if (it == values.end()) return nullptr;
        auto value = std::move(it->second);
        values.erase(it);
        return value;
    }

    // Files the value of existingKey under newKey instead (the value itself is unchanged).
    void ChangeKey(const std::string& existingKey, const std::string& newKey) {
        auto it = values.find(existingKey);
        if (it == values.end()) return;
        auto value = it->second;
        values.erase(it);
        values[newKey] = value;
    }

    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

private:
    std::map<std::string, std::shared_ptr<V>> values;
};

} // namespace vurn
