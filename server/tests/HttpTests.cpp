// Tests of the game-server transport: the pending order on the virtual clock, request creation and
// the completion texts, over a recording HTTPS client.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"
#include "server/ServerSettings.h"
#include "server/crypto/NetEnc.h"
#include "server/net/Http.h"

namespace vurn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the request and its callback instead of answering. A test plays the server by calling the
// stored callback itself, so nothing completes until the test says so.
struct RecordingTransport : IHttpsTransport {
    struct Sent {
        HttpsRequest request;
        std::function<void(const HttpsCompletion&)> completed;
        float at = 0;
    };
    void Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) override {
        sent.push_back({std::move(request), std::move(completed), engine::Time::time()});
    }
    std::vector<Sent> sent;
};

// `write` is one of OpenSSL's i2d functions. Given a null output pointer it allocates the DER
// buffer itself, so the buffer must go back through OPENSSL_free.
std::string Base64Der(int (*write)(const EVP_PKEY*, unsigned char**), EVP_PKEY* key) {
    unsigned char* der = nullptr;
    const int n = write(key, &der);
    // Base64 takes four characters for every three bytes begun, and EVP_EncodeBlock also writes a
    // closing NUL. For n = 10 that is 4 * 4 + 1 = 17 characters; the returned length, 16, then
    // trims the NUL off.
    std::string text(4 * ((static_cast<std::size_t>(n) + 2) / 3) + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der, n)));
    OPENSSL_free(der);
    return text;
}

class HttpTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pending order is static state of Http, so a mark left by another test would delay
        // this test's first request.
        Http::ResetPendingForTests();
        // Made once and shared by the tests of this fixture, because key generation is slow.
        // EVP_PKEY_Q_keygen is variadic and reads the RSA bit count as a size_t, so a plain int
        // literal would be the wrong type.
        static const std::shared_ptr<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t{512}),
                                                   EVP_PKEY_free);
        // Tests change this same object after it is installed, and the next Post sees the change.
        settings->httpsHost = "https://127.0.0.1:8443";
        settings->serverPublicKey = Base64Der(i2d_PUBKEY, key.get());
        settings->clientPrivateKey = Base64Der(i2d_PrivateKey, key.get());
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
    // Results are appended and not cleared here, so a test that posts in a loop must empty both
    // lists itself.
    void Post(const std::string& path, bool ignorePending = false, bool encrypt = false) {
        Http::Post(
            runner, Bytes{'{', '}'}, [this](const Bytes& reply) { replies.push_back(reply); },
            [this](const std::string& error) { errors.push_back(error); }, path, encrypt, ignorePending);
    }
    // Runs quarter-second frames until `sent` requests went out or `limit` seconds passed.
    float RunUntilSent(std::size_t sent, float limit) {
        // Quarter seconds are exact in binary, so the elapsed time can be compared with == against
        // whole seconds.
        const float start = engine::Time::time();
        while (transport->sent.size() < sent && engine::Time::time() - start < limit) Step(1, 0.25);
        return engine::Time::time() - start;
    }

    std::shared_ptr<ServerSettings> settings = std::make_shared<ServerSettings>();
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    engine::MonoBehaviour* runner = nullptr;
    std::vector<Bytes> replies;
    std::vector<std::string> errors;
};

TEST_F(HttpTest, ALoneRequestIsSentInsidePostAndTheAddressDropsTrailingBlanks) {
    Post("action/tutorial/update ");
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_TRUE(Http::mPending.empty());
    const HttpsRequest& request = transport->sent[0].request;
    EXPECT_EQ(request.url, "https://127.0.0.1:8443/api/v1/action/tutorial/update");
    EXPECT_EQ(request.GetHeader("content-type"), "application/json");
    EXPECT_EQ(request.timeoutSeconds, 30.0f);

    Post("user/heartbeat", true);
    EXPECT_EQ(transport->sent.size(), 2u);
    // The counter still reads 1 although the pending list is empty: it counts registrations since
    // the reset, not requests still waiting.
    EXPECT_EQ(Http::mPendingMarks, 1);  // the request that ignores the order never registered
}

