// Player_Offline: values in the preference store, per-user cache keys and user changes.
#include "playerdata/save/Player_Offline.h"

#include <filesystem>

#include "core/threading/ProfilerBlock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/OfflineLeaderboard.h"

namespace vurn {

// "?" differs from the empty id, so the first check counts as a change even when no user id is
// stored. These three fields describe one slot and must change together.
std::string Player_Offline::UserCacheKeys::currentUserId = "?";
std::string Player_Offline::UserCacheKeys::activeKeyPrefix = "userslot.0.";
int Player_Offline::UserCacheKeys::currentSlotIndex = 0;

// ---- user slots ----

void Player_Offline::UserCacheKeys::ResetState() {
    // Resets only the state in memory. The stored current id and id list stay, so the next check
    // finds the same slots again.
    currentUserId = "?";
    activeKeyPrefix = "userslot.0.";
    currentSlotIndex = 0;
}

// Undoes JoinUserIds: the stored text "a\;b;c" gives the two ids "a;b" and "c".
std::vector<std::string> Player_Offline::UserCacheKeys::SplitUserIds(const std::string& stored) {
    std::vector<std::string> ids;
    std::string piece;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        // A backslash is an escape only before ";" or another backslash. Anywhere else, as in
        // "a\b" or at the very end, it is an ordinary character of the id.
        if (c == '\\' && i + 1 < stored.size() && (stored[i + 1] == ';' || stored[i + 1] == '\\')) {
            piece += stored[++i];
        } else if (c == ';') {
            if (!piece.empty()) ids.push_back(std::move(piece));
            // A moved-from string has unspecified contents, so it is cleared before the next id is
            // collected.
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last id has no separator after it, so the loop leaves it in piece.
    if (!piece.empty()) ids.push_back(std::move(piece));
    return ids;
}

std::string Player_Offline::UserCacheKeys::JoinUserIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        // Non-empty text means an id was already written; this holds because empty ids are skipped
        // above.
        if (!joined.empty()) joined += Separator;
        for (std::size_t i = 0; i < id.size(); ++i) {
            const char c = id[i];
            // A backslash is doubled only where it would read as an escape, so
            // ids without ";" keep their plain form.
            const bool escapes = i + 1 == id.size() || id[i + 1] == ';' || id[i + 1] == '\\';
            // The ids "a\" and "b" join to "a\\;b". With a single backslash the text would read
            // back as one id, "a;b".
            if (c == ';' || (c == '\\' && escapes)) joined += '\\';
            joined += c;
        }
    }
    return joined;
}

bool Player_Offline::UserCacheKeys::CheckUserIdUpdated(const std::string& newUserId) {
    auto block = ProfilerBlock::Start("Player_Offline.UserCacheKeys.CheckUserIdUpdated");
    // An empty argument falls back to the id stored by an earlier run, which may itself be empty.
    const std::string id = newUserId.empty() ? engine::PlayerPrefs::GetString(CurrentUserId, "") : newUserId;
    if (id == currentUserId) return false;
    // Without any id, slot 0 is used and nothing is stored. The first id ever listed also gets
    // slot 0, so that user takes over the values saved before an id was known.
    int slot = 0;
    if (!id.empty()) {
        engine::PlayerPrefs::SetString(CurrentUserId, id);
        // A slot is the id's position in this list, so ids may only be appended: removing or
        // reordering them would point users at each other's keys. With "u1;u2" stored, "u2" gets
        // slot 1 and the prefix "userslot.1.", and a new "u3" is appended as slot 2.
        std::vector<std::string> ids = SplitUserIds(engine::PlayerPrefs::GetString(OfflineUserIds, ""));
        slot = -1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) {
                slot = static_cast<int>(i);
                break;
            }
        if (slot < 0) {
            slot = static_cast<int>(ids.size());
            ids.push_back(id);
            engine::PlayerPrefs::SetString(OfflineUserIds, JoinUserIds(ids));
        }
    }
    currentUserId = id;
    currentSlotIndex = slot;
    activeKeyPrefix = "userslot." + std::to_string(slot) + ".";
    return true;
}

// ---- values ----

Player_Offline::PlayerPrefsIntValue::PlayerPrefsIntValue(std::string key)
    : key(std::move(key)), cacheValue(DefaultFor(this->key)) {}

