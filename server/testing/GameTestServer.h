#pragma once
// A game server on the loopback address that speaks the protocol: it reads
// each path's request message, issues session tokens at "user/login" and
// checks them, answers by script, treats a request's action id as its
// identity, can fail at random from a seed, and records what it saw.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/schema/common.pb.h"
#include "protocol/schema/user.pb.h"
#include "server/testing/LoopbackHttpsServer.h"

namespace vurn::testing {

class GameTestServer {
public:
    struct Request {
        std::string path;  // without "/api/v1/"
        std::string typeName;
        std::vector<std::uint8_t> message;  // the decrypted request
        pb::CommonParams header;
        bool readable = false;  // decrypted and parsed as the path's message
        bool repeated = false;  // an action id seen before
        std::string contentType;
        std::vector<std::uint8_t> body;  // as sent, for the paths outside the protocol
    };
    // Answered with 200 unless scripted: the status check and the test-report collector.
    static constexpr const char* StatusPath = "/status";
    static constexpr const char* CollectorPath = "/generic_services/client_test_report";
    // Faults drawn per request from the seed (probabilities 0..1).
    struct Faults {
        std::uint32_t seed = 1;
        double dropBeforeApply = 0;
        double dropAfterApply = 0;
        double refuseTokenInvalid = 0;  // 20003
        double refuseStatus500 = 0;
        double delay = 0;  // chance of a delay up to maxDelayMilliseconds
        int maxDelayMilliseconds = 0;
    };

    // Keys and a certificate for "localhost" made for this server, its PEM in `folder`.
    explicit GameTestServer(const std::string& folder);
    ~GameTestServer();

    int Port() const { return server->Port(); }
    std::string Host() const { return server->Host(); }
    const TestCertificate& Certificate() const { return certificate; }
    const RsaKeyPair& ServerKey() const { return serverKey; }
    const RsaKeyPair& ClientKey() const { return clientKey; }
    // The settings JSON a client needs: host, CA file and both keys.
    std::string SettingsJson() const;
    // Writes SettingsJson to the file; false when it cannot.
    bool WriteSettings(const std::string& path) const;

    // The reply body (a serialised reply message) for a path; it goes out
    // after the token check. A path without a script answers code 0 and no data;
    // "user/login" answers its script, when it has one, in place of a session.
    void ScriptMessage(const std::string& path, const google::protobuf::Message& reply);
    void ScriptCode(const std::string& path, int code);
    // Sent as it is, before any token check or record of an application.
    void ScriptRaw(const std::string& path, LoopbackHttpsServer::Reply reply);
    void ClearScript(const std::string& path);

    // What the next logins answer.
    void SetLogin(const std::string& userId, int heartbeatInterval, const std::string& serverTime);
    // Every token issued so far answers 20004 from now on.
    void ExpireTokens();
    void SetFaults(const Faults& faults);
    // The player record "user/data" answers with.
    void SetUserData(const pb::UserData& data);

    std::vector<Request> Requests() const;
    // The requests taken into the server's state, once each action id.
    std::vector<Request> Applied() const;
    int RepeatsRecognised() const;
    // The request's message type for a path; empty for a path the server does not know.
    static std::string RequestTypeFor(const std::string& path);

private:
    LoopbackHttpsServer::Reply Answer(const LoopbackHttpsServer::Received& received);
    LoopbackHttpsServer::Reply Encrypted(const std::string& plain) const;
    bool Draw(double probability);

    TestCertificate certificate;
    RsaKeyPair serverKey;
    RsaKeyPair clientKey;
    mutable std::mutex lock;
    std::map<std::string, std::string> scripted;
    std::map<std::string, LoopbackHttpsServer::Reply> raw;
    std::string loginUserId = "user-1";
    int loginHeartbeat = 300;
    std::string loginServerTime = "2024-05-01T08:30:05.123Z";
    std::set<std::string> liveTokens;
    std::set<std::string> expiredTokens;
    int tokenCount = 0;
    Faults faults;
    std::uint64_t random = 1;
    std::optional<pb::UserData> userData;
    std::vector<Request> requests;
    std::vector<Request> applied;
    // Action id -> the reply its first application gave.
    std::map<std::string, std::string> answered;
    int repeats = 0;
    std::unique_ptr<LoopbackHttpsServer> server;
};

} // namespace vurn::testing
