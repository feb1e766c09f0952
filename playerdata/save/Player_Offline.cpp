#include "playerdata/save/Player_Offline.h"

#include <filesystem>

#include "core/threading/ProfilerBlock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

std::string Player_Offline::UserCacheKeys::currentUserId = "?";
std::string Player_Offline::UserCacheKeys::activeKeyPrefix = "userslot.0.";
int Player_Offline::UserCacheKeys::currentSlotIndex = 0;

namespace {

template <class P, class M>
std::vector<P> ValuesOf(const M& map) {
    std::vector<P> all;
    all.reserve(map.size());
    for (const auto& [key, value] : map) all.push_back(value);
    return all;
}

} // namespace

// ---- user slots ----

void Player_Offline::UserCacheKeys::ResetState() {
    currentUserId = "?";
    activeKeyPrefix = "userslot.0.";
    currentSlotIndex = 0;
}

std::vector<std::string> Player_Offline::UserCacheKeys::SplitUserIds(const std::string& stored) {
    std::vector<std::string> ids;
    std::string piece;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '\\' && i + 1 < stored.size() && (stored[i + 1] == ';' || stored[i + 1] == '\\')) {
            piece += stored[++i];
        } else if (c == ';') {
            if (!piece.empty()) ids.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) ids.push_back(std::move(piece));
    return ids;
}

std::string Player_Offline::UserCacheKeys::JoinUserIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        if (!joined.empty()) joined += Separator;
        for (std::size_t i = 0; i < id.size(); ++i) {
            const char c = id[i];
            // A backslash is doubled only where it would read as an escape, so
            // ids without ";" keep their plain form.
            const bool escapes = i + 1 == id.size() || id[i + 1] == ';' || id[i + 1] == '\\';
            if (c == ';' || (c == '\\' && escapes)) joined += '\\';
            joined += c;
        }
    }
    return joined;
}

bool Player_Offline::UserCacheKeys::CheckUserIdUpdated(const std::string& newUserId) {
    auto block = ProfilerBlock::Start("Player_Offline.UserCacheKeys.CheckUserIdUpdated");
    const std::string id = newUserId.empty() ? engine::PlayerPrefs::GetString(CurrentUserId, "") : newUserId;
    if (id == currentUserId) return false;
    int slot = 0;
    if (!id.empty()) {
        engine::PlayerPrefs::SetString(CurrentUserId, id);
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
    const int current = PlayerServiceManager::CurrentGenerationId();
    if (loadedGenerationId == current) return cacheValue;
    loadedGenerationId = current;
    const int stored = engine::PlayerPrefs::GetInt(prefsKey, Default());
    if (stored != cacheValue) {
        cacheValue = stored;
        PlayerServiceManager::SmallDataValueChanged(const_cast<PlayerPrefsIntValue*>(this));
    }
    return cacheValue;
}

void Player_Offline::PlayerPrefsIntValue::Value(int value) {
    if (Value() == value) return;
    engine::PlayerPrefs::SetInt(prefsKey, value);
    cacheValue = value;
    loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
    PlayerServiceManager::SmallDataValueChanged(this);
}

void Player_Offline::PlayerPrefsIntValue::OnRemovedValue() { engine::PlayerPrefs::DeleteKey(prefsKey); }

std::string Player_Offline::PlayerPrefsPlayerValue::GetKeyPrefix() const { return UserCacheKeys::activeKeyPrefix; }

Player_Offline::PlayerPrefsPlayerStringValue::PlayerStringValueStoredInFile_unused_guard;
