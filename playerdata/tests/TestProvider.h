/*
 * Stands in for real providers with one class that offers an account, small values and large texts
 * from plain maps in memory. The registry reaches the values through the interfaces, while tests
 * use Player, Device and String to get the same objects with their fields open. A missing value is
 * created on first request and shared from then on, so both sides see each other's writes. Init
 * and the data service's start, update and shutdown add an entry to a journal common to the
 * instances, which lets a test check the order across providers.
 */
#pragma once
// An in-memory provider for the tests: every kind of small value plus large
// texts, with a priority of choice and a journal of the calls the registry makes.

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "playerdata/PlayerServiceManager.h"

namespace vurn::testing {

// Calls made by the registry, in order, across all test services.
std::vector<std::string>& Journal();

// Base selects the interface, so one implementation serves both player and device values.
template <class Base>
class TestIntValue final : public IntValueDefaults, public Base {
public:
    explicit TestIntValue(std::string key) : key(std::move(key)) {}
    std::string Key() const override { return key; }
    // The default is looked up on each read, so one added later shows at once, until the first
    // write.
    int Value() const override { return stored ? value : Default(); }
    void Value(int v) override {
        // This flag, not the number, decides what is read: a written 0 stays 0 even under a
        // default of 10.
        stored = true;
        value = v;
        // Counts calls rather than changes, so writing the same number twice gives 2.
        ++writes;
    }
    // Just notes the removal. The object stays usable for whoever still holds a pointer to it, so
    // a test can look at the flag afterwards.
    void OnRemovedValue() override { removed = true; }

    std::string key;
    int value = 0;
    bool stored = false;
    bool removed = false;
    int writes = 0;
};

class TestStringValue final : public PlayerStringValueDefaults {
public:
    explicit TestStringValue(std::string key) : key(std::move(key)) {}
    std::string Key() const override { return key; }
    std::string Value() const override { return stored ? value : Default(); }
    void Value(const std::string& v) override {
        stored = true;
        value = v;
    }
    void OnRemovedValue() override { removed = true; }

    std::string key;
    std::string value;
    bool stored = false;
    bool removed = false;
};

// Large texts have no registered defaults here: unwritten and reset ones alike read as empty.
class TestLargeString final : public ILargeStringOrJson {
public:
    explicit TestLargeString(std::string key) : key(std::move(key)) {}
    std::string Key() const override { return key; }
    void ResetData() override { value.clear(); }
    void OnRemovedValue() override {}
    std::string Value() const override { return value; }
    void Value(const std::string& v) override { value = v; }

    std::string key;
    std::string value;
};

class TestProvider : public IProvider, public ISmallDataService, public IBigDataService {
public:
    explicit TestProvider(int priority = 0, std::string name = "TestProvider")
        : priority(priority), name(std::move(name)) {}

    int Priority() const override { return priority; }

    // Provider.
    bool IsSignedIn(std::type_index) override { return signedIn; }
    // The entry is made before the result is returned, so an Init that a test makes fail through
    // initResult is in the journal too.
    bool Init() override {
        Journal().push_back(name + ".Init");
        return initResult;
    }
    // Answers before returning, with a failed result, and leaves signedIn alone; a test can set
    // that field directly.
    void Login(LoginCallback callback) override {
        if (callback) callback(PSMLoginResult{false, "", "", "Unsupported"});
    }
    void Logout() override {}
    void SetDisplayName(const std::string& displayName) override { this->displayName = displayName; }
    std::string GetDisplayName() override { return displayName; }
    std::string GetUserUID() override { return name; }
    std::uint32_t CurrentUnixTime() override { return 0; }
    void RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus) override {}
    void RegisterRichPresenceJoinCallback(RichPresenceJoinCallback) override {}
    void RegisterForNewCommandArguments(NewArgumentsReceivedCallback) override {}

    // Data service.
    void InitDataService() override { Journal().push_back(name + ".InitDataService"); }
    void UpdateDataService() override { Journal().push_back(name + ".UpdateDataService"); }
    void ShutDownDataService() override { Journal().push_back(name + ".ShutDownDataService"); }
    bool DataServiceInitialized() override { return true; }
    std::string GetSaveDataPath() override { return {}; }
    // Small values are reset in place, so their map entries and pointers to them remain valid;
    // large texts keep their content.
    void ResetData() override {
        for (auto& [key, value] : players) value->ResetData();
        for (auto& [key, value] : devices) value->ResetData();
        for (auto& [key, value] : strings) value->ResetData();
    }

