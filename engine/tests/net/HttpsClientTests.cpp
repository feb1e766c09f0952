// Tests of the HTTPS client that need no server: refused addresses, completion only from Update.
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/HttpsClient.h"

namespace engine {
namespace {

// Sends requests that need no answer from a server and checks when their callbacks run. Send only
// queues: even an address that is refused outright stays pending until Update on its client, or
// UpdateAll for every live client, delivers the result. Each request then completes once, with a
// state that tells an error from an abort.
HttpsClient::Request To(const std::string& url) {
    HttpsClient::Request request;
    request.url = url;
    return request;
}

TEST(HttpsClientTest, PlainHttpAndOtherSchemesAreRefusedAtTheNextUpdate) {
    for (const char* url : {"http://127.0.0.1:1/", "ftp://127.0.0.1/", "127.0.0.1", ""}) {
        HttpsClient client;
        // Empty until the callback has run, which tells no completion yet from a completed
        // failure.
        std::optional<HttpsClient::Response> done;
        client.Send(To(url), [&](const HttpsClient::Response& response) { done = response; });
        EXPECT_FALSE(done) << url;
        EXPECT_EQ(client.PendingCount(), 1);
        client.Update();
        ASSERT_TRUE(done) << url;
        EXPECT_EQ(done->state, HttpsClient::State::Error);
        EXPECT_FALSE(done->hasResponse);
        EXPECT_NE(done->errorMessage.find("Only HTTPS addresses"), std::string::npos) << done->errorMessage;
        EXPECT_EQ(client.PendingCount(), 0);
    }
}

TEST(HttpsClientTest, AnAbortedRequestCompletesAsAbortedOnce) {
    HttpsClient client;
    int calls = 0;
    std::optional<HttpsClient::Response> done;
    // A port nothing listens on: it would end in an error, but the abort comes first.
    const int id = client.Send(To("https://127.0.0.1:9/"), [&](const HttpsClient::Response& response) {
        ++calls;
        done = response;
    });
    client.Abort(id);
    client.Update();
    // The second step would raise the count to 2 if a finished request were delivered again.
    client.Update();
    ASSERT_TRUE(done);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done->state, HttpsClient::State::Aborted);
    EXPECT_FALSE(done->startTime.empty());
}

TEST(HttpsClientTest, TheEngineStepsEveryLiveClient) {
    HttpsClient first, second;
    int done = 0;
    // Plain HTTP is refused without touching the network, so neither host has to exist and one
    // step is enough to finish both.
    first.Send(To("http://a/"), [&](const HttpsClient::Response&) { ++done; });
    second.Send(To("http://b/"), [&](const HttpsClient::Response&) { ++done; });
    HttpsClient::UpdateAll();
    EXPECT_EQ(done, 2);
}

} // namespace
} // namespace engine
