#pragma once
// A game server on the loopback address for transport tests: HTTPS with a
// certificate made for the run, requests decrypted and replies encrypted with
// OpenSSL's own ciphers, each path answered as scripted.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/testing/TestKeys.h"

namespace vurn::testing {

class LoopbackHttpsServer {
public:
    struct Reply {
        int status = 200;
        std::optional<std::string> plain;  // encrypted for the client's key
        std::string raw;                   // sent as it is when `plain` is empty
        int delayMilliseconds = 0;
        bool drop = false;  // closes the connection in the middle of the body
    };
    struct Received {
        std::string path;
        std::string contentType;
        std::vector<std::uint8_t> body;
        std::optional<std::string> decrypted;  // with the server's key; empty when it does not decrypt
        std::string method;
        std::vector<std::pair<std::string, std::string>> headers;
        // The first header of this name (any case); empty when none.
        std::string Header(const std::string& name) const;
    };

    // Listens on a free port of 127.0.0.1 from a thread of its own; requests
    // decrypt with `serverKey`'s private key, replies encrypt for `clientKey`.
    LoopbackHttpsServer(const TestCertificate& certificate, const RsaKeyPair& serverKey, const RsaKeyPair& clientKey);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int Port() const;
    // "https://localhost:<port>"
    std::string Host() const;
    // Paths without a script answer 404.
    void Script(const std::string& path, Reply reply);
    // Answers every request in place of the scripts; runs on the server's
    // thread, one request at a time. A null handler returns to the scripts.
    using Handler = std::function<Reply(const Received&)>;
    void SetHandler(Handler handler);
    std::vector<Received> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vurn::testing
