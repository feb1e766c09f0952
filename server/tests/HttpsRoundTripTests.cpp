// Tests of game-server requests through the engine's HTTPS client against a loopback TLS server
// with certificates and key pairs made for the run.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"
#include "server/ServerSettings.h"
#include "server/net/ConnectTimeInfo.h"
#include "server/net/EngineHttpsTransport.h"
#include "server/net/Http.h"
#include "server/testing/LoopbackHttpsServer.h"

namespace vurn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::LoopbackHttpsServer;
using testing::RsaKeyPair;
using testing::TestCertificate;

// The process id keeps two runs on one machine from overwriting each other's files. The leading ::
// is needed because plain `testing` would find vurn::testing here.
std::string PemPath(const std::string& name) {
    return ::testing::TempDir() + "vurn-" + std::to_string(::getpid()) + "-" + name + ".pem";
}

// The server's pair: the client seals requests with its public half and the loopback server opens
// them with the private half.
const RsaKeyPair& PairA() {
    static const RsaKeyPair pair = RsaKeyPair::Make(512);
    return pair;
}
// The client's pair, for the way back: the server seals replies with the public half. Using two
// different pairs shows up any mix-up of the keys, which a single shared pair would hide.
const RsaKeyPair& PairB() {
    static const RsaKeyPair pair = RsaKeyPair::Make(512);
    return pair;
}
// The certificate is its own authority: the fixture gives its PEM file to the client as the CA
// file.
const TestCertificate& Trusted() {
    static const TestCertificate cert = TestCertificate::Make("localhost", PemPath("trusted"));
    return cert;
}
// Carries the same host name as the trusted one, so a refusal can only come from the missing trust
// and not from the name.
const TestCertificate& Unknown() {
    static const TestCertificate cert = TestCertificate::Make("localhost", PemPath("unknown"));
    return cert;
}
// Issued for a name other than localhost, so it fails the host check even when its own PEM file is
// the CA file.
const TestCertificate& OtherHost() {
    static const TestCertificate cert = TestCertificate::Make("other.invalid", PemPath("other-host"));
    return cert;
}

// The server encrypts `plain` text before sending it, so this suits requests posted with
// encryption on.
LoopbackHttpsServer::Reply Plain(std::string text, int delayMilliseconds = 0) {
    LoopbackHttpsServer::Reply reply;
    reply.plain = std::move(text);
    reply.delayMilliseconds = delayMilliseconds;
    return reply;
}
// These bytes go out exactly as given, without encryption, for error bodies, unencrypted replies
// and bytes that cannot be decrypted.
LoopbackHttpsServer::Reply Raw(std::string bytes, int status = 200) {
    LoopbackHttpsServer::Reply reply;
    reply.raw = std::move(bytes);
    reply.status = status;
    return reply;
}
LoopbackHttpsServer::Reply Dropped() {
    LoopbackHttpsServer::Reply reply;
    reply.drop = true;
    return reply;
}

// The engine's client with the whole-request limit lowered for time-out cases.
struct LimitedTransport : IHttpsTransport {
    // With no limit set the request keeps the timeout its maker gave it.
    void Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) override {
        if (timeoutSeconds) request.timeoutSeconds = *timeoutSeconds;
        client.Send(std::move(request), std::move(completed));
    }
    EngineHttpsTransport client;
    std::optional<float> timeoutSeconds;
};

