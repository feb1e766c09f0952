/*
 * Serves player, device, string and JSON values from one keyed map per kind. The two provider
 * bases reach the right map through the Store overloads, which pick it by the value-kind tag. The
 * records are plain objects: setting a value changes a member and goes no further, so there is
 * nothing to load, save or mark dirty. The service methods for start, update and shutdown
 * therefore do nothing, and no order of calls is needed between them. Engine objects are not kept
 * at all.
 */
#pragma once
// A provider that keeps every value in memory for this run only. Of the lowest
// priority the registry can still prefer, so it serves reads only when no other
// provider of a kind exists and otherwise just receives the writes.

#include <climits>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "playerdata/ValueProviders.h"
#include "playerdata/save/EngineBaseProvider.h"
#include "playerdata/save/ValueMaps.h"

namespace vurn {

class MemoryProvider final : public EngineBaseProvider,
                             public ISmallDataService,
                             public IBigDataService,
                             public SmallValuesProvider<MemoryProvider>,
                             public JsonValuesProvider<MemoryProvider> {
public:
    // Only declared here and defined below the class. The constructor and destructor are defined
    // in the .cpp file, where these types are complete.
    class MemoryIntValue;
    class MemoryPlayerValue;
    class MemoryDeviceValue;
    class MemoryStringValue;
    class MemoryLargeStringOrJson;

    MemoryProvider();
    ~MemoryProvider() override;

    // One above the smallest int, which leaves INT_MIN itself as a value below this provider.
    int Priority() const override { return INT_MIN + 1; }
    using IProvider::IsSignedIn;
    // Reports no sign-in for any type, although Init and DataServiceInitialized report success.
    bool IsSignedIn(std::type_index) override { return false; }
    bool Init() override { return true; }
    // The callback is never called.
    void Login(LoginCallback) override {}
    void Logout() override {}
    void SetDisplayName(const std::string&) override {}
    std::string GetDisplayName() override { return {}; }
    IProvider* FallbackProvider() const { return nullptr; }
    bool CanShowInExplorer() const { return false; }
    void ShowInExplorer() {}

    void InitDataService() override {}
    void UpdateDataService() override {}
    void ShutDownDataService() override {}
    bool DataServiceInitialized() override { return true; }
    std::string GetSaveDataPath() override { return EngineBaseProvider::GetSaveDataPath(); }
    // Leaves the maps as they are, so values set earlier in the run can still be read after a
    // reset.
    void ResetData() override {}

    void ChangeStringValueKey(const std::string& existingKey, const std::string& newKey);

    bool HasEngineObjectValueForKey(const std::string& key) override { return nullObjValues.Has(key); }
    void RemoveEngineObject(const std::string&) override {}
    void ChangeEngineObjectKey(const std::string&, const std::string&) override {}
    // Returns null for any key and type, so a caller has to be ready for a missing object.
    SaveableEngineObjectPtr GetEngineObject(const std::string&, std::type_index) override { return nullptr; }
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override { return nullObjValues.All(); }

private:
    // The bases call the private Store overloads on this class, which is why they are friends.
    friend class SmallValuesProvider<MemoryProvider>;
    friend class JsonValuesProvider<MemoryProvider>;
    auto& Store(valuekind::Player) { return nullPlayerValues; }
    auto& Store(valuekind::Device) { return nullDeviceValues; }
    auto& Store(valuekind::String) { return nullStringValues; }
    auto& Store(valuekind::Json) { return nullJsonValues; }

    KeyedValues<MemoryPlayerValue, PlayerValuePtr> nullPlayerValues;
    KeyedValues<MemoryDeviceValue, DeviceValuePtr> nullDeviceValues;
    KeyedValues<MemoryStringValue, PlayerStringValuePtr> nullStringValues;
    KeyedValues<MemoryLargeStringOrJson, LargeStringOrJsonPtr> nullJsonValues;
    // Always empty: this provider keeps no engine objects.
    KeyedValues<ISaveableEngineObject, SaveableEngineObjectPtr> nullObjValues;
};

// Shared by the player and device records, which differ only in the interface they add.
class MemoryProvider::MemoryIntValue : public IntValueDefaults {
public:
    MemoryIntValue() = default;
    // The parameter has been moved from by the time value is set, so DefaultFor has to read
    // this->key. That works because key is declared before value and so is initialised first.
    explicit MemoryIntValue(std::string key) : key(std::move(key)), value(DefaultFor(this->key)) {}
    std::string Key() const override { return key; }
    int Value() const override { return value; }
    void Value(int v) override { value = v; }
    // Nothing to undo: the record holds no link to a file or to its map.
    void OnRemovedValue() override {}

private:
    std::string key;
    int value = 0;
};

class MemoryProvider::MemoryPlayerValue final : public MemoryIntValue, public IPlayerValue {
public:
    using MemoryIntValue::MemoryIntValue;
};

class MemoryProvider::MemoryDeviceValue final : public MemoryIntValue, public IDeviceValue {
public:
    using MemoryIntValue::MemoryIntValue;
};

class MemoryProvider::MemoryStringValue final : public PlayerStringValueDefaults {
public:
    MemoryStringValue() = default;
    // The order is the reverse of the integer record: _value is declared first, so DefaultFor
    // reads the parameter before it is moved into _key. Swapping the two members would hand it a
    // moved-from string.
    explicit MemoryStringValue(std::string key) : _value(DefaultFor(key)), _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    std::string Value() const override { return _value; }
    void Value(const std::string& v) override { _value = v; }
    void OnRemovedValue() override {}

private:
    std::string _value;
    std::string _key;
};

// Starts with an empty text, without asking for a default as the string record does.
class MemoryProvider::MemoryLargeStringOrJson final : public ILargeStringOrJson, public IKeyChangeableDataValue {
public:
    explicit MemoryLargeStringOrJson(std::string key) : _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    std::string Value() const override { return _value; }
    void Value(const std::string& v) override { _value = v; }
    // Clears the text but keeps the key, so the record still answers to the same name.
    void ResetData() override { _value.clear(); }
    void OnRemovedValue() override {}
    // Only the record's own copy of the key changes here; its place in a map is not touched.
    void OnKeyChanged(const std::string& newKey) override { _key = newKey; }

private:
    std::string _value;
    std::string _key;
};

// Being inline, this is one object for the whole program however many sources include the header,
// so the type is registered once.
inline const engine::RegisterType<MemoryProvider> memoryProviderType{"vurn::MemoryProvider"};

} // namespace vurn
