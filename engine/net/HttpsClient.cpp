// HttpsClient: setting up verified HTTPS transfers, stepping them and reading their outcome.
#include "engine/net/HttpsClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include "engine/bundles/CurlLibrary.h"

namespace engine {

namespace {

// Allocated once and never freed, so a client destroyed while statics end can still take itself
// off the list.
std::vector<HttpsClient*>& LiveClients() {
    static auto* clients = new std::vector<HttpsClient*>();
    return *clients;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
    return text;
}

bool IsHttps(const std::string& url) {
    static constexpr char scheme[] = "https://";
    if (url.size() < sizeof scheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof scheme; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// libcurl may call this many times per reply, so each piece is appended. Returning anything but
// the full byte count would make libcurl fail the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// Keeps the last status line's reason phrase ("HTTP/1.1 404 Not Found").
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    // The data libcurl passes is not null-terminated, so the length has to bound the copy.
    const std::string line(data, size * count);
    // A transfer can receive several status lines, such as an interim 1xx before the final one;
    // clearing at each keeps an earlier reason from surviving.
    if (line.rfind("HTTP/", 0) == 0) {
        auto* message = static_cast<std::string*>(user);
        message->clear();
        const auto code = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. A
        // line without a second space leaves the message empty.
        const auto reason = code == std::string::npos ? std::string::npos : line.find(' ', code + 1);
        if (reason != std::string::npos) {
            *message = line.substr(reason + 1);
            while (!message->empty() && (message->back() == '\r' || message->back() == '\n')) message->pop_back();
        }
    }
    return size * count;
}

// Adds the request's CA file to the trust store libcurl already filled with the system's.
CURLcode AddCaFile(CURL*, void* sslContext, void* caFile) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // OpenSSL returns 1 for success. Any other result is turned into a curl error, which ends the
    // transfer instead of continuing without the requested CA file.
    if (SSL_CTX_load_verify_locations(context, static_cast<const char*>(caFile), nullptr) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Never below 1, because libcurl reads a timeout of 0 as "use the default", which for the whole
// transfer means no limit. 0.0004 seconds truncates to 0 and becomes 1.
long Milliseconds(float seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0f)); }

} // namespace

// One request from Send until its completion. libcurl keeps raw pointers into it (error, body,
// status message, CA path, request body), so it is held by unique_ptr and must not move in memory
// while the easy handle is in use.
struct HttpsClient::Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Request request;
    Response response;
    Completed completed;
    char error[CURL_ERROR_SIZE] = {};
    bool ended = false;  // completes at the next Update
};

HttpsClient::HttpsClient(Stepping stepping) : stepping(stepping) {
    if (stepping == Stepping::ByEngine) LiveClients().push_back(this);
}

HttpsClient::~HttpsClient() {
    if (stepping == Stepping::ByEngine) std::erase(LiveClients(), this);
    // With no transfers and no multi handle there is nothing of libcurl's to release, so the
    // library is not asked for.
    if (transfers.empty() && !multi) return;
    auto curl = CurlLibrary::Process();
    if (!curl) return;
    const CurlLibrary& api = *curl.value;
    for (auto& transfer : transfers) {
        // Send builds the header list only after the easy handle exists, so an entry without a
        // handle owns nothing to free here.
        if (!transfer->easy) continue;
        // Each easy handle leaves the multi handle before its own cleanup, and the multi handle
        // goes last, the order libcurl requires.
        if (multi) api.multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
        api.easy_cleanup(transfer->easy);
        if (transfer->headers) api.slist_free_all(transfer->headers);
    }
    if (multi) api.multi_cleanup(static_cast<CURLM*>(multi));
}

const std::vector<std::string>& HttpsClient::TimingEventNames() {
    // The order must match the infos array in Complete, which picks names by index.
    static const std::vector<std::string> names = {"Name Lookup",   "Connect",        "TLS Handshake",
                                                   "Request Sent", "Waiting (TTFB)", "Content Download"};
    return names;
}

