// HttpsObjectStoreClient: one signed HTTPS PUT per object, stepped on the caller's thread.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <thread>

#include "engine/crypto/Crypto.h"
#include "engine/net/HttpsClient.h"
#include "server/log/ObjectStoreClient.h"

namespace vurn {
namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Sha256Hex(std::string_view data) {
    auto digest = engine::crypto::Sha256(data);
    return digest ? Hex(digest.value) : std::string();
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t{};
    gmtime_r(&now, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &t);
    return text;
}

} // namespace

HttpsObjectStoreClient::HttpsObjectStoreClient(ObjectStoreSettings settings) : settings(std::move(settings)) {}

std::string HttpsObjectStoreClient::Signature(const std::string& secret, const std::string& stringToSign) {
    // HMAC-SHA256 over the engine's SHA-256.
    constexpr std::size_t block = 64;
    std::string key = secret;
    if (key.size() > block) {
        auto digest = engine::crypto::Sha256(key);
        key.assign(digest.value.begin(), digest.value.end());
    }
    key.resize(block, '\0');
    std::string inner(block, '\0'), outer(block, '\0');
    for (std::size_t i = 0; i < block; ++i) {
        inner[i] = static_cast<char>(key[i] ^ 0x36);
        outer[i] = static_cast<char>(key[i] ^ 0x5c);
    }
    auto innerDigest = engine::crypto::Sha256(inner + stringToSign);
    outer.append(innerDigest.value.begin(), innerDigest.value.end());
    auto digest = engine::crypto::Sha256(outer);
    return Hex(digest.value);
}

void HttpsObjectStoreClient::PutObject(const std::string& bucket, const std::string& key, std::istream& content,
                                       const ObjectMetadata& metadata, Completed completed) {
    const std::string body((std::istreambuf_iterator<char>(content)), std::istreambuf_iterator<char>());
    const std::string path = "/" + bucket + "/" + key;
    const std::string date = UtcStamp();
    const std::string contentHash = Sha256Hex(body);

    engine::HttpsClient::Request request;
    request.method = engine::HttpsClient::Method::Put;
    request.url = settings.endpoint + path;
    request.body.assign(body.begin(), body.end());
    request.timeoutSeconds = settings.timeoutSeconds;
    request.caFile = settings.caFile;
    auto& headers = request.headers;
    for (const auto& [name, value] : metadata.userMetadata) headers.emplace_back("x-meta-" + name, value);
    headers.emplace_back("Cache-Control", metadata.cacheControl);
    headers.emplace_back("Content-Type", metadata.contentType);
    headers.emplace_back("Content-Encoding", metadata.contentEncoding);
    headers.emplace_back("x-date", date);
    headers.emplace_back("x-content-sha256", contentHash);
    headers.emplace_back("Authorization", "HMAC-SHA256 Credential=" + settings.accessKeyId + ", Signature=" +
                                              Signature(settings.accessKeySecret,
                                                        "PUT\n" + path + "\n" + date + "\n" + contentHash));

    PutObjectResult result;
    bool done = false;
    engine::HttpsClient client(engine::HttpsClient::Stepping::ByOwner);
    client.Send(std::move(request), [&](const engine::HttpsClient::Response& response) {
        done = true;
        if (response.state != engine::HttpsClient::State::Finished || !response.hasResponse) {
            result.message = response.state == engine::HttpsClient::State::Error ? response.errorMessage
                                                                                  : "the put timed out or was aborted";
            return;
        }
        if (response.statusCode >= 200 && response.statusCode <= 299) {
            result.succeeded = true;
            return;
        }
        result.storeError = true;
        result.errorCode = std::to_string(response.statusCode);
        result.message = response.BodyText().empty() ? response.statusMessage : response.BodyText();
        result.hostId = settings.endpoint;
    });
    while (!done) {
        client.Update();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    completed(result);
}

} // namespace vurn