TEST_F(HttpTest, ARequestBehindAnUnsentOneWaitsItsBoundedDelay) {
    struct Case {
        int stoppedBefore;  // registered marks whose routines stopped before sending
        float sentAfter;    // game seconds after registering, at the 2 s tests
    };
    // From three stopped marks on the delay no longer grows: three and five both give 150 seconds.
    const Case cases[] = {{1, 90}, {2, 136}, {3, 150}, {5, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppedBefore);
        Http::ResetPendingForTests();
        transport->sent.clear();
        // Registers a mark with no routine behind it, so nothing will ever take it off by sending.
        for (int i = 0; i < c.stoppedBefore; ++i) Http::addToPending();
        Post("user/progress");
        EXPECT_TRUE(transport->sent.empty());
        // The limit of 200 lies above the longest delay, so a request that is never sent fails the
        // comparison instead of looping forever.
        EXPECT_EQ(RunUntilSent(1, 200), c.sentAfter);
        EXPECT_TRUE(Http::mPending.empty());
    }
}

TEST_F(HttpTest, ARequestThatCannotBeMadeReportsAndHoldsNoOneBack) {
    settings->serverPublicKey.clear();
    Post("user/progress", false, true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("serverPublicKey"), std::string::npos) << errors[0];
    EXPECT_TRUE(transport->sent.empty());
    // A failed request must give up its mark too, or the next Post would wait behind it as in the
    // delay test.
    EXPECT_TRUE(Http::mPending.empty());
    // The key is still missing, but an unencrypted request does not need it and goes out at once.
    Post("user/progress");
    EXPECT_EQ(transport->sent.size(), 1u);

    settings->httpsHost = "http://127.0.0.1";
    Post("user/progress");
    EXPECT_NE(errors.back().find("Only HTTPS"), std::string::npos);
    // Still the one request from before: the address was refused before reaching the transport.
    EXPECT_EQ(transport->sent.size(), 1u);
}

TEST_F(HttpTest, CompletionsReachTheRightDelegate) {
    using State = HttpsCompletion::State;
    auto sealed = NetEnc::encContent(Bytes{'o', 'k'});  // one pair stands for both keys here
    ASSERT_TRUE(sealed);
    struct Case {
        HttpsCompletion completion;
        bool encrypt;
        std::optional<Bytes> reply;  // else the error text's start
        std::string error;
    };
    // Leaves `state` at its default, which the cases below rely on to mean that an answer arrived.
    auto finished = [](int status, Bytes body, std::string message = "OK") {
        HttpsCompletion c;
        c.hasResponse = true;
        c.statusCode = status;
        c.statusMessage = std::move(message);
        c.body = std::move(body);
        return c;
    };
    HttpsCompletion dropped;
    dropped.state = State::Error;
    dropped.errorMessage = "Connection reset";
    HttpsCompletion late;
    late.state = State::TimedOut;
    // A 304 counts as success, and the 404 body is quoted as it came even though encryption is on.
    // The last two fail differently: 10 bytes are shorter than the 64-byte block a 512-bit RSA key
    // produces, while 100 bytes are long enough but hold no valid block.
    const Case cases[] = {
        {finished(200, sealed.value), true, Bytes{'o', 'k'}, ""},
        {finished(304, {'p'}), false, Bytes{'p'}, ""},
        {finished(404, {'g', 'o', 'n', 'e'}, "Not Found"), true, std::nullopt,
         "Request finished Successfully, but the server sent an error. Status Code: 404-Not Found Message: gone"},
        {dropped, true, std::nullopt, "Request Finished with Error! Connection reset\n"},
        {late, true, std::nullopt, "Processing the request Timed Out!"},
        {finished(200, Bytes(10, 1)), true, std::nullopt, "The server's reply could not be decrypted"},
        {finished(200, Bytes(100, 0x33)), true, std::nullopt, "The server's reply could not be decrypted"},
    };
    for (const Case& c : cases) {
        replies.clear();
        errors.clear();
        transport->sent.clear();
        // Ignoring the pending order makes the request go out inside Post, so the callback can be
        // called on the next lines.
        Post("user/progress", true, c.encrypt);
        ASSERT_EQ(transport->sent.size(), 1u);
        transport->sent[0].completed(c.completion);
        if (c.reply) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_EQ(replies[0], *c.reply);
        } else {
            EXPECT_TRUE(replies.empty());
            ASSERT_EQ(errors.size(), 1u) << c.error;
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        }
    }
}

} // namespace
} // namespace vurn