// The transfer is stored before anything can fail, so a failure still has an id and reaches the
// caller through Update, never from inside this call.
int HttpsClient::Send(Request request, Completed completed) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->request = std::move(request);
    transfer->completed = std::move(completed);
    transfer->response.startTime = UtcNow();
    Transfer& t = *transfer;
    const int id = t.id;
    transfers.push_back(std::move(transfer));

    // Marks the transfer as ended and returns its id. Handles already created stay with it and are
    // released by Update or the destructor.
    auto fail = [&t, id](std::string message) {
        t.response.state = State::Error;
        t.response.errorMessage = std::move(message);
        t.ended = true;
        return id;
    };
    if (!IsHttps(t.request.url)) return fail("Only HTTPS addresses are requested: " + t.request.url);
    auto curl = CurlLibrary::Process();
    if (!curl) return fail(curl.status.message);
    const CurlLibrary& api = *curl.value;
    // Created by the first request that gets this far and shared by the later ones.
    if (!multi) multi = api.multi_init();
    t.easy = api.easy_init();
    if (!multi || !t.easy) return fail("The HTTPS client could not start a request");

    CURL* easy = t.easy;
    api.easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    api.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    api.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Keeps libcurl from using signals for timeouts, which would not suit a process with several
    // threads.
    api.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error);
    api.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the requested host; the peer check above only covers the
    // certificate chain.
    api.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.request.caFile.empty()) {
        api.easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddCaFile);
        // libcurl stores this pointer without copying the text, so caFile must stay unchanged
        // until the transfer ends.
        api.easy_setopt(easy, CURLOPT_SSL_CTX_DATA, t.request.caFile.c_str());
    }
    api.easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(t.request.timeoutSeconds));
    // The connection limit never exceeds the whole request's: the defaults give 15000 ms, while a
    // total of 5 seconds lowers it to 5000.
    api.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                    Milliseconds(std::min(t.request.connectTimeoutSeconds, t.request.timeoutSeconds)));
    if (t.request.method != Method::Get) {
        api.easy_setopt(easy, CURLOPT_POST, 1L);
        // PUT takes the same in-memory body path as POST; only the verb on the request line is
        // replaced.
        if (t.request.method == Method::Put) api.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        // POSTFIELDS is not copied by libcurl, so it reads straight from request.body while
        // sending. The explicit size lets the body contain zero bytes.
        api.easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
        api.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    } else {
        api.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    t.headers = api.slist_append(t.headers, "Expect:");
    // slist_append copies the string, so the temporary may go at once. The list itself must
    // outlive the transfer.
    for (const auto& [name, value] : t.request.headers)
        t.headers = api.slist_append(t.headers, (name + ": " + value).c_str());
    api.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    api.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    api.easy_setopt(easy, CURLOPT_WRITEDATA, &t.response.body);
    api.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
    api.easy_setopt(easy, CURLOPT_HEADERDATA, &t.response.statusMessage);
    // Lets Update find the Transfer again from the easy handle in a finished message.
    api.easy_setopt(easy, CURLOPT_PRIVATE, &t);
    if (api.multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK)
        return fail("The HTTPS client could not start a request");
    return id;
}

// Unknown ids and requests that have already ended are left alone, so a finished result is not
// overwritten by a late abort.
void HttpsClient::Abort(int id) {
    for (auto& transfer : transfers) {
        if (transfer->id != id || transfer->ended) continue;
        // Stops the transfer right away, while the easy handle and headers wait for Update to free
        // them.
        if (transfer->easy) CurlLibrary::Process().value->multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
        // Starts from a fresh response so that no partial body, status text or timing remains;
        // only the start time is carried over.
        Response aborted;
        aborted.state = State::Aborted;
        aborted.startTime = transfer->response.startTime;
        transfer->response = std::move(aborted);
        transfer->ended = true;
    }
}

