#pragma once
// The cloud object store the log files go to: one put of an object at a time.
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vurn {

struct ObjectMetadata {
    std::vector<std::pair<std::string, std::string>> userMetadata;  // in order
    std::string cacheControl;
    std::string contentType;
    std::string contentEncoding;
};

struct PutObjectResult {
    bool succeeded = false;
    // The store answered with an error (its code, message and ids); otherwise
    // a failure is the transport's, in `message`.
    bool storeError = false;
    std::string errorCode;
    std::string message;
    std::string requestId;
    std::string hostId;
};

class IObjectStoreClient {
public:
    using Completed = std::function<void(const PutObjectResult&)>;
    virtual ~IObjectStoreClient() = default;
    // `completed` runs once, on a thread of the client's choosing (possibly
    // the caller's, before this returns).
    virtual void PutObject(const std::string& bucket, const std::string& key, std::istream& content,
                           const ObjectMetadata& metadata, Completed completed) = 0;
};

// Where the store is and the account's key pair; configuration, never built in.
struct ObjectStoreSettings {
    std::string endpoint;  // "https://host[:port]"
    std::string accessKeyId;
    std::string accessKeySecret;
    std::string bucketName = "qelmo-test-log";
    std::string caFile;  // trusted beside the system's store; empty for none
    float timeoutSeconds = 60;

    bool Complete() const { return !endpoint.empty() && !accessKeyId.empty() && !accessKeySecret.empty() && !bucketName.empty(); }
};

// Puts each object with one HTTPS PUT of "{endpoint}/{bucket}/{key}", the
// metadata as headers and the request signed with the key pair's secret
// (HMAC-SHA256; the secret itself is never sent). Completes on the caller's
// thread, which it blocks for the length of the put.
class HttpsObjectStoreClient : public IObjectStoreClient {
public:
    explicit HttpsObjectStoreClient(ObjectStoreSettings settings);
    void PutObject(const std::string& bucket, const std::string& key, std::istream& content,
                   const ObjectMetadata& metadata, Completed completed) override;

    // The signature header's value for these parts of a request.
    static std::string Signature(const std::string& secret, const std::string& stringToSign);

private:
    ObjectStoreSettings settings;
};

} // namespace vurn
