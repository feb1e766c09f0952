// Http: the pending order, request creation and the completion of game-server requests.
#include "server/net/Http.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "server/ServerSettings.h"
#include "server/crypto/NetEnc.h"

namespace vurn {

namespace {

// Builds, orders and sends game-server requests and sorts their replies into data or error text.
// Post starts PostRoutine on the runner; the routine takes a mark, waits while the mark before it
// is still in mPending, and then Send builds the request and hands it to the installed
// IHttpsTransport. A completion that passes IsSuccess goes to onRetrieveData, any other to onError
// with its ErrorText. Get bypasses both the order and the encryption and parses the reply as JSON.
// The pending map and its counter are static and unlocked, so everything here has to stay on one
// thread.
bool SameHeaderName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

void Report(const Http::ErrorCallback& onError, const std::string& text) {
    if (onError) onError(text);
}

} // namespace

bool HttpsRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameHeaderName(h.first, name); });
}

// Names match without regard to case: setting "content-type" after "Content-Type" changes that
// entry instead of adding a second one.
void HttpsRequest::SetHeader(const std::string& name, const std::string& value) {
    for (auto& header : headers)
        if (SameHeaderName(header.first, name)) {
            header.second = value;
            return;
        }
    headers.emplace_back(name, value);
}

// An empty result means either a missing header or an empty value; HasHeader tells them apart.
std::string HttpsRequest::GetHeader(const std::string& name) const {
    for (const auto& header : headers)
        if (SameHeaderName(header.first, name)) return header.second;
    return {};
}

// Marks count up from 1 and are not reused until the counter is reset, so mark - 1 and mark + 1
// are the neighbours in registration order. The stored time is where PostRoutine starts measuring
// its wait.
int Http::addToPending() {
    const int mark = ++mPendingMarks;
    mPending[mark] = Time::time();
    return mark;
}

// True while the request registered just before is still in the map. With 4 and 5 pending, 5 finds
// 4 and is held back; mark 1 looks for 0, which is never given out, and goes at once.
bool Http::shouldPending(int index) { return mPending.count(index - 1) != 0; }

bool Http::hasPending(int index) { return mPending.count(index + 1) != 0; }

// With a successor present only this mark goes; the latest request clears the whole map, and with
// it marks whose routines never reached their end. From {3, 4}, removing 3 leaves {4}, while
// removing 4 leaves nothing.
void Http::removeFromQueue(int index) {
    if (!hasPending(index)) mPending.clear();
    else mPending.erase(index);
}

engine::Result<std::string> Http::EndpointAddress(const std::string& path) {
    const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
    if (!settings || settings->httpsHost.empty())
        return engine::Result<std::string>::Failure(engine::ErrorCode::NotFound,
                                                    "The server setting \"httpsHost\" is missing");
    // URL_USER_SERVER starts with a slash, so all trailing ones are taken off the host. This works
    // on a copy, which leaves the shared settings as they are.
    std::string host = settings->httpsHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::string address = std::string(URL_USER_SERVER);
    // The 3 is the length of "{0}". The placeholder has to stay in URL_USER_SERVER, since replace
    // throws when find gives npos.
    address.replace(address.find("{0}"), 3, path);
    return engine::Result<std::string>::Success(TrimEnd(host + address));
}

engine::Result<HttpsRequest> Http::createRequest(const std::string& url, bool encrypt, const Bytes& requestBody) {
    using R = engine::Result<HttpsRequest>;
    HttpsRequest request;
    request.url = TrimEnd(url);
    // Starting at position 0, rfind can match only at the front, which makes this a prefix test.
    // It is case-sensitive and comes before the encryption, so a refused address costs no sealing.
    if (request.url.rfind("https://", 0) != 0)
        return R::Failure(engine::ErrorCode::InvalidArgument, "Only HTTPS addresses are requested: " + request.url);
    request.method = HttpsRequest::Method::Post;
    request.timeoutSeconds = TimeoutSeconds;
    if (encrypt) {
        auto sealed = NetEnc::encContent(requestBody);
        if (!sealed) return R::Failure(sealed.status);
        request.body = std::move(sealed.value);
    } else {
        request.body = requestBody;
    }
    request.SetHeader("Content-Type", encrypt ? "application/octet-stream" : "application/json");
    return R::Success(std::move(request));
}

// 304 counts as a success although it lies outside 200 to 299. The state alone is not enough:
// Finished without a response is a failure.
bool Http::IsSuccess(const HttpsCompletion& completion) {
    return completion.hasResponse && completion.state == HttpsCompletion::State::Finished &&
           ((completion.statusCode >= 200 && completion.statusCode <= 299) || completion.statusCode == 304);
}

// Expects a completion that IsSuccess refused. For Finished that leaves a missing response or a
// status such as 500, which is why the text there speaks of a server error.
std::string Http::ErrorText(const HttpsCompletion& completion) {
    using State = HttpsCompletion::State;
    switch (completion.state) {
    case State::Finished:
        if (!completion.hasResponse) return "Unknown Request Error";
        return "Request finished Successfully, but the server sent an error. Status Code: " +
               std::to_string(completion.statusCode) + "-" + completion.statusMessage +
               " Message: " + completion.BodyText();
    case State::Error:
        if (completion.errorMessage.empty()) return "Request Finished with Error! No Exception";
        return "Request Finished with Error! " + completion.errorMessage + "\n" + completion.errorStackTrace;
    case State::Aborted: return "Request Aborted!";
    case State::ConnectionTimedOut: return "Connection Timed Out!";
    case State::TimedOut: return "Processing the request Timed Out!";
    }
    return {};
}