    // Small values.
    bool HasPlayerValueForKey(const std::string& key) override { return players.count(key) > 0; }
    // Erasing releases the map's share only. Other holders keep the old object, OnRemovedValue
    // isn't called, and the next request for the key makes a new value.
    void RemovePlayerValue(const std::string& key) override { players.erase(key); }
    // An empty key would get an entry like any other, so refusing empty keys is up to the caller.
    PlayerValuePtr GetValue(const std::string& key) override { return Player(key); }
    std::vector<PlayerValuePtr> AllPlayerValues() override { return All<PlayerValuePtr>(players); }
    bool HasDeviceValueForKey(const std::string& key) override { return devices.count(key) > 0; }
    void RemoveDeviceValue(const std::string& key) override { devices.erase(key); }
    DeviceValuePtr GetDeviceSpecificValue(const std::string& key) override { return Device(key); }
    std::vector<DeviceValuePtr> AllDeviceValues() override { return All<DeviceValuePtr>(devices); }
    bool HasStringValueForKey(const std::string& key) override { return strings.count(key) > 0; }
    void RemoveStringValue(const std::string& key) override { strings.erase(key); }
    PlayerStringValuePtr GetStringValue(const std::string& key) override { return String(key); }
    std::vector<PlayerStringValuePtr> AllStringValues() override { return All<PlayerStringValuePtr>(strings); }

    // Large values.
    bool HasJsonValueForKey(const std::string& key) override { return large.count(key) > 0; }
    void RemoveJsonValue(const std::string& key) override { large.erase(key); }
    LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key) override {
        // For a new key the lookup inserts a null pointer, which is filled in right away. Player,
        // Device and String work the same way.
        auto& value = large[key];
        if (!value) value = std::make_shared<TestLargeString>(key);
        return value;
    }
    std::vector<LargeStringOrJsonPtr> AllJsonValues() override { return All<LargeStringOrJsonPtr>(large); }
    bool HasEngineObjectValueForKey(const std::string&) override { return false; }
    void RemoveEngineObject(const std::string&) override {}
    void ChangeEngineObjectKey(const std::string&, const std::string&) override {}
    SaveableEngineObjectPtr GetEngineObject(const std::string&, std::type_index) override { return nullptr; }
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override { return {}; }

    std::shared_ptr<TestIntValue<IPlayerValue>> Player(const std::string& key) {
        auto& value = players[key];
        if (!value) value = std::make_shared<TestIntValue<IPlayerValue>>(key);
        return value;
    }
    std::shared_ptr<TestIntValue<IDeviceValue>> Device(const std::string& key) {
        auto& value = devices[key];
        if (!value) value = std::make_shared<TestIntValue<IDeviceValue>>(key);
        return value;
    }
    std::shared_ptr<TestStringValue> String(const std::string& key) {
        auto& value = strings[key];
        if (!value) value = std::make_shared<TestStringValue>(key);
        return value;
    }

    int priority;
    std::string name;
    bool initResult = true;
    bool signedIn = false;
    std::string displayName;
    std::map<std::string, std::shared_ptr<TestIntValue<IPlayerValue>>> players;
    std::map<std::string, std::shared_ptr<TestIntValue<IDeviceValue>>> devices;
    std::map<std::string, std::shared_ptr<TestStringValue>> strings;
    std::map<std::string, std::shared_ptr<TestLargeString>> large;

private:
    // P has to be named by the caller, as it can't be deduced from the argument. The values come
    // out in key order and share ownership with the map.
    template <class P, class M>
    static std::vector<P> All(const M& map) {
        std::vector<P> all;
        for (const auto& [key, value] : map) all.push_back(value);
        return all;
    }
};

// Distinct provider types for start-up registration (one service per type).
template <int P, int Tag>
class Provider final : public TestProvider {
public:
    // Tag makes types of equal priority distinct and also names them: Provider<2, 1> has priority
    // 2 and the name "Provider1".
    Provider() : TestProvider(P, "Provider" + std::to_string(Tag)) {}
};

} // namespace vurn::testing
