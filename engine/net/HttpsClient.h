#pragma once
// The HTTPS client: requests on libcurl's multi handle, stepped once per frame
// on the main thread, never blocking it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// TLS is always verified (peer and host name) against the system's trust
// store plus the request's optional CA file; plain HTTP is refused.
class HttpsClient {
public:
    enum class Method { Post, Get, Put };
    enum class State { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

    struct Request {
        std::string url;
        Method method = Method::Post;
        std::vector<std::uint8_t> body;
        std::vector<std::pair<std::string, std::string>> headers;
        float timeoutSeconds = 30;         // the whole request
        float connectTimeoutSeconds = 15;  // the connection and the TLS handshake
        std::string caFile;                // a PEM file trusted beside the system's store
    };

    struct TimingEvent {
        std::string name;  // "Name Lookup", "Connect", "TLS Handshake", ...
        double milliseconds = 0;
    };

    struct Response {
        State state = State::Finished;
        bool hasResponse = false;  // a complete reply arrived
        std::string errorMessage;  // for State::Error
        int statusCode = 0;
        std::string statusMessage;  // the status line's reason, empty over HTTP/2
        std::vector<std::uint8_t> body;
        std::string startTime;  // UTC "YYYY-MM-DD HH:MM:SS.mmm" of sending
        std::vector<TimingEvent> timing;

        std::string BodyText() const { return std::string(body.begin(), body.end()); }
    };

    using Completed = std::function<void(const Response&)>;

    // Stepped by the engine's UpdateAll on the main thread, or only by its
    // owner's Update, which may then be any one thread.
    enum class Stepping { ByEngine, ByOwner };
    explicit HttpsClient(Stepping stepping = Stepping::ByEngine);
    // Requests still running are dropped without their completion.
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    // Starts the request and returns its id; `completed` runs once, from a
    // later Update. A request that cannot start completes in the error state.
    int Send(Request request, Completed completed);
    // Ends a running request; it completes as aborted at the next Update.
    void Abort(int id);
    // Moves every request on without waiting and runs the completions of
    // those that ended.
    void Update();
    int PendingCount() const;

    // Update of every live client; the engine calls it once per frame.
    static void UpdateAll();

    // The event names of the timing record, in order.
    static const std::vector<std::string>& TimingEventNames();

private:
    struct Transfer;
    void Complete(Transfer& transfer, int curlCode);

    Stepping stepping;
    void* multi = nullptr;
    int nextId = 1;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

} // namespace engine
