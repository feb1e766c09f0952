#pragma once
// What the game-server transport needs of an HTTPS client: send a request,
// hear its completion on the main thread. The boot installs the engine's client
// (EngineHttpsTransport) through engine::ProcessInstance<IHttpsTransport>.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "server/net/ConnectTimeInfo.h"

namespace vurn {

struct HttpsRequest {
    enum class Method { Post, Get };

    std::string url;
    Method method = Method::Post;
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole request's limit.
    float timeoutSeconds = 30;

    bool HasHeader(const std::string& name) const;
    // Replaces the header's value when the request has it, else adds it.
    void SetHeader(const std::string& name, const std::string& value);
    std::string GetHeader(const std::string& name) const;
};

struct HttpsCompletion {
    enum class State { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

    State state = State::Finished;
    bool hasResponse = false;
    std::string errorMessage;  // for State::Error; empty when the client holds no error
    std::string errorStackTrace;
    int statusCode = 0;
    std::string statusMessage;
    std::vector<std::uint8_t> body;
    std::string startTime;
    std::vector<ConnectTimeInfo::TimingEvent> timing;

    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

class IHttpsTransport {
public:
    virtual ~IHttpsTransport() = default;
    // Sends the request; `completed` runs once, on the main thread.
    virtual void Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) = 0;
};

} // namespace vurn
