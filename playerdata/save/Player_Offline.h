#pragma once
// The offline provider: every per-user int and string and every per-device int
// in the engine's preference store (per-user keys carry the prefix of the
// signed-in user's slot), and the large texts and saved engine objects in the
// save file "offline_save_data.sav" of the persistent-data folder. It also
// keeps the local leaderboards, one small file each in "Leaderboards"; it never
// reports itself signed in, so only callers that ask it directly reach them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/threading/ProfilerBlock.h"
#include "engine/Status.h"
#include "engine/content/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/ValueProviders.h"
#include "playerdata/save/AllTypesSaveDataFile.h"
#include "playerdata/save/EngineBaseProvider.h"
#include "playerdata/save/ValueMaps.h"

namespace vurn {

// Small values kept in the preference store: removing one also deletes its
// preference; a named lookup runs in a profiler block of that name.
template <class V, class P>
class PreferenceValues : public KeyedValues<V, P> {
public:
    explicit PreferenceValues(const char* getBlockName = nullptr) : getBlockName(getBlockName) {}

    P Get(const std::string& key) {
        ProfilerBlock block;
        if (getBlockName) block = ProfilerBlock::Start(getBlockName);
        return KeyedValues<V, P>::Get(key);
    }
    void Remove(const std::string& key) {
        if (auto value = this->Take(key)) value->OnRemovedValue();
        engine::PlayerPrefs::DeleteKey(key);
    }

private:
    const char* getBlockName;
};

class Player_Offline final : public EngineBaseProvider,
                             public ISmallDataService,
                             public IBigDataService,
                             public ITimeDateService,
                             public ILeaderboardsService,
                             public SmallValuesProvider<Player_Offline> {
public:
    class IOfflinePlayerValue;
    class PlayerPrefsIntValue;
    class PlayerPrefsPlayerValue;
    class PlayerPrefsDeviceValue;
    class PlayerPrefsPlayerStringValue;
    class OfflineBigData;
    class OfflineLeaderboard;
    struct UserCacheKeys;

    static constexpr const char* fileName = "offline_save_data.sav";

    Player_Offline();
    ~Player_Offline() override;

    // Provider.
    int Priority() const override { return 0; }
    using IProvider::IsSignedIn;
    bool IsSignedIn(std::type_index) override { return false; }
    bool Init() override;
    // Always fails with "Unsupported".
    void Login(LoginCallback callback) override;
    void Logout() override { displayName.clear(); }
    void SetDisplayName(const std::string& name) override { displayName = name; }
    std::string GetDisplayName() override { return displayName; }

    // Data service.
    void InitDataService() override;
    // Per frame: the save file and the preferences are written when dirty.
    void UpdateDataService() override;
    // At quit: the writes are forced.
    void ShutDownDataService() override;
    bool DataServiceInitialized() override { return true; }
    std::string GetSaveDataPath() override { return EngineBaseProvider::GetSaveDataPath(); }
    void ResetData() override;

    // Large values, in the save file (none before InitDataService).
    bool HasJsonValueForKey(const std::string& key) override;
    void RemoveJsonValue(const std::string& key) override;
    LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key) override;
    std::vector<LargeStringOrJsonPtr> AllJsonValues() override;
    bool HasEngineObjectValueForKey(const std::string& key) override;
    void RemoveEngineObject(const std::string& key) override;
    void ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) override;
    SaveableEngineObjectPtr GetEngineObject(const std::string& key, std::type_index type) override;
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override;

    // Applies the game server's user id (null or empty: the stored one); an
    // unchanged id changes nothing.
    void CheckUserId(const std::string& userId);
    static void UpdatePrefsKey(IOfflinePlayerValue& value);
    void ChangeStringValueKey(const std::string& existingKey, const std::string& newKey);
    // The save-data folder combined with the file name.
    std::string FilePath();

    // Local leaderboards. A name that gives no file name (empty, "." or "..")
    // is refused: downloading it fails, posting to it is dropped.
    void DownloadLeaderboard(const std::string& leaderboardName, LeaderboardResult& result) override;
    void SetLeaderboardValue(const std::string& leaderboardName, const LeaderboardSubmission& submission) override;
    // The board of that name, made (and read from its file) on first request.
    // Names that give the same file name share one board.
    engine::Result<OfflineLeaderboard*> GetLeaderboard(const std::string& key);

    // Statistics in the preference store; the registry never asks this provider.
    bool TryGetStatValue(const std::string& statName, int& value);
    void SetStatValue(const std::string& statName, int value);

