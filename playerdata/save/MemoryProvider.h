#pragma once
// A provider that keeps every value in memory for this run only. Of the lowest
// priority the registry can still prefer, so it serves reads only when no other
// provider of a kind exists and otherwise just receives the writes.

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "playerdata/save/EngineBaseProvider.h"

namespace vurn {

class MemoryProvider final : public EngineBaseProvider, public ISmallDataService, public IBigDataService {
public:
    class MemoryIntValue;
    class MemoryPlayerValue;
    class MemoryDeviceValue;
    class MemoryStringValue;
    class MemoryLargeStringOrJson;

    MemoryProvider();
    ~MemoryProvider() override;

    int Priority() const override { return INT_MIN + 1; }
    using IProvider::IsSignedIn;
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
    void ResetData() override {}

    bool HasPlayerValueForKey(const std::string& key) override { return nullPlayerValues.count(key) > 0; }
    void RemovePlayerValue(const std::string& key) override { nullPlayerValues.erase(key); }
    PlayerValuePtr GetValue(const std::string& key) override;
    std::vector<PlayerValuePtr> AllPlayerValues() override;
    bool HasDeviceValueForKey(const std::string& key) override { return nullDeviceValues.count(key) > 0; }
    void RemoveDeviceValue(const std::string& key) override { nullDeviceValues.erase(key); }
    DeviceValuePtr GetDeviceSpecificValue(const std::string& key) override;
    std::vector<DeviceValuePtr> AllDeviceValues() override;
    bool HasStringValueForKey(const std::string& key) override { return nullStringValues.count(key) > 0; }
    void RemoveStringValue(const std::string& key) override { nullStringValues.erase(key); }
    PlayerStringValuePtr GetStringValue(const std::string& key) override;
    std::vector<PlayerStringValuePtr> AllStringValues() override;
    void ChangeStringValueKey(const std::string& existingKey, const std::string& newKey);

    bool HasJsonValueForKey(const std::string& key) override { return nullJsonValues.count(key) > 0; }
    void RemoveJsonValue(const std::string& key) override { nullJsonValues.erase(key); }
    LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key) override;
    std::vector<LargeStringOrJsonPtr> AllJsonValues() override;
    bool HasEngineObjectValueForKey(const std::string& key) override { return nullObjValues.count(key) > 0; }
    void RemoveEngineObject(const std::string&) override {}
    void ChangeEngineObjectKey(const std::string&, const std::string&) override {}
    SaveableEngineObjectPtr GetEngineObject(const std::string&, std::type_index) override { return nullptr; }
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override;

private:
    std::map<std::string, PlayerValuePtr> nullPlayerValues;
    std::map<std::string, DeviceValuePtr> nullDeviceValues;
    std::map<std::string, PlayerStringValuePtr> nullStringValues;
    std::map<std::string, LargeStringOrJsonPtr> nullJsonValues;
    std::map<std::string, SaveableEngineObjectPtr> nullObjValues;
};

class MemoryProvider::MemoryIntValue : public IntValueDefaults {
public:
    MemoryIntValue() = default;
    explicit MemoryIntValue(std::string key) : key(std::move(key)), value(DefaultFor(this->key)) {}
    std::string Key() const override { return key; }
    int Value() const override { return value; }
    void Value(int v) override { value = v; }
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
    explicit MemoryStringValue(std::string key) : _value(DefaultFor(key)), _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    std::string Value() const override { return _value; }
    void Value(const std::string& v) override { _value = v; }
    void OnRemovedValue() override {}

private:
    std::string _value;
    std::string _key;
};

class MemoryProvider::MemoryLargeStringOrJson final : public ILargeStringOrJson, public IKeyChangeableDataValue {
public:
    explicit MemoryLargeStringOrJson(std::string key) : _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    std::string Value() const override { return _value; }
    void Value(const std::string& v) override { _value = v; }
    void ResetData() override { _value.clear(); }
    void OnRemovedValue() override {}
    void OnKeyChanged(const std::string& newKey) override { _key = newKey; }

private:
    std::string _value;
    std::string _key;
};

inline const engine::RegisterType<MemoryProvider> memoryProviderType{"vurn::MemoryProvider"};

} // namespace vurn
