#pragma once
// The stored queue of progress requests that did not reach the server, kept
// in the per-user string value "OfflineRequestList".
#include <functional>
#include <optional>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Event.h"
#include "protocol/Fwd.h"
#include "server/offline/OfflineRequest.h"

namespace vurn {

// Main thread only.
class OfflineRequestManager : public SingletonScript<OfflineRequestManager> {
public:
    static constexpr const char* KEY_OFFLINE_REQUEST_LIST = "OfflineRequestList";

    // Appends the request under its type's name and writes the queue to disk at once.
    static void AddRequestToOfflineList(const google::protobuf::Message& request);
    // None when nothing readable is stored.
    static std::optional<OfflineRequestQueue> GetOfflineRequestListFromPrefs();
    // Stores the queue and flushes it, so a killed process keeps it.
    static void SaveOfflineRequestListToPrefs(const OfflineRequestQueue& queue);

    // Creates the singleton.
    void Init() {}

protected:
    void Awake() override;
};

} // namespace vurn