int Player_Offline::PlayerPrefsIntValue::Value() const {
    // Read every frame by some callers: the cached answer costs a compare.
    const int current = PlayerServiceManager::CurrentGenerationId();
    if (loadedGenerationId == current) [[likely]]
        return cacheValue;
    return Reload(current);
}

[[gnu::noinline]] int Player_Offline::PlayerPrefsIntValue::Reload(int current) const {
    // Marked as loaded before the change is announced, so a listener that calls Value() gets the
    // cached number instead of entering Reload again.
    loadedGenerationId = current;
    // The default by the kept key: Default() would copy the key, and this runs mid-play.
    const int stored = engine::PlayerPrefs::GetInt(prefsKey, DefaultFor(key));
    // The cache starts at the default, so the first read of a value that was never stored
    // announces nothing.
    if (stored != cacheValue) {
        cacheValue = stored;
        PlayerServiceManager::SmallDataValueChanged(const_cast<PlayerPrefsIntValue*>(this));
    }
    return cacheValue;
}

void Player_Offline::PlayerPrefsIntValue::Value(int value) {
    // Value() first catches up with the current generation, so the comparison is against the
    // stored number. Setting a missing value to its default therefore writes nothing and leaves
    // the key absent.
    if (Value() == value) return;
    engine::PlayerPrefs::SetInt(prefsKey, value);
    cacheValue = value;
    // The cache already holds what was written, so the next read in this generation does not go
    // back to the store.
    loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
    PlayerServiceManager::SmallDataValueChanged(this);
}

// Deletes the key with its prefix; PreferenceValues::Remove itself deletes only the plain key.
void Player_Offline::PlayerPrefsIntValue::OnRemovedValue() { engine::PlayerPrefs::DeleteKey(prefsKey); }

std::string Player_Offline::PlayerPrefsPlayerValue::GetKeyPrefix() const { return UserCacheKeys::activeKeyPrefix; }

Player_Offline::PlayerPrefsPlayerStringValue::PlayerPrefsPlayerStringValue(std::string key)
    : key(std::move(key)), cacheValue(DefaultFor(this->key)) {
    // Reads this->key, since the parameter of the same name has already been moved from.
    prefsKey = GetKeyPrefix() + this->key;
}

std::string Player_Offline::PlayerPrefsPlayerStringValue::GetKeyPrefix() const {
    return UserCacheKeys::activeKeyPrefix;
}

// Works like the int value's Value and Reload in one: the store is read once per generation, and a
// change is announced only after the cache holds the new text.
std::string Player_Offline::PlayerPrefsPlayerStringValue::Value() const {
    const int current = PlayerServiceManager::CurrentGenerationId();
    if (loadedGenerationId == current) return cacheValue;
    loadedGenerationId = current;
    std::string stored = engine::PlayerPrefs::GetString(prefsKey, Default());
    if (stored != cacheValue) {
        cacheValue = std::move(stored);
        PlayerServiceManager::SmallDataValueChanged(const_cast<PlayerPrefsPlayerStringValue*>(this));
    }
    return cacheValue;
}

void Player_Offline::PlayerPrefsPlayerStringValue::Value(const std::string& value) {
    if (Value() == value) return;
    engine::PlayerPrefs::SetString(prefsKey, value);
    cacheValue = value;
    loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
    PlayerServiceManager::SmallDataValueChanged(this);
}

void Player_Offline::PlayerPrefsPlayerStringValue::OnRemovedValue() { engine::PlayerPrefs::DeleteKey(prefsKey); }

// ---- provider ----

Player_Offline::Player_Offline() = default;
// Defined here, where OfflineLeaderboard is a complete type: the header only declares it, and the
// unique_ptrs in the map need the full type to delete their boards.
Player_Offline::~Player_Offline() = default;

bool Player_Offline::Init() {
    if (auto* manager = PlayerServiceManager::Instance()) customId = manager->GetCustomPlayerId();
    // The empty id selects the user stored by an earlier run, so per-user keys have their slot
    // before a server id arrives.
    CheckUserId({});
    return true;
}

void Player_Offline::Login(LoginCallback callback) {
    // The callback runs before Login returns; it may be empty.
    if (callback) callback(PSMLoginResult{false, {}, {}, "Unsupported"});
}

