// OfflineRequestManager: the stored queue of progress requests and its replay.
#include "server/offline/OfflineRequestManager.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/PlayerServiceManager.h"
#include "protocol/MessageText.h"
#include "protocol/MessageWire.h"
#include "server/session/QelmoGM.h"

namespace vurn {

namespace {

// Keeps progress requests in the player data until the server has answered them, and replays them
// one at a time. TryUploadOfflineRequest copies the stored queue; ReplayHead sends the head of
// that copy through a table keyed by type name, and OnHeadAnswered removes or keeps the stored
// entry and moves on until FinishReplay raises the event. The store itself is read afresh and
// rewritten for each change, so requests added during a replay survive it. Entries whose first
// send is still out are marked in a shared multiset, and the replay passes over them.
PlayerStringValuePtr StoredValue() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager ? manager->GetStringValue(OfflineRequestManager::KEY_OFFLINE_REQUEST_LIST) : nullptr;
}

// The null character keeps the type and the bytes apart; without it, type "AB" with "C" and type
// "A" with "BC" would give the same key.
std::string Identity(const OfflineRequest& entry) {
    return entry.type + '\0' + std::string(entry.requestBytes.begin(), entry.requestBytes.end());
}

// A multiset, because two equal requests can be out at once and each needs its own mark.
std::multiset<std::string>& FirstAttempts() {
    static std::multiset<std::string> attempts;
    return attempts;
}

// Calls the replay's handlers: `answered` with no code for a success, else the failure code.
using Answered = std::function<void(std::optional<int>)>;
using Dispatch = std::function<bool(QelmoGM&, const OfflineRequest&, const std::string& token, Answered)>;

// The stored bytes carry the token from the time they were saved, so the current session's token
// is put in before sending. When the bytes do not parse, the request is left untouched.
template <class Request>
bool ParseForReplay(const OfflineRequest& entry, const std::string& token, Request& request) {
    auto parsed = protocol::Parse<Request>(entry.requestBytes);
    if (!parsed) return false;
    request = std::move(parsed.value);
    request.mutable_commonparams()->set_token(token);
    return true;
}

// Makes the table entry for operations whose failure handler takes just a code. A false result
// means that nothing was sent and answered will not be called; ReplayHead relies on that to carry
// on by itself.
template <class Request, class Reply, auto Operation>
Dispatch Replays() {
    return [](QelmoGM& gm, const OfflineRequest& entry, const std::string& token, Answered answered) {
        Request request;
        if (!ParseForReplay(entry, token, request)) return false;
        (gm.*Operation)(
            request, [answered](const Reply&) { answered(std::nullopt); },
            [answered](int code) { answered(code); });
        return true;
    };
}

// Built once, on first use. The keys have to equal the names that AddRequestToOfflineList stores,
// since ReplayHead drops a type it does not find here; a new kind of offline request therefore
// needs a line in this table.
const std::map<std::string, Dispatch>& DispatchTable() {
    static const std::map<std::string, Dispatch> table = [] {
        std::map<std::string, Dispatch> t;
        t["AutoIncEnergyRequest"] =
            Replays<pb::AutoIncEnergyRequest, pb::AutoIncEnergyResponse, &QelmoGM::AutoIncreaseEnergy>();
        t["UpdateTutorialRequest"] =
            Replays<pb::UpdateTutorialRequest, pb::UpdateTutorialResponse, &QelmoGM::UploadTutorialData>();
        t["FinishGameCareerRequest"] =
            Replays<pb::FinishGameCareerRequest, pb::FinishGameCareerResponse, &QelmoGM::UploadFinishGameCareer>();
        t["ReceiveAdRewardRequest"] =
            Replays<pb::ReceiveAdRewardRequest, pb::ReceiveAdRewardResponse, &QelmoGM::ReceiveAdReward>();
        t["FinishGameTrackRequest"] =
            Replays<pb::FinishGameTrackRequest, pb::FinishGameTrackResponse, &QelmoGM::UploadFinishGameTrack>();
        t["ReceiveRewardRequest"] =
            Replays<pb::ReceiveRewardRequest, pb::ReceiveRewardResponse, &QelmoGM::ReceiveLevelUpReward>();
        // Written out by hand because this operation's failure handler takes a second argument,
        // which the handler made by Replays does not accept.
        t["ReceiveLevelRewardRequest"] = [](QelmoGM& gm, const OfflineRequest& entry, const std::string& token,
                                            Answered answered) {
            pb::ReceiveLevelRewardRequest request;
            if (!ParseForReplay(entry, token, request)) return false;
            gm.ReceiveLevelReward(
                request, [answered](const pb::ReceiveLevelRewardResponse&) { answered(std::nullopt); },
                [answered](int code, bool) { answered(code); });
            return true;
        };
        return t;
    }();
    return table;
}

// With these three codes the entry stays stored for a later replay. Any other failure code counts
// as the server's final answer, and the entry is removed just as after a success.
bool KeepsForNextReplay(int code) {
    return code == QelmoGM::CODE_TOKEN_INVALID || code == QelmoGM::CODE_TOKEN_EXPIRE ||
           code == QelmoGM::CODE_NETWORK_ERROR;
}

} // namespace

