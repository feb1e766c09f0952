#pragma once
// The game server's transport: encrypted POSTs to "/api/v1/" + endpoint, held
// back in registration order while the request before is still unsent.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Status.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "server/net/HttpsTransport.h"

namespace vurn {

// All static; main thread only.
class Http {
public:
    using Bytes = std::vector<std::uint8_t>;
    using BytesCallback = std::function<void(const Bytes&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    static constexpr const char* URL_USER_SERVER = "/api/v1/{0}";  // after the settings' host
    static constexpr float TimeoutSeconds = 30;
    static constexpr float PendingTestSeconds = 2;

    // Runs the request's routine on `runner`; a request that need not wait is
    // sent before Post returns.
    static void Post(engine::MonoBehaviour* runner, Bytes requestBody, BytesCallback callback, ErrorCallback onError,
                     std::string url, bool encrypt, bool ignorePending);
    // A JSON document by GET from a full address; `callback` gets it parsed.
    static void Get(engine::MonoBehaviour* runner, std::string url,
                    std::function<void(const nlohmann::json&)> callback, ErrorCallback onError);

    // The full address of an endpoint path; an error when no host is set.
    static engine::Result<std::string> EndpointAddress(const std::string& path);
    static engine::Result<HttpsRequest> createRequest(const std::string& url, bool encrypt, const Bytes& requestBody);
    // The reply's bytes, decrypted when `encrypt` is set, to the callback; a
    // reply that does not decrypt goes to onError instead.
    static void onRetrieveData(const HttpsCompletion& response, bool encrypt, const BytesCallback& callback,
                               const ErrorCallback& onError);
    // The text onError gets for a completion that is not a success.
    static std::string ErrorText(const HttpsCompletion& completion);
    static bool IsSuccess(const HttpsCompletion& completion);

    static int addToPending();
    static bool shouldPending(int index);
    static bool hasPending(int index);
    static void removeFromQueue(int index);

    static inline std::map<int, float> mPending;
    static inline int mPendingMarks = 0;
    // Forgets the order (a new run in the same process).
    static void ResetPendingForTests() {
        mPending.clear();
        mPendingMarks = 0;
    }

private:
    static engine::Routine PostRoutine(Bytes requestBody, BytesCallback callback, ErrorCallback onError,
                                       std::string url, bool encrypt, bool ignorePending);
    static void Send(const std::string& url, bool encrypt, const Bytes& requestBody, BytesCallback callback,
                     ErrorCallback onError);
};

} // namespace vurn