// Fills the response from the easy handle, so it must run before that handle is cleaned up.
void HttpsClient::Complete(Transfer& t, int curlCode) {
    const CurlLibrary& api = *CurlLibrary::Process().value;
    curl_off_t times[6] = {};
    const CURLINFO infos[6] = {CURLINFO_NAMELOOKUP_TIME_T, CURLINFO_CONNECT_TIME_T, CURLINFO_APPCONNECT_TIME_T,
                               CURLINFO_PRETRANSFER_TIME_T, CURLINFO_STARTTRANSFER_TIME_T, CURLINFO_TOTAL_TIME_T};
    for (int i = 0; i < 6; ++i) api.easy_getinfo(t.easy, infos[i], &times[i]);
    // libcurl's timers run from the start; the record holds each phase's own length.
    curl_off_t previous = 0;
    for (int i = 0; i < 6; ++i) {
        // Phases that were skipped or never reached report 0; taking the maximum makes them
        // zero-length instead of negative. Timers of 2000, 10000 and 40000 microseconds become 2,
        // 8 and 30 ms.
        const curl_off_t at = std::max(times[i], previous);
        t.response.timing.push_back({TimingEventNames()[static_cast<std::size_t>(i)],
                                     static_cast<double>(at - previous) / 1000.0});
        previous = at;
    }
    const auto code = static_cast<CURLcode>(curlCode);
    // CURLE_OK means that a reply came through, whatever its status: a 404 is also Finished, with
    // statusCode 404.
    if (code == CURLE_OK) {
        long status = 0;
        api.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.state = State::Finished;
        t.response.hasResponse = true;
        t.response.statusCode = static_cast<int>(status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // Without a finished TLS handshake it never connected.
        t.response.state = times[2] == 0 ? State::ConnectionTimedOut : State::TimedOut;
        // A partly received body is dropped, so failed requests do not expose truncated data.
        t.response.body.clear();
    } else {
        t.response.state = State::Error;
        // The error buffer has the more specific text; the generic one for the code is used when
        // libcurl left it empty.
        t.response.errorMessage = t.error[0] ? std::string(t.error) : api.easy_strerror(code);
        t.response.body.clear();
    }
    t.ended = true;
}

void HttpsClient::Update() {
    if (transfers.empty()) return;
    if (multi) {
        const CurlLibrary& api = *CurlLibrary::Process().value;
        int running = 0;
        api.multi_perform(static_cast<CURLM*>(multi), &running);
        int left = 0;
        while (CURLMsg* message = api.multi_info_read(static_cast<CURLM*>(multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* data = nullptr;
            api.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
            auto* transfer = static_cast<Transfer*>(data);
            // Must come before the handle's removal, since libcurl invalidates the message once
            // its handle is removed.
            Complete(*transfer, message->data.result);
            api.multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
        }
    }
    // Taken out first: a completion may send further requests.
    std::vector<std::unique_ptr<Transfer>> ended;
    for (auto& transfer : transfers)
        if (transfer->ended) ended.push_back(std::move(transfer));
    // Moving from a unique_ptr leaves null in the list, and those entries are erased here.
    std::erase(transfers, nullptr);
    // From here on only local data is used, so a completion may even destroy this client.
    for (auto& transfer : ended) {
        if (transfer->easy) {
            const CurlLibrary& api = *CurlLibrary::Process().value;
            api.easy_cleanup(transfer->easy);
            // Freed after the easy handle that refers to the list.
            if (transfer->headers) api.slist_free_all(transfer->headers);
            transfer->easy = nullptr;
        }
        if (transfer->completed) transfer->completed(transfer->response);
    }
}

// Counts failed and aborted requests too, until Update takes them out to run their completions.
int HttpsClient::PendingCount() const { return static_cast<int>(transfers.size()); }

void HttpsClient::UpdateAll() {
    // Copied, into storage kept warm: a completion may create or destroy a client.
    static auto* clients = new std::vector<HttpsClient*>();
    clients->assign(LiveClients().begin(), LiveClients().end());
    for (HttpsClient* client : *clients)
        if (std::find(LiveClients().begin(), LiveClients().end(), client) != LiveClients().end()) client->Update();
}

} // namespace engine
