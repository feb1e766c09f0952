#pragma once
// Downloading a bundle by address and version hash into the cache, with time limits.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/bundles/Hash128.h"

namespace engine {

// Time limits of bundle downloads.
struct BundleDownloadSettings {
    // Giving up on a server that does not accept the connection.
    long connectTimeoutMs = 15000;
    // Giving up on a transfer slower than this many bytes per second...
    long lowSpeedBytesPerSecond = 1;
    // ...for this many whole seconds.
    long lowSpeedTimeSeconds = 30;
    // Giving up on the whole request; 0 for no limit beyond the ones above.
    long totalTimeoutMs = 10 * 60 * 1000;
};

// Downloads a bundle by address and version hash into the download cache (see
// Caching) and opens it. A version already cached is opened without a request.
// Only HTTPS addresses are fetched (plain HTTP only from the loopback host), the
// content must hash to the given version before it is stored or used, and the
// time limits of BundleDownloadSettings apply. Progress runs over the download
// and then the open; error() gives the reason of a failure.
class AssetBundleWebRequest : public BundleOperation {
public:
    static std::shared_ptr<AssetBundleWebRequest> Get(std::string address, Hash128 hash);
    static std::shared_ptr<AssetBundleWebRequest> Get(std::string address, Hash128 hash,
                                                      const BundleDownloadSettings& settings);

    // The limits new requests get when none are given.
    static BundleDownloadSettings& DefaultSettings();

    ~AssetBundleWebRequest() override;

    const std::string& address() const { return url; }
    const Hash128& hash() const { return version; }
    // The share of the body received, 0 while its size is unknown.
    float downloadProgress() const;
    // The HTTP status of the response, 0 before one arrived or when served from the cache.
    long responseCode() const { return status; }
    // True when the version was already in the cache and nothing was fetched.
    bool fromCache() const { return cached; }
    // The opened bundle once done without error.
    Handle<AssetBundle> assetBundle() const;

protected:
    void Step() override;

private:
    AssetBundleWebRequest(std::string address, Hash128 hash, const BundleDownloadSettings& settings);

    void Begin();
    void StepTransfer();
    void Complete(int curlCode);
    void StartOpening(const std::string& path);
    void Fail(std::string reason);
    void CloseTransfer();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t);

    enum class Phase { Start, Transfer, Open };

    std::string url;
    Hash128 version;
    BundleDownloadSettings limits;
    Phase phase = Phase::Start;
    bool cached = false;
    long status = 0;
    std::int64_t received = 0;
    std::int64_t expected = 0;

    void* multi = nullptr;
    void* easy = nullptr;
    char curlError[256] = {};
    std::FILE* part = nullptr;
    std::string partPath;
    std::string cachePath;
    Hash128Builder digest;
    bool writeFailed = false;

    std::shared_ptr<AssetBundleCreateRequest> opening;
};

} // namespace engine