void Player_Offline::CheckUserId(const std::string& userId) {
    auto block = ProfilerBlock::Start("Player_Offline.CheckUserId");
    // Has to come first: it sets the prefix that the key updates below read.
    if (!UserCacheKeys::CheckUserIdUpdated(userId)) return;
    PlayerServiceManager::ClearCache();
    // Every per-user value, whatever its kind, moves to the new slot's keys.
    for (auto& [key, value] : playerValues) UpdatePrefsKey(*value);
    // Device values are left out because their prefix is empty, so their keys are the same for
    // every user.
    for (auto& [key, value] : playerStringValues) UpdatePrefsKey(*value);
}

// Changes only the key. The cached value stays in use until the generation id differs from the one
// it was loaded in.
void Player_Offline::UpdatePrefsKey(IOfflinePlayerValue& value) { value.PrefsKey(value.GetKeyPrefix() + value.Key()); }

std::string Player_Offline::FilePath() {
    return (std::filesystem::path(GetSaveDataPath()) / fileName).string();
}

void Player_Offline::InitDataService() { bigDataFile = std::make_unique<OfflineBigData>(FilePath()); }

void Player_Offline::UpdateDataService() {
    // The frame only queues: serialising and flushing run on the background writer.
    if (bigDataFile) bigDataFile->WriteToDiskInBackgroundIfDirty();
    engine::PlayerPrefs::SaveInBackground();
}

void Player_Offline::ShutDownDataService() {
    // The file is null if InitDataService never ran; the preferences below are saved either way.
    if (bigDataFile) bigDataFile->WriteToDiskIfDirty(true);
    engine::PlayerPrefs::Save();
}

void Player_Offline::ResetData() {
    // Goes through the setter, so values already at their default are skipped and the others are
    // written and announced. Only the active slot's keys are touched; other users' slots and the
    // local leaderboards stay.
    for (auto& [key, value] : playerValues) value->Value(value->Default());
    for (auto& [key, value] : playerStringValues) value->Value(value->Default());
    for (auto& [key, value] : deviceValues) value->ResetData();
    if (bigDataFile) bigDataFile->ResetData();
}

void Player_Offline::ChangeStringValueKey(const std::string& existingKey, const std::string& newKey) {
    playerStringValues.ChangeKey(existingKey, newKey);
}

bool Player_Offline::HasJsonValueForKey(const std::string& key) {
    return bigDataFile && bigDataFile->HasJsonValueForKey(key);
}
void Player_Offline::RemoveJsonValue(const std::string& key) {
    if (bigDataFile) bigDataFile->RemoveJsonValue(key);
}
LargeStringOrJsonPtr Player_Offline::GetLargeStringOrJson(const std::string& key) {
    return bigDataFile ? bigDataFile->GetLargeStringOrJson(key) : nullptr;
}
std::vector<LargeStringOrJsonPtr> Player_Offline::AllJsonValues() {
    return bigDataFile ? bigDataFile->AllJsonValues() : std::vector<LargeStringOrJsonPtr>{};
}
bool Player_Offline::HasEngineObjectValueForKey(const std::string& key) {
    return bigDataFile && bigDataFile->HasEngineObjectValueForKey(key);
}
void Player_Offline::RemoveEngineObject(const std::string& key) {
    if (bigDataFile) bigDataFile->RemoveEngineObject(key);
}
void Player_Offline::ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) {
    if (bigDataFile) bigDataFile->ChangeEngineObjectKey(existingKey, newKey);
}
SaveableEngineObjectPtr Player_Offline::GetEngineObject(const std::string& key, std::type_index type) {
    return bigDataFile ? bigDataFile->GetEngineObject(key, type) : nullptr;
}
std::vector<SaveableEngineObjectPtr> Player_Offline::AllEngineObjects() {
    return bigDataFile ? bigDataFile->AllEngineObjects() : std::vector<SaveableEngineObjectPtr>{};
}

bool Player_Offline::TryGetStatValue(const std::string& statName, int& value) {
    // Tells a stored 0 from a missing statistic; when it is missing, the caller's value is left as
    // it was.
    if (!engine::PlayerPrefs::HasKey(statName)) return false;
    value = engine::PlayerPrefs::GetInt(statName, value);
    return true;
}

// The name is the whole key, with no slot prefix, so all users of the device share one value per
// statistic.
void Player_Offline::SetStatValue(const std::string& statName, int value) { engine::PlayerPrefs::SetInt(statName, value); }

} // namespace vurn