// Raised when a replay has gone through its whole queue, even if some entries were kept for the
// next one.
engine::Event<>& OfflineRequestManager::OnUploadSuccess() {
    static engine::Event<> event;
    return event;
}

void OfflineRequestManager::ResetForTests() {
    OnUploadSuccess().Clear();
    FirstAttempts().clear();
    developmentKeys = false;
}

void OfflineRequestManager::Awake() {
    SingletonScript::Awake();
    engine::DontDestroyOnLoad(this);
}

// None stands for missing player data as well as for text that does not decode. A stored queue
// without entries is a different result: a value that is empty.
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

// A missing or unreadable store counts as an empty queue, and the save then replaces it. The
// returned entry is equal to the stored one, which is how the remove and first-attempt methods
// recognise it, as entries carry no id.
OfflineRequest OfflineRequestManager::AddRequestToOfflineList(const google::protobuf::Message& request) {
    OfflineRequestQueue queue = GetOfflineRequestListFromPrefs().value_or(OfflineRequestQueue{});
    OfflineRequest entry{protocol::StoredTypeName(request), protocol::Serialize(request)};
    queue.push_back(entry);
    SaveOfflineRequestListToPrefs(queue);
    return entry;
}

// Reads the store again instead of using the replay's copy, so entries added in the meantime are
// written back too. Only the first equal entry goes: removing A from A, B, A leaves B, A.
void OfflineRequestManager::RemoveRequestFromOfflineList(const OfflineRequest& entry) {
    auto queue = GetOfflineRequestListFromPrefs();
    if (!queue) return;
    const auto found = std::find(queue->begin(), queue->end(), entry);
    if (found == queue->end()) return;
    queue->erase(found);
    SaveOfflineRequestListToPrefs(*queue);
}

void OfflineRequestManager::BeginFirstAttempt(const OfflineRequest& entry) { FirstAttempts().insert(Identity(entry)); }

void OfflineRequestManager::EndFirstAttempt(const OfflineRequest& entry) {
    auto& attempts = FirstAttempts();
    // Erasing by iterator takes out one mark; erasing by key would also drop the marks of equal
    // requests that are still out.
    if (auto found = attempts.find(Identity(entry)); found != attempts.end()) attempts.erase(found);
}

void OfflineRequestManager::TryUploadOfflineRequest(std::function<void()> onSuccess) {
    QelmoGM* gm = engine::ProcessInstance<QelmoGM>::Get();
    // One replay at a time, and only with a session token. A call turned away here returns before
    // subscribing, so its onSuccess is not run by the replay already going on.
    if (_isUploadingOfflineRequest || !gm || !gm->Token || gm->Token->empty()) return;
    _offlineRequestQueue_failed.clear();
    // Subscribe returns the token only after the handler has been made, so the two share it
    // through a pointer that is filled afterwards.
    if (onSuccess) {
        // Runs once: it takes itself off the event when called.
        auto token = std::make_shared<engine::EventToken>();
        *token = OnUploadSuccess().Subscribe([token, onSuccess = std::move(onSuccess)] {
            OnUploadSuccess().Unsubscribe(*token);
            onSuccess();
        });
    }
    _isUploadingOfflineRequest = true;
    inFlight = false;
    // The replay works on this copy; a request stored from now on waits for the next replay.
    if (auto stored = GetOfflineRequestListFromPrefs())
        _offlineRequestQueue.emplace(stored->begin(), stored->end());
    else
        _offlineRequestQueue.reset();
    _uploadOfflineRequest();
}

void OfflineRequestManager::_uploadOfflineRequest() {
    // A request that fails before it leaves answers inside the call: the loop
    // goes on from here rather than deeper in the stack.
    if (stepping) {
        stepAgain = true;
        return;
    }
    // An answer that comes inside ReplayHead calls this method again, which only sets stepAgain,
    // and the loop takes the next entry. A replay started by an event handler during FinishReplay
    // is picked up in the same way. When the answer comes later, stepAgain stays false and the
    // loop ends until OnHeadAnswered starts it anew.
    stepping = true;
    do {
        stepAgain = false;
        ReplayHead();
    } while (stepAgain && _isUploadingOfflineRequest && !inFlight);
    stepping = false;
}