// The flag must be the one the request was made with; Send sees to that by capturing it in the
// completion handler.
void Http::onRetrieveData(const HttpsCompletion& response, bool encrypt, const BytesCallback& callback,
                          const ErrorCallback& onError) {
    if (!encrypt) {
        if (callback) callback(response.body);
        return;
    }
    auto opened = NetEnc::decContent(response.body);
    if (!opened) {
        // Without this the caller would wait for an answer that never comes.
        Report(onError, "The server's reply could not be decrypted: " + opened.status.message);
        return;
    }
    if (callback) callback(opened.value);
}

void Http::Send(const std::string& url, bool encrypt, const Bytes& requestBody, BytesCallback callback,
                ErrorCallback onError) {
    // Failures up to the handover are reported inside this call, so onError can run before Send
    // returns.
    auto request = createRequest(url, encrypt, requestBody);
    if (!request) {
        Report(onError, "The request could not be made: " + request.status.message);
        return;
    }
    IHttpsTransport* transport = engine::ProcessInstance<IHttpsTransport>::Get();
    if (!transport) {
        Report(onError, "The request could not be sent: there is no HTTPS client");
        return;
    }
    transport->Send(std::move(request.value),
                    [encrypt, callback = std::move(callback), onError = std::move(onError)](const HttpsCompletion& done) {
                        // Covers both branches, so a throwing onError is logged as well. A
                        // callback that throws is not followed by onError.
                        try {
                            if (IsSuccess(done)) onRetrieveData(done, encrypt, callback, onError);
                            else Report(onError, ErrorText(done));
                        } catch (const std::exception& e) {
                            // A delegate's failure must not escape into the client.
                            engine::Log::Error(std::string("A game-server reply handler threw: ") + e.what());
                        }
                    });
}

// The parameters are taken by value because the routine can resume long after Post has returned,
// when references to the caller's arguments would dangle. The mark covers the wait and the
// sending, not the reply, so the next request may leave while this one's answer is still out.
engine::Routine Http::PostRoutine(Bytes requestBody, BytesCallback callback, ErrorCallback onError, std::string url,
                                  bool encrypt, bool ignorePending) {
    int mark = 0;
    float maxDelay = 0;
    if (!ignorePending) {
        mark = addToPending();
        // The limit grows with the number pending, this request included: 2 give 90 seconds, 3
        // give 135, and 4 would give 180 but are cut to 150. Once it has passed, the request goes
        // even if the mark before it was never removed.
        maxDelay = std::min(45.0f * static_cast<float>(mPending.size()), 150.0f);
        // Kept in a local because another request may clear the map during the wait; reading
        // mPending[mark] again would then put the mark back with a time of 0.
        const float registered = mPending[mark];
        while (shouldPending(mark) && Time::time() - registered < maxDelay)
            co_await engine::WaitForSeconds{PendingTestSeconds};
    }
    auto address = EndpointAddress(url);
    if (address) Send(address.value, encrypt, requestBody, std::move(callback), onError);
    else Report(onError, "The request could not be made: " + address.status.message);
    // Removed whether it was sent or failed, so it holds no later request back.
    if (!ignorePending) removeFromQueue(mark);
}

void Http::Post(engine::MonoBehaviour* runner, Bytes requestBody, BytesCallback callback, ErrorCallback onError,
                std::string url, bool encrypt, bool ignorePending) {
    if (!runner) {
        Report(onError, "The request has no object to run on");
        return;
    }
    (void)runner->StartCoroutine(PostRoutine(std::move(requestBody), std::move(callback), std::move(onError),
                                             std::move(url), encrypt, ignorePending));
}

void Http::Get(engine::MonoBehaviour* runner, std::string url, std::function<void(const nlohmann::json&)> callback,
               ErrorCallback onError) {
    if (!runner) return;
    HttpsRequest request;
    request.url = TrimEnd(std::move(url));
    request.method = HttpsRequest::Method::Get;
    IHttpsTransport* transport = engine::ProcessInstance<IHttpsTransport>::Get();
    if (!transport || request.url.rfind("https://", 0) != 0) {
        Report(onError, transport ? "Only HTTPS addresses are requested: " + request.url
                                  : "The request could not be sent: there is no HTTPS client");
        return;
    }
    transport->Send(std::move(request), [callback = std::move(callback), onError = std::move(onError)](
                                            const HttpsCompletion& done) {
        if (!IsSuccess(done)) {
            Report(onError, ErrorText(done));
            return;
        }
        // The last argument turns exceptions off, so malformed text gives a discarded value,
        // tested below. Valid JSON of another kind, such as a bare number, still reaches the
        // callback.
        const nlohmann::json parsed = nlohmann::json::parse(done.body.begin(), done.body.end(), nullptr, false);
        if (parsed.is_discarded()) Report(onError, "The reply is not JSON");
        else if (callback) callback(parsed);
    });
}

} // namespace vurn
