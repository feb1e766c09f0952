#pragma once
// The value-provider operations written once for every provider. A provider
// keeps one store per value kind and hands it out as Store(kind); a store
// answers Has, Remove, Get and All by key. Store(kind) may be private when the
// provider befriends these templates.

#include <string>
#include <vector>

#include "playerdata/PlayerValues.h"

namespace vurn {

namespace valuekind {
struct Player {};
struct Device {};
struct String {};
struct Json {};
} // namespace valuekind

// The per-user ints, the per-device ints and the per-user strings.
template <class Self>
class SmallValuesProvider : public virtual IPlayerValuesProvider,
                            public virtual IDeviceValuesProvider,
                            public virtual IStringValuesProvider {
public:
    bool HasPlayerValueForKey(const std::string& key) override { return Of<valuekind::Player>().Has(key); }
    void RemovePlayerValue(const std::string& key) override { Of<valuekind::Player>().Remove(key); }
    PlayerValuePtr GetValue(const std::string& key) override { return Of<valuekind::Player>().Get(key); }
    std::vector<PlayerValuePtr> AllPlayerValues() override { return Of<valuekind::Player>().All(); }

    bool HasDeviceValueForKey(const std::string& key) override { return Of<valuekind::Device>().Has(key); }
    void RemoveDeviceValue(const std::string& key) override { Of<valuekind::Device>().Remove(key); }
    DeviceValuePtr GetDeviceSpecificValue(const std::string& key) override {
        return Of<valuekind::Device>().Get(key);
    }
    std::vector<DeviceValuePtr> AllDeviceValues() override { return Of<valuekind::Device>().All(); }

    bool HasStringValueForKey(const std::string& key) override { return Of<valuekind::String>().Has(key); }
    void RemoveStringValue(const std::string& key) override { Of<valuekind::String>().Remove(key); }
    PlayerStringValuePtr GetStringValue(const std::string& key) override { return Of<valuekind::String>().Get(key); }
    std::vector<PlayerStringValuePtr> AllStringValues() override { return Of<valuekind::String>().All(); }

private:
    // A store may be a member (a reference) or a view made for the call (a value).
    template <class Kind>
    decltype(auto) Of() {
        return static_cast<Self&>(*this).Store(Kind{});
    }
};

// The large texts.
template <class Self>
class JsonValuesProvider : public virtual IJsonValuesProvider {
public:
    bool HasJsonValueForKey(const std::string& key) override { return Of().Has(key); }
    void RemoveJsonValue(const std::string& key) override { Of().Remove(key); }
    LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key) override { return Of().Get(key); }
    std::vector<LargeStringOrJsonPtr> AllJsonValues() override { return Of().All(); }

private:
    decltype(auto) Of() { return static_cast<Self&>(*this).Store(valuekind::Json{}); }
};

} // namespace vurn
