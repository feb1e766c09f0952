// GameTestServer: the protocol over the loopback TLS server, with tokens, action ids and seeded faults.
#include "server/testing/GameTestServer.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "protocol/MessageWire.h"

namespace vurn::testing {

namespace {

// Ends in a slash, so what remains after cutting it off matches an entry of Paths:
// "/api/v1/config" becomes "config".
constexpr const char* Prefix = "/api/v1/";

struct PathType {
    const char* path;
    const char* type;
};

// Ties each path to the message type its body is parsed as. A path without a row here is answered
// 404 unless it has a raw script or is one of the two plain paths in Answer.
constexpr PathType Paths[] = {
    {"user/login", "LoginRequest"},
    {"user/heartbeat", "HeartbeatRequest"},
    {"user/social/bind", "BindSocialRequest"},
    {"config", "ConfigRequest"},
    {"mail/list", "MailRequest"},
    {"action/mail/reward/receive", "MailRewardRequest"},
    {"user/data", "UserDataRequest"},
    {"action/user/level/upgrade", "UpgradeLevelRequest"},
    {"action/career/unlock", "CareerUnLockRequest"},
    {"action/tutorial/update", "UpdateTutorialRequest"},
    {"action/finishgame/track", "FinishGameTrackRequest"},
    {"action/finishgame/career", "FinishGameCareerRequest"},
    {"action/reward/receive", "ReceiveRewardRequest"},
    {"action/reward/level/receive", "ReceiveLevelRewardRequest"},
    {"action/reward/ad/receive", "ReceiveAdRewardRequest"},
    {"action/energy/autoinc", "AutoIncEnergyRequest"},
    {"reward/ad/remaining", "AdRewardRemainingRequest"},
    {"action/track/unlock", "TrackUnlockRequest"},
    {"action/user/daydata/update", "UpdateDayDataRequest"},
    {"action/reward/day/receive", "ReceiveDayRewardRequest"},
    {"user/clear", "ClearUserRequest"},
};

// Gives the serialised bytes only; they still have to go through Encrypted to become a reply.
std::string CodeReply(int code) {
    pb::ErrorResponse reply;
    reply.set_code(code);
    const auto bytes = protocol::Serialize(reply);
    return std::string(bytes.begin(), bytes.end());
}

// Fills raw, where Encrypted fills plain, so the text is not a protocol message.
LoopbackHttpsServer::Reply Status(int status, const std::string& text) {
    LoopbackHttpsServer::Reply reply;
    reply.status = status;
    reply.raw = text;
    return reply;
}

} // namespace

GameTestServer::GameTestServer(const std::string& folder)
    : certificate(TestCertificate::Make("localhost", folder + "/game-test-server.pem")),
      serverKey(RsaKeyPair::Make(1024)),
      clientKey(RsaKeyPair::Make(1024)) {
    server = std::make_unique<LoopbackHttpsServer>(certificate, serverKey, clientKey);
    // Installed last, as the handler captures this and Answer uses the other members.
    server->SetHandler([this](const LoopbackHttpsServer::Received& received) { return Answer(received); });
}

GameTestServer::~GameTestServer() {
    // The handler points to this object, so it is taken off and the server destroyed before the
    // members that Answer uses go away.
    server->SetHandler({});
    server.reset();
}

// Holds the client's side of the connection: the server's public key and the client's private key,
// with the certificate as the file to check the server against.
std::string GameTestServer::SettingsJson() const {
    nlohmann::json settings = {{"httpsHost", Host()},
                               {"caFile", certificate.pemPath},
                               {"serverPublicKey", serverKey.publicBase64},
                               {"clientPrivateKey", clientKey.privateBase64},
                               {"pingAddress", "127.0.0.1"}};
    return settings.dump(2);
}

bool GameTestServer::WriteSettings(const std::string& path) const {
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename. A failed flush returns false and
        // leaves the target file as it was.
        std::ofstream out(temporary, std::ios::trunc);
        out << SettingsJson() << "\n";
        if (!out.flush()) return false;
    }
    // Renamed into place, so a reader never sees half a file.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string GameTestServer::RequestTypeFor(const std::string& path) {
    for (const PathType& entry : Paths)
        if (path == entry.path) return entry.type;
    return {};
}

