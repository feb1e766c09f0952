#pragma once
// The game-server transport over the engine's HTTPS client, trusting the
// server settings' CA file beside the system's store.
#include <memory>

#include "engine/net/HttpsClient.h"
#include "server/net/HttpsTransport.h"

namespace vurn {

class EngineHttpsTransport final : public IHttpsTransport {
public:
    void Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) override;

    // The client's requests, for tests that step it themselves.
    engine::HttpsClient& Client() { return client; }

    // Installs one process-wide transport as IHttpsTransport.
    static std::shared_ptr<EngineHttpsTransport> Install();

    static HttpsCompletion ToCompletion(const engine::HttpsClient::Response& response);

private:
    engine::HttpsClient client;
};

} // namespace vurn