private:
    friend class SmallValuesProvider<Player_Offline>;
    auto& Store(valuekind::Player) { return playerValues; }
    auto& Store(valuekind::Device) { return deviceValues; }
    auto& Store(valuekind::String) { return playerStringValues; }

    std::string displayName;
    std::string customId;
    std::unique_ptr<OfflineBigData> bigDataFile;
    PreferenceValues<PlayerPrefsPlayerValue, PlayerValuePtr> playerValues{"Player_Offline_GetValue"};
    PreferenceValues<PlayerPrefsDeviceValue, DeviceValuePtr> deviceValues{"Player_Offline_GetDeviceSpecificValue"};
    PreferenceValues<PlayerPrefsPlayerStringValue, PlayerStringValuePtr> playerStringValues;
    // By file name.
    std::map<std::string, std::unique_ptr<OfflineLeaderboard>> leaderboards;
};

class Player_Offline::IOfflinePlayerValue : public virtual ISmallDataValue {
public:
    virtual std::string PrefsKey() const = 0;
    virtual void PrefsKey(const std::string& value) = 0;
    virtual std::string GetKeyPrefix() const = 0;
};

class Player_Offline::PlayerPrefsIntValue : public IntValueDefaults, public IOfflinePlayerValue {
public:
    explicit PlayerPrefsIntValue(std::string key);
    std::string Key() const override { return key; }
    std::string PrefsKey() const override { return prefsKey; }
    void PrefsKey(const std::string& value) override { prefsKey = value; }
    int Value() const override;
    void Value(int value) override;
    // Deletes this value's preference.
    void OnRemovedValue() override;

protected:
    // The prefs key needs the subclass's prefix: set by the subclass.
    void InitPrefsKey() { prefsKey = GetKeyPrefix() + key; }

private:
    // Reads the preference again for a new generation (kept out of Value's path).
    int Reload(int current) const;

    std::string key;
    std::string prefsKey;
    mutable int cacheValue = 0;
    mutable int loadedGenerationId = 0;
};

class Player_Offline::PlayerPrefsPlayerValue final : public PlayerPrefsIntValue, public IPlayerValue {
public:
    explicit PlayerPrefsPlayerValue(std::string key) : PlayerPrefsIntValue(std::move(key)) { InitPrefsKey(); }
    std::string GetKeyPrefix() const override;
};

class Player_Offline::PlayerPrefsDeviceValue final : public PlayerPrefsIntValue, public IDeviceValue {
public:
    explicit PlayerPrefsDeviceValue(std::string key) : PlayerPrefsIntValue(std::move(key)) { InitPrefsKey(); }
    std::string GetKeyPrefix() const override { return {}; }
};

class Player_Offline::PlayerPrefsPlayerStringValue final : public PlayerStringValueDefaults,
                                                           public IOfflinePlayerValue {
public:
    explicit PlayerPrefsPlayerStringValue(std::string key);
    std::string Key() const override { return key; }
    std::string PrefsKey() const override { return prefsKey; }
    void PrefsKey(const std::string& value) override { prefsKey = value; }
    std::string GetKeyPrefix() const override;
    std::string Value() const override;
    void Value(const std::string& value) override;
    void OnRemovedValue() override;

private:
    std::string key;
    mutable std::string cacheValue;
    mutable int loadedGenerationId = 0;
    std::string prefsKey;
};

class Player_Offline::OfflineBigData final : public AllTypesSaveDataFile {
public:
    explicit OfflineBigData(std::string path) : AllTypesSaveDataFile(std::move(path), false) {}

protected:
    std::string TypeName() const override { return "save file"; }
};

// The user-slot state, shared by the whole program.
struct Player_Offline::UserCacheKeys {
    static constexpr const char* Prefix = "UserCache.";
    static constexpr const char* CurrentUserId = "UserCache.CurrentUserId";
    static constexpr const char* OfflineUserIds = "UserCache.OfflineUserIds";
    static constexpr const char* Separator = ";";
    static constexpr char SeparatorChars[] = {';'};

    static std::string currentUserId;
    static std::string activeKeyPrefix;
    static int currentSlotIndex;

    // True when the user slot changed.
    static bool CheckUserIdUpdated(const std::string& newUserId);
    // The stored list as ids in slot order. An id holding ";" is stored with
    // it escaped ("\;", and "\\" for a backslash that would be read as an
    // escape); empty pieces are dropped.
    static std::vector<std::string> SplitUserIds(const std::string& stored);
    static std::string JoinUserIds(const std::vector<std::string>& ids);
    // Back to the state of a program start.
    static void ResetState();
};

inline const engine::RegisterType<Player_Offline> playerOfflineType{"vurn::Player_Offline"};

} // namespace vurn