// Unlike tests on a recording transport, these run over real sockets and real time, so the waits
// are measured on the steady clock and not on the engine's virtual one.
class HttpsRoundTripTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Http::ResetPendingForTests();
        settings->caFile = Trusted().pemPath;
        settings->serverPublicKey = PairA().publicBase64;
        settings->clientPrivateKey = PairB().privateBase64;
        engine::ProcessInstance<ServerSettings>::Install(settings);
        engine::ProcessInstance<IHttpsTransport>::Install(transport);
        runner = Make("QelmoGM")->AddComponent<engine::MonoBehaviour>();
    }
    void TearDown() override {
        engine::ProcessInstance<ServerSettings>::Clear();
        engine::ProcessInstance<IHttpsTransport>::Clear();
        Http::ResetPendingForTests();
        SceneTest::TearDown();
    }

    // The port belongs to the server instance, so the host setting must be renewed with it. May be
    // called again within a test; the former server is destroyed once the new one is up.
    void Serve(const TestCertificate& certificate) {
        server = std::make_unique<LoopbackHttpsServer>(certificate, PairA(), PairB());
        settings->httpsHost = server->Host();
    }
    // Empties both result lists first, so that what a test reads afterwards comes from this
    // request alone.
    void Post(const std::string& path, const std::string& body, bool encrypt = true) {
        replies.clear();
        errors.clear();
        Http::Post(
            runner, Bytes(body.begin(), body.end()), [this](const Bytes& reply) { replies.push_back(reply); },
            [this](const std::string& error) { errors.push_back(error); }, path, encrypt, false);
    }
    // Steps the client as frames would until nothing is in flight.
    void Complete(double limitSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        engine::HttpsClient& client = transport->client.Client();
        while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            // The test takes the place of the frame loop here; without these calls the client
            // would make no progress. The short sleep leaves the processor to the server.
            client.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Reached with work still in flight only when the limit has passed, so a stuck request
        // ends as a failure and not as a hang.
        EXPECT_EQ(client.PendingCount(), 0);
    }
    // Uses EXPECT because ASSERT may only stand in a function returning void; the empty list is
    // therefore handled in the return.
    std::string OnlyError() {
        EXPECT_TRUE(replies.empty());
        EXPECT_EQ(errors.size(), 1u);
        return errors.empty() ? std::string() : errors[0];
    }

    // The server goes last: the client's kept-alive connections close first.
    std::unique_ptr<LoopbackHttpsServer> server;
    std::shared_ptr<ServerSettings> settings = std::make_shared<ServerSettings>();
    // Members are destroyed in reverse order, so standing below `server` is what makes the client
    // go first.
    std::shared_ptr<LimitedTransport> transport = std::make_shared<LimitedTransport>();
    engine::MonoBehaviour* runner = nullptr;
    std::vector<Bytes> replies;
    std::vector<std::string> errors;
};

TEST_F(HttpsRoundTripTest, AnEncryptedRequestAndItsReplyGoBothWays) {
    Serve(Trusted());
    server->Script("/api/v1/action/tutorial/update", Plain(R"({"code":0,"data":"done"})"));
    const std::string body = R"({"step":3})";
    Post("action/tutorial/update ", body);
    Complete();

    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(std::string(replies[0].begin(), replies[0].end()), R"({"code":0,"data":"done"})");
    const auto received = server->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/api/v1/action/tutorial/update");
    EXPECT_EQ(received[0].contentType, "application/octet-stream");
    // A 512-bit RSA block is 64 bytes and CTR mode adds no padding, so the 10-byte body here
    // travels as 74 bytes.
    EXPECT_EQ(received[0].body.size(), 64 + body.size());
    EXPECT_EQ(received[0].decrypted, body);  // by OpenSSL's own AES-128-CTR
}

