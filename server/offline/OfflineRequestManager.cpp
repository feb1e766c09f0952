// OfflineRequestManager: the stored queue of progress requests.
#include "server/offline/OfflineRequestManager.h"

#include "engine/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/PlayerServiceManager.h"
#include "protocol/MessageWire.h"

namespace vurn {

namespace {

PlayerStringValuePtr StoredValue() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager ? manager->GetStringValue(OfflineRequestManager::KEY_OFFLINE_REQUEST_LIST) : nullptr;
}

} // namespace

void OfflineRequestManager::Awake() {
    SingletonScript::Awake();
    engine::DontDestroyOnLoad(this);
}

std::optional<OfflineRequestQueue> OfflineRequestManager::GetOfflineRequestListFromPrefs() {
    const PlayerStringValuePtr value = StoredValue();
    if (!value) return std::nullopt;
    return OfflineRequestStoredForm::Decode(value->Value());
}

void OfflineRequestManager::SaveOfflineRequestListToPrefs(const OfflineRequestQueue& queue) {
    const PlayerStringValuePtr value = StoredValue();
    if (!value) {
        engine::Log::Error("OfflineRequestManager: no player data to store the offline requests in");
        return;
    }
    value->Value(OfflineRequestStoredForm::Encode(queue));
    // Progress must survive a kill right after this, not wait for the periodic save.
    if (!engine::PlayerPrefs::Save()) engine::Log::Error("OfflineRequestManager: the offline requests were not written");
}

void OfflineRequestManager::AddRequestToOfflineList(const google::protobuf::Message& request) {
    OfflineRequestQueue queue = GetOfflineRequestListFromPrefs().value_or(OfflineRequestQueue{});
    queue.push_back({protocol::StoredTypeName(request), protocol::Serialize(request)});
    SaveOfflineRequestListToPrefs(queue);
}

} // namespace vurn