// A scripted reply stays until ClearScript or a newer one, and is not used up by a request. It
// still passes the fault draws and, except for a login, the token and repeat checks.
void GameTestServer::ScriptMessage(const std::string& path, const google::protobuf::Message& reply) {
    const auto bytes = protocol::Serialize(reply);
    std::lock_guard held(lock);
    scripted[path] = std::string(bytes.begin(), bytes.end());
}

void GameTestServer::ScriptCode(const std::string& path, int code) {
    std::lock_guard held(lock);
    scripted[path] = CodeReply(code);
}

// A raw reply comes before all else in Answer: the body is not parsed, no token is checked and no
// fault is drawn.
void GameTestServer::ScriptRaw(const std::string& path, LoopbackHttpsServer::Reply reply) {
    std::lock_guard held(lock);
    raw[path] = std::move(reply);
}

void GameTestServer::ClearScript(const std::string& path) {
    std::lock_guard held(lock);
    scripted.erase(path);
    raw.erase(path);
}

void GameTestServer::SetLogin(const std::string& userId, int heartbeatInterval, const std::string& serverTime) {
    std::lock_guard held(lock);
    loginUserId = userId;
    loginHeartbeat = heartbeatInterval;
    loginServerTime = serverTime;
}

// Moves the tokens over rather than dropping them, so that Answer can tell an expired token
// (20004) from one it never issued (20003).
void GameTestServer::ExpireTokens() {
    std::lock_guard held(lock);
    expiredTokens.insert(liveTokens.begin(), liveTokens.end());
    liveTokens.clear();
}

void GameTestServer::SetFaults(const Faults& value) {
    std::lock_guard held(lock);
    faults = value;
    // A zero state would stay zero through every shift and xor, so seed 0 is taken as 1.
    random = value.seed ? value.seed : 1;
}

// Used for "user/data" only while that path has no script.
void GameTestServer::SetUserData(const pb::UserData& data) {
    std::lock_guard held(lock);
    userData = data;
}

// Returns a copy taken under the lock, so a test can read it while requests still come in.
std::vector<GameTestServer::Request> GameTestServer::Requests() const {
    std::lock_guard held(lock);
    return requests;
}

std::vector<GameTestServer::Request> GameTestServer::Applied() const {
    std::lock_guard held(lock);
    return applied;
}

int GameTestServer::RepeatsRecognised() const {
    std::lock_guard held(lock);
    return repeats;
}

bool GameTestServer::Draw(double probability) {
    // A fault that is switched off uses up no random number, so the draws of the others do not
    // shift.
    if (probability <= 0) return false;
    // xorshift64*: the same seed gives the same faults in the same order.
    random ^= random >> 12;
    random ^= random << 25;
    random ^= random >> 27;
    const std::uint64_t value = random * 2685821657736338717ull;
    // The top 53 bits over 2^53 give a value from 0 up to but not including 1, so a probability of
    // 1 is met by every draw.
    return static_cast<double>(value >> 11) / 9007199254740992.0 < probability;
}

LoopbackHttpsServer::Reply GameTestServer::Encrypted(const std::string& plain) const {
    LoopbackHttpsServer::Reply reply;
    reply.plain = plain;
    return reply;
}