void OfflineRequestManager::ReplayHead() {
    QelmoGM* gm = engine::ProcessInstance<QelmoGM>::Get();
    while (_offlineRequestQueue && !_offlineRequestQueue->empty()) {
        // A copy, because an answer inside the dispatch call pops the front while the entry is
        // still in use here.
        const OfflineRequest entry = _offlineRequestQueue->front();
        if (FirstAttempts().count(Identity(entry))) {
            // Its first send is still out; that send's answer keeps or removes it.
            _offlineRequestQueue->pop_front();
            continue;
        }
        const auto dispatch = DispatchTable().find(entry.type);
        if (!gm || dispatch == DispatchTable().end()) {
            engine::Log::Warning("OfflineRequestManager: a stored request of the unknown kind \"" + entry.type +
                                 "\" is dropped");
            // Removed from the store as well as from the copy; left there, it would be met and
            // refused again in each later replay.
            RemoveRequestFromOfflineList(entry);
            _offlineRequestQueue->pop_front();
            continue;
        }
        // Set before the dispatch, since an answer inside the call clears it. Set afterwards, it
        // would stay true with no answer to come, and the loop would stop.
        inFlight = true;
        // The reply may arrive after this object is gone; the handle then gives null and the
        // answer is ignored, leaving the entry stored.
        const engine::Handle<OfflineRequestManager> self(this);
        const bool sent = dispatch->second(*gm, entry, gm->Token.value_or(""), [self, entry](std::optional<int> code) {
            if (OfflineRequestManager* manager = self.Get()) manager->OnHeadAnswered(entry, code);
        });
        if (!sent) {
            inFlight = false;
            engine::Log::Warning("OfflineRequestManager: a stored " + entry.type + " does not read and is dropped");
            RemoveRequestFromOfflineList(entry);
            _offlineRequestQueue->pop_front();
            continue;
        }
        return;
    }
    FinishReplay();
}

// Only one request is out at a time, so the answer belongs to the head of the queue. An answer
// that arrives when no replay is running changes nothing. After a network error the entry stays
// stored and is noted as failed; after a success it is removed.
void OfflineRequestManager::OnHeadAnswered(const OfflineRequest& entry, std::optional<int> failureCode) {
    if (!_isUploadingOfflineRequest || !_offlineRequestQueue || _offlineRequestQueue->empty()) return;
    inFlight = false;
    _offlineRequestQueue->pop_front();
    if (failureCode && KeepsForNextReplay(*failureCode)) _offlineRequestQueue_failed.push_back(entry);
    else RemoveRequestFromOfflineList(entry);
    _uploadOfflineRequest();
}

// The flag is cleared before the event is raised, so a handler may start the next replay at once.
// If no readable queue is stored, an empty one is written in its place.
void OfflineRequestManager::FinishReplay() {
    _isUploadingOfflineRequest = false;
    _offlineRequestQueue.reset();
    // Kept entries stayed where they were; nothing stored during the replay is lost.
    if (!GetOfflineRequestListFromPrefs()) SaveOfflineRequestListToPrefs({});
    OnUploadSuccess().Raise();
}

// Empties the whole store, including entries that were not sent yet. The copy of a replay in
// progress is not touched and runs on.
void OfflineRequestManager::ClearUploadedOfflineRequestList() {
    SaveOfflineRequestListToPrefs({});
    _offlineRequestQueue_failed.clear();
}

void OfflineRequestManager::LogStoredRequests() {
    for (const OfflineRequest& entry : GetOfflineRequestListFromPrefs().value_or(OfflineRequestQueue{})) {
        // An entry of an unknown type or with damaged bytes is still listed, with a marker instead
        // of its text, and stays in the store.
        auto parsed = protocol::ParseByTypeName(entry.type, entry.requestBytes);
        // The text form hides the session token.
        engine::Log::Info("~~~~~~~:" + entry.type + "|" +
                          (parsed ? protocol::ToString(*parsed.value) : std::string("<unreadable>")));
    }
}

// Does nothing unless developmentKeys is set: M writes the stored queue to the log, while N
// discards it, unsent progress included.
void OfflineRequestManager::Update() {
    if (!developmentKeys) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) LogStoredRequests();
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) ClearUploadedOfflineRequestList();
}

} // namespace vurn
