// EngineHttpsTransport: game-server requests handed to the engine's HTTPS client and their outcome back.
#include "server/net/EngineHttpsTransport.h"

#include "engine/ProcessInstance.h"
#include "server/ServerSettings.h"

namespace vurn {

// Carries game-server requests to the engine's HTTPS client and its answers back, translating the
// types in both directions. Send moves the request into the client's own form, adds the CA file
// when server settings are installed, and registers a handler that turns the engine's response
// into an HttpsCompletion for the caller. Install registers the same shared instance on each call.
HttpsCompletion EngineHttpsTransport::ToCompletion(const engine::HttpsClient::Response& response) {
    using From = engine::HttpsClient::State;
    using To = HttpsCompletion::State;
    HttpsCompletion completion;
    // The states are matched by name rather than cast, so the two enums need not share an order. A
    // state without a case here would leave the default, Finished, so a new one needs its own
    // line.
    switch (response.state) {
    case From::Finished: completion.state = To::Finished; break;
    case From::Error: completion.state = To::Error; break;
    case From::Aborted: completion.state = To::Aborted; break;
    case From::ConnectionTimedOut: completion.state = To::ConnectionTimedOut; break;
    case From::TimedOut: completion.state = To::TimedOut; break;
    }
    completion.hasResponse = response.hasResponse;
    completion.errorMessage = response.errorMessage;
    completion.statusCode = response.statusCode;
    completion.statusMessage = response.statusMessage;
    completion.body = response.body;
    completion.startTime = response.startTime;
    for (const auto& event : response.timing) completion.timing.push_back({event.name, event.milliseconds});
    return completion;
}

void EngineHttpsTransport::Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) {
    engine::HttpsClient::Request sent;
    sent.url = std::move(request.url);
    sent.method = request.method == HttpsRequest::Method::Post ? engine::HttpsClient::Method::Post
                                                               : engine::HttpsClient::Method::Get;
    sent.body = std::move(request.body);
    sent.headers = std::move(request.headers);
    sent.timeoutSeconds = request.timeoutSeconds;
    // Looked up for each request, so a changed setting applies from the next one on. Without
    // installed settings, caFile keeps its default.
    if (const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get()) sent.caFile = settings->caFile;
    client.Send(std::move(sent), [completed = std::move(completed)](const engine::HttpsClient::Response& response) {
        // Calling an empty std::function throws, so a caller that wants no answer may pass one.
        if (completed) completed(ToCompletion(response));
    });
}

std::shared_ptr<EngineHttpsTransport> EngineHttpsTransport::Install() {
    // Never destroyed: requests still running at exit must not outlive libcurl's table.
    static const auto& transport = *new std::shared_ptr<EngineHttpsTransport>(std::make_shared<EngineHttpsTransport>());
    engine::ProcessInstance<IHttpsTransport>::Install(transport);
    return transport;
}

} // namespace vurn
