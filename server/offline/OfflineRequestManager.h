#pragma once
// The stored queue of progress requests not yet answered by the server, kept
// in the per-user string value "OfflineRequestList", and its replay after a
// login. A progress request is stored before its first send and removed once
// the server answers it, so a process killed meanwhile loses nothing; the
// server knows a request again by its action id, so a replay doubles nothing.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Event.h"
#include "protocol/Fwd.h"
#include "server/offline/OfflineRequest.h"

namespace vurn {

// Main thread only.
class OfflineRequestManager : public SingletonScript<OfflineRequestManager> {
public:
    static constexpr const char* KEY_OFFLINE_REQUEST_LIST = "OfflineRequestList";

    // Raised when a replay has finished, whatever became of its requests.
    static engine::Event<>& OnUploadSuccess();

    // Appends the request under its type's name and writes the queue to disk at
    // once; returns the entry as stored.
    static OfflineRequest AddRequestToOfflineList(const google::protobuf::Message& request);
    // Removes the first stored entry equal to `entry` and writes the queue at
    // once; entries stored meanwhile stay.
    static void RemoveRequestFromOfflineList(const OfflineRequest& entry);
    // None when nothing readable is stored.
    static std::optional<OfflineRequestQueue> GetOfflineRequestListFromPrefs();
    // Stores the queue and flushes it, so a killed process keeps it.
    static void SaveOfflineRequestListToPrefs(const OfflineRequestQueue& queue);

    // A stored request's first send is under way: a replay leaves it alone.
    static void BeginFirstAttempt(const OfflineRequest& entry);
    static void EndFirstAttempt(const OfflineRequest& entry);

    // Replays the stored queue with the current token, one request at a time;
    // `onSuccess` runs once when the replay finishes. Nothing happens, and
    // `onSuccess` is not called, while a replay runs or without a token.
    void TryUploadOfflineRequest(std::function<void()> onSuccess);
    bool IsUploading() const { return _isUploadingOfflineRequest; }
    // Empties the stored queue (the debug panel's delete).
    void ClearUploadedOfflineRequestList();
    // The kept entries of the current or last replay, in the order kept.
    const std::vector<OfflineRequest>& KeptRequests() const { return _offlineRequestQueue_failed; }

    // The developer keys (M: the stored requests to the log, N: empty the
    // queue) act only when the debug tools' development option turns this on.
    static inline bool developmentKeys = false;

    // Creates the singleton.
    void Init() {}
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;

private:
    void _uploadOfflineRequest();
    void ReplayHead();
    void OnHeadAnswered(const OfflineRequest& entry, std::optional<int> failureCode);
    void FinishReplay();
    static void LogStoredRequests();

    std::optional<std::deque<OfflineRequest>> _offlineRequestQueue;
    std::vector<OfflineRequest> _offlineRequestQueue_failed;
    bool _isUploadingOfflineRequest = false;
    // A request sent is in flight until its handler runs.
    bool inFlight = false;
    bool stepping = false;
    bool stepAgain = false;
};

} // namespace vurn