// The lock is held for the whole answer, so requests are judged one at a time and the random
// draws, tokens and stored answers stay consistent. Each way out records the request first, so
// Requests also lists refused and dropped ones.
LoopbackHttpsServer::Reply GameTestServer::Answer(const LoopbackHttpsServer::Received& received) {
    std::unique_lock held(lock);
    Request request;
    request.path = received.path.rfind(Prefix, 0) == 0 ? received.path.substr(std::string(Prefix).size())
                                                       : received.path;
    request.typeName = RequestTypeFor(request.path);
    request.contentType = received.contentType;
    if (auto found = raw.find(request.path); found != raw.end()) {
        request.body = received.body;
        requests.push_back(request);
        return found->second;
    }
    if (request.path == StatusPath || request.path == CollectorPath) {
        request.body = received.body;
        requests.push_back(request);
        LoopbackHttpsServer::Reply reply;
        reply.raw = request.path == StatusPath ? "{\"status\":\"ok\"}" : "{}";
        return reply;
    }
    if (request.typeName.empty()) {
        requests.push_back(request);
        return Status(404, "no such path");
    }
    if (received.decrypted) {
        request.message.assign(received.decrypted->begin(), received.decrypted->end());
        auto message = protocol::ParseByTypeName(request.typeName, request.message);
        if (message) {
            const google::protobuf::Message& parsed = *message.value;
            // The header is found as field 1 by reflection, so one piece of code serves all
            // request types. That field must be the header's own message type, as CopyFrom cannot
            // copy from another.
            const auto* field = parsed.GetDescriptor()->FindFieldByNumber(1);
            if (field && field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE)
                request.header.CopyFrom(parsed.GetReflection()->GetMessage(parsed, field));
            request.readable = true;
        }
    }
    if (!request.readable) {
        requests.push_back(request);
        return Status(400, "the request does not read as " + request.typeName);
    }

    // The delay is only noted in the reply and not waited for here under the lock. With a maximum
    // of 200 the remainder by 201 gives 0 to 200.
    int delay = 0;
    if (faults.maxDelayMilliseconds > 0 && Draw(faults.delay))
        delay = static_cast<int>(random % static_cast<std::uint64_t>(faults.maxDelayMilliseconds + 1));
    // The draws run in a fixed order and stop at the first refusal, so at most one of these three
    // is set. Changing the order changes which requests a given seed hits.
    const bool dropBefore = Draw(faults.dropBeforeApply);
    const bool refuse500 = !dropBefore && Draw(faults.refuseStatus500);
    const bool refuseToken = !dropBefore && !refuse500 && Draw(faults.refuseTokenInvalid);
    const bool dropAfter = Draw(faults.dropAfterApply);

    LoopbackHttpsServer::Reply reply;
    const std::string& actionId = request.header.actionid();
    if (dropBefore) {
        reply.drop = true;
    } else if (refuse500) {
        reply = Status(500, "refused");
    } else if (auto login = scripted.find(request.path); request.path == "user/login" && login != scripted.end()) {
        // A scripted login (a refusal) issues no token.
        reply = Encrypted(login->second);
    } else if (request.path == "user/login") {
        // The counter never goes back, so a new login gets a token unlike any live or expired one.
        const std::string token = "token-" + std::to_string(++tokenCount);
        liveTokens.insert(token);
        pb::LoginResponse login;
        login.mutable_data()->mutable_account()->set_userid(loginUserId);
        login.mutable_data()->set_token(token);
        login.mutable_data()->set_servertime(loginServerTime);
        login.mutable_data()->set_heartbeatinterval(loginHeartbeat);
        const auto bytes = protocol::Serialize(login);
        reply = Encrypted(std::string(bytes.begin(), bytes.end()));
    } else if (refuseToken || !liveTokens.count(request.header.token())) {
        reply = Encrypted(CodeReply(expiredTokens.count(request.header.token()) && !refuseToken
                                        ? 20004
                                        : 20003));
    } else if (auto first = answered.find(actionId); !actionId.empty() && first != answered.end()) {
        // The same action again: answered as the first time, applied once.
        request.repeated = true;
        // Reached only past the token check. The stored first reply is sent even if the script has
        // changed since, and the request is not added to applied.
        ++repeats;
        reply = Encrypted(first->second);
    } else {
        std::string plain;
        if (auto found = scripted.find(request.path); found != scripted.end()) {
            plain = found->second;
        } else if (request.path == "user/data" && userData) {
            pb::UserDataResponse data;
            *data.mutable_data()->mutable_userdata() = *userData;
            const auto bytes = protocol::Serialize(data);
            plain.assign(bytes.begin(), bytes.end());
        }
        // Recorded only when the action is applied. One that was dropped before, refused or sent
        // with a bad token leaves no entry, so its replay is applied as new. An empty id is not
        // recorded, so each such request is applied.
        if (!actionId.empty()) answered[actionId] = plain;
        applied.push_back(request);
        reply = Encrypted(plain);
    }
    // The work is done but the client gets no reply: a replay of action "a1" then finds its stored
    // answer and is counted as a repeat, not applied twice.
    if (dropAfter && !dropBefore) reply.drop = true;
    reply.delayMilliseconds = delay;
    // Moved only now, as actionId refers into request and the branches above still set its
    // repeated flag.
    requests.push_back(std::move(request));
    return reply;
}

} // namespace vurn::testing
