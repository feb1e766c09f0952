// LoopbackHttpsServer: cpp-httplib's TLS server answering scripted, encrypted replies.
#include "server/testing/LoopbackHttpsServer.h"

#include <cctype>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <openssl/rand.h>

namespace vurn::testing {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each POST, GET or PUT the TLS server takes goes through one path: the body is decrypted and
// recorded, a handler or the path's scripted reply is chosen, and the answer goes out encrypted,
// raw or cut off. An encrypted body is one RSA block holding a 16-byte AES key, followed by the
// AES-CTR text. The server listens on a thread of its own, so the record, the scripts and the
// handler share one mutex, while a second one lets handlers run in turn. The keys are set before
// listening starts and are only read after that.
std::optional<std::string> Decrypt(EVP_PKEY* key, const std::string& body) {
    const auto block = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    // The RSA block is as long as the key: with a 2048-bit key it takes 256 bytes, so a 300-byte
    // body leaves 44 bytes of text. A body of exactly one block decrypts to an empty string, which
    // differs from nullopt.
    if (body.size() < block) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    const Bytes aesKey = OaepDecrypt(key, bytes, block);
    // OaepDecrypt gives an empty vector on failure, so this one test covers both a block that does
    // not decrypt and a key of the wrong length.
    if (aesKey.size() != 16) return std::nullopt;
    const Bytes plain = AesCtr(aesKey, bytes + block, body.size() - block);
    return std::string(plain.begin(), plain.end());
}

// Builds the layout Decrypt reads. The key is drawn anew for each reply because AesCtr starts from
// a fixed counter block, so using a key twice would repeat the keystream.
std::string Encrypt(EVP_PKEY* key, const std::string& plain) {
    Bytes aesKey(16);
    RAND_bytes(aesKey.data(), 16);
    Bytes out = OaepEncrypt(key, aesKey);
    const Bytes body = AesCtr(aesKey, reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    out.insert(out.end(), body.begin(), body.end());
    return std::string(out.begin(), out.end());
}

} // namespace

struct LoopbackHttpsServer::Impl {
    Impl(const TestCertificate& certificate) : server(certificate.certificate.get(), certificate.key.get()) {}
    httplib::SSLServer server;
    std::thread thread;
    int port = 0;
    std::shared_ptr<EVP_PKEY> serverKey, clientKey;
    // Guards `replies`, `received` and `handler`, which the test's thread and the server's threads
    // both touch.
    mutable std::mutex lock;
    std::map<std::string, Reply> replies;
    std::vector<Received> received;
    Handler handler;
    // One handled request at a time, so a handler keeps its state without locks of its own.
    std::mutex handling;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        bool scripted = false;
        Received got{request.path, request.get_header_value("Content-Type"),
                     Bytes(request.body.begin(), request.body.end()), Decrypt(serverKey.get(), request.body),
                     request.method, {}};
        for (const auto& [name, value] : request.headers) got.headers.emplace_back(name, value);
        Handler current;
        {
            // The request is recorded before an answer is chosen, so those that end in 404, a
            // delay or a drop show up in Requests() too. The handler is copied out and called
            // after this lock is released, so it can itself call Script() or Requests() without a
            // deadlock.
            std::lock_guard<std::mutex> held(lock);
            received.push_back(got);
            current = handler;
            if (auto found = replies.find(request.path); found != replies.end()) {
                reply = found->second;
                scripted = true;
            }
        }
        // A handler's reply replaces a script found above for the same path.
        if (current) {
            std::lock_guard<std::mutex> one(handling);
            reply = current(got);
            scripted = true;
        }
        if (!scripted) {
            response.status = 404;
            response.set_content("no such path", "text/plain");
            return;
        }
        // The wait happens with neither mutex held, so a delayed reply does not hold up requests
        // on other threads.
        if (reply.delayMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMilliseconds));
        response.status = reply.status;
        // The headers promise 1000 bytes, but the provider returns false before writing one, so
        // the client sees the status and then a body that breaks off.
        if (reply.drop) {
            response.set_content_provider(1000, "application/octet-stream",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        // `plain` counts as set even when it holds an empty string; the client then gets an RSA
        // block with no text after it.
        response.set_content(reply.plain ? Encrypt(clientKey.get(), *reply.plain) : reply.raw,
                             "application/octet-stream");
    }
};

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificate& certificate, const RsaKeyPair& serverKey,
                                         const RsaKeyPair& clientKey)
    : impl(std::make_unique<Impl>(certificate)) {
    impl->serverKey = serverKey.key;
    impl->clientKey = clientKey.key;
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        impl->Answer(request, response);
    };
    impl->server.Post(".*", answer);
    impl->server.Get(".*", answer);
    impl->server.Put(".*", answer);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so it is known here. The wait below keeps the
    // constructor from returning before the server accepts requests, and keeps the destructor's
    // stop() from coming ahead of the listening loop.
    impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    // stop() makes listen_after_bind() return, which lets the join finish. The join must come
    // before `impl` goes, since the thread uses it and destroying a joinable std::thread ends the
    // program.
    impl->server.stop();
    impl->thread.join();
}

std::string LoopbackHttpsServer::Received::Header(const std::string& name) const {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const auto& [key, value] : headers)
        if (lower(key) == lower(name)) return value;
    return {};
}

int LoopbackHttpsServer::Port() const { return impl->port; }

std::string LoopbackHttpsServer::Host() const { return "https://localhost:" + std::to_string(impl->port); }

void LoopbackHttpsServer::Script(const std::string& path, Reply reply) {
    // A later script for the same path replaces the earlier one; a request already being answered
    // keeps the copy it took.
    std::lock_guard<std::mutex> held(impl->lock);
    impl->replies[path] = std::move(reply);
}

void LoopbackHttpsServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> held(impl->lock);
    impl->handler = std::move(handler);
}

std::vector<LoopbackHttpsServer::Received> LoopbackHttpsServer::Requests() const {
    // The caller gets a copy, so it can walk the list while new requests are appended.
    std::lock_guard<std::mutex> held(impl->lock);
    return impl->received;
}

} // namespace vurn::testing