TEST_F(HttpsRoundTripTest, CompletionsOverTheWire) {
    Serve(Trusted());
    struct Case {
        const char* name;
        LoopbackHttpsServer::Reply reply;
        bool encrypt;
        std::optional<std::string> reached;  // the callback's bytes, else the error text's start
        std::string error;
        std::optional<float> timeout;
    };
    // The late reply comes after 1500 ms against a limit of 0.4 s. The short one cannot fill the
    // 64-byte RSA block; the garbage one can, but does not decrypt. The 404 text reaches the error
    // unencrypted although the request asked for encryption.
    const Case cases[] = {
        {"ok", Plain("fine"), true, "fine", "", {}},
        {"not-modified", Raw("", 304), false, "", "", {}},
        {"not-found",
         Raw("gone", 404),
         true,
         {},
         "Request finished Successfully, but the server sent an error. Status Code: 404-Not Found Message: gone",
         {}},
        {"dropped", Dropped(), true, {}, "Request Finished with Error! ", {}},
        {"late", Plain("late", 1500), true, {}, "Processing the request Timed Out!",
         0.4f},
        {"short", Raw(std::string(10, 'x')), true, {}, "The server's reply could not be decrypted", {}},
        {"garbage", Raw(std::string(200, '\x5a')), true, {}, "The server's reply could not be decrypted", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("case/") + c.name;
        // A path of its own for each case keeps one script from answering another case's request.
        server->Script("/api/v1/" + path, c.reply);
        // Assigned on every turn, so the limit of the late case is gone again for the cases after
        // it.
        transport->timeoutSeconds = c.timeout;
        Post(path, "{}", c.encrypt);
        Complete();
        if (c.reached) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_EQ(std::string(replies[0].begin(), replies[0].end()), *c.reached);
        } else {
            const std::string error = OnlyError();
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST_F(HttpsRoundTripTest, AServerThatCannotBeVerifiedIsRefused) {
    struct Case {
        const char* name;
        // References are enough: the certificates are function-local statics and outlive the
        // table.
        const TestCertificate& served;
        const TestCertificate& trusted;
    };
    // Each row breaks one condition alone. The first serves the right name under an authority the
    // client was not given; the second is trusted as its own authority but names another host.
    const Case cases[] = {{"unknown certificate", Unknown(), Trusted()}, {"another host", OtherHost(), OtherHost()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.served);
        settings->caFile = c.trusted.pemPath;
        server->Script("/api/v1/user/progress", Plain("secret"));
        Post("user/progress", "{}");
        Complete();
        const std::string error = OnlyError();
        EXPECT_EQ(error.rfind("Request Finished with Error! ", 0), 0u) << error;
        // The refusal falls in the TLS handshake, before the request is written, so the server has
        // nothing to record.
        EXPECT_TRUE(server->Requests().empty());
    }
}

TEST_F(HttpsRoundTripTest, AServerThatNeverAnswersTheHandshakeTimesOutConnecting) {
    // Accepted by the kernel's backlog, never spoken to.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 from the zeroed structure lets the kernel pick a free port; getsockname reads the
    // choice back for the address below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening without ever accepting is enough for the TCP connection to succeed, so the client
    // gets as far as its TLS hello and then waits for bytes that never come.
    ASSERT_EQ(::listen(listener, 4), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    settings->httpsHost = "https://localhost:" + std::to_string(ntohs(address.sin_port));
    transport->timeoutSeconds = 0.4f;
    Post("user/progress", "{}");
    Complete();
    ::close(listener);
    // A limit that runs out before the connection is ready has its own text, unlike the late reply
    // to a request already sent.
    EXPECT_EQ(OnlyError(), "Connection Timed Out!");
}

TEST_F(HttpsRoundTripTest, TheTimingRecordNamesEachPhase) {
    Serve(Trusted());
    server->Script("/api/v1/user/heartbeat", Raw("{}"));
    std::optional<HttpsCompletion> done;
    HttpsRequest request;
    request.url = server->Host() + "/api/v1/user/heartbeat";
    // Goes to the transport directly, because Http's delegates hand on only bytes or an error text
    // and not the completion with its timing.
    transport->Send(request, [&](const HttpsCompletion& completion) { done = completion; });
    Complete();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->statusCode, 200);
    EXPECT_EQ(done->statusMessage, "OK");
    // The moment itself cannot be known beforehand, so only the width of the format is compared:
    // 23 characters down to milliseconds.
    EXPECT_EQ(done->startTime.size(), std::string("2026-01-01 00:00:00.000").size()) << done->startTime;
    const auto result = ConnectTimeInfo::GetResultDictionary(done->startTime, done->timing);
    ASSERT_TRUE(result) << result.status.message;
    for (const char* key : {"Req_name_lookup", "Req_connect", "Req_tls_handshake", "Req_request_sent",
                            "Req_waiting_ttfb", "Req_content_download"})
        EXPECT_EQ(result.value.count(key), 1u) << key;
    double total = 0;
    for (const auto& event : done->timing) {
        // On loopback a single phase may round to 0 ms, so only the sum has to be above zero.
        EXPECT_GE(event.durationMilliseconds, 0) << event.name;
        total += event.durationMilliseconds;
    }
    EXPECT_GT(total, 0);
}

TEST_F(HttpsRoundTripTest, GetFetchesAndParsesAJsonDocument) {
    Serve(Trusted());
    server->Script("/cfg/adlog.txt", Raw(R"({"enabled":true})"));
    server->Script("/cfg/broken.txt", Raw("not json"));
    std::optional<nlohmann::json> fetched;
    // Get takes a whole address, unlike Post, which puts the host and /api/v1/ before its path.
    Http::Get(runner, server->Host() + "/cfg/adlog.txt", [&](const nlohmann::json& json) { fetched = json; },
              [this](const std::string& error) { errors.push_back(error); });
    // A 200 answer that does not parse must go to the error delegate; reaching the success
    // callback fails the test.
    Http::Get(runner, server->Host() + "/cfg/broken.txt", [&](const nlohmann::json&) { ADD_FAILURE(); },
              [this](const std::string& error) { errors.push_back(error); });
    // Both requests are in flight together and this one call sees both through.
    Complete();
    ASSERT_TRUE(fetched);
    EXPECT_EQ((*fetched)["enabled"], true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "The reply is not JSON");
}

} // namespace
} // namespace vurn
