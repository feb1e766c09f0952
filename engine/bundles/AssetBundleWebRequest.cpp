// AssetBundleWebRequest: downloading bundles through libcurl into the cache, with time limits.
#include "engine/bundles/AssetBundleWebRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/bundles/Caching.h"
#include "engine/bundles/CurlLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// Fetches one bundle per request and opens it, advancing a little on each Step. Begin checks the
// version and address, then either opens a file already at the cache path or starts a libcurl
// transfer into a temporary part file. While StepTransfer drives libcurl, OnBody writes and hashes
// the body and OnProgress records the byte counts. Complete moves the part file to the cache path
// only once its digest equals the version, after which an inner create request opens it. Failures
// go through Fail, which releases the transfer before finishing the request.
static_assert(std::is_same_v<curl_off_t, std::int64_t>, "the progress callback must match libcurl's");

// The loaded library, once Begin has loaded it: there is a transfer.
const CurlLibrary& Curl() { return *CurlLibrary::Process().value; }

bool IsLoopbackHost(const std::string& host) {
    // The IPv6 address is accepted with or without the brackets it has in a URL.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// The scheme the address may be fetched with ("https", or "http" for the
// loopback host), or why the address is refused.
Result<std::string> AllowedScheme(const CurlLibrary& curl, const std::string& address) {
    CURLU* parsed = curl.url();
    std::string scheme, host;
    // With flags 0 an address without a scheme is refused, not guessed at.
    if (parsed && curl.url_set(parsed, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl.url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
        // libcurl allocates each part, so its own free releases it; the pointer is still null when
        // the call failed.
        curl.free(part);
        part = nullptr;
        if (curl.url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
        curl.free(part);
    }
    if (parsed) curl.url_cleanup(parsed);
    if (scheme.empty() || host.empty()) {
        return Result<std::string>::Failure(ErrorCode::InvalidArgument, "Invalid bundle address: " + address);
    }
    // Lower case lets a host written as LOCALHOST match the loopback names.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "https" || (scheme == "http" && IsLoopbackHost(host))) return Result<std::string>::Success(scheme);
    return Result<std::string>::Failure(ErrorCode::Unsupported, "Bundles are only downloaded over HTTPS: " + address);
}

} // namespace

// One object for the process, returned by reference: a change made through it is seen by later
// calls of the Get without settings.
BundleDownloadSettings& AssetBundleWebRequest::DefaultSettings() {
    static BundleDownloadSettings settings;
    return settings;
}

std::shared_ptr<AssetBundleWebRequest> AssetBundleWebRequest::Get(std::string address, Hash128 hash) {
    return Get(std::move(address), hash, DefaultSettings());
}

std::shared_ptr<AssetBundleWebRequest> AssetBundleWebRequest::Get(std::string address, Hash128 hash,
                                                                  const BundleDownloadSettings& settings) {
    return Start(std::shared_ptr<AssetBundleWebRequest>(new AssetBundleWebRequest(std::move(address), hash, settings)));
}

AssetBundleWebRequest::AssetBundleWebRequest(std::string address, Hash128 hash,
                                             const BundleDownloadSettings& settings)
    : url(std::move(address)), version(hash), limits(settings) {}

// Dropping a request in mid-transfer frees the libcurl handles, which hold a raw pointer to it,
// and deletes the part file.
AssetBundleWebRequest::~AssetBundleWebRequest() { CloseTransfer(); }

float AssetBundleWebRequest::downloadProgress() const {
    if (phase == Phase::Open) return 1.0f;
    // The total is zero until libcurl knows it, so this also avoids a division by zero.
    if (expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(received) / static_cast<float>(expected));
}

Handle<AssetBundle> AssetBundleWebRequest::assetBundle() const {
    return opening && opening->isDone() ? opening->assetBundle() : Handle<AssetBundle>();
}

void AssetBundleWebRequest::Step() {
    switch (phase) {
    case Phase::Start:
        Begin();
        // Begin may also have failed or gone straight to opening a cached file, so the transfer is
        // stepped only if one was started.
        if (phase == Phase::Transfer) StepTransfer();
        return;
    case Phase::Transfer:
        StepTransfer();
        return;
    case Phase::Open:
        // The inner request was made with Unstarted, so it advances only when stepped here.
        opening->Update();
        // After a download, opening fills the last tenth: half opened gives 0.9 + 0.1 * 0.5 =
        // 0.95. A cached file uses the whole range.
        SetProgress(cached ? opening->progress() : 0.9f + 0.1f * opening->progress());
        if (opening->isDone()) Finish(opening->error());
        return;
    }
}

void AssetBundleWebRequest::Begin() {
    if (!version.isValid()) {
        Fail("No valid version hash for bundle " + url);
        return;
    }
    auto curl = CurlLibrary::Process();
    if (!curl) {
        Fail(curl.status.message);
        return;
    }
    auto allowed = AllowedScheme(*curl.value, url);
    if (!allowed) {
        Fail(allowed.status.message);
        return;
    }
    const std::string scheme = allowed.value;
    cachePath = Caching::CachedFilePath(url, version);
    if (cachePath.empty()) {
        Fail("The bundle address names no file: " + url);
        return;
    }
    std::error_code fsError;
    if (fs::is_regular_file(cachePath, fsError)) {
        cached = true;
        StartOpening(cachePath);
        return;
    }

    // An error here is not checked, since mkstemp then fails in the missing folder and its errno
    // supplies the reason.
    fs::create_directories(fs::path(cachePath).parent_path(), fsError);
    // mkstemp replaces the X's with a unique suffix, so two downloads of the same bundle never
    // write to one part file.
    std::string pattern = cachePath + ".part.XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0 || !(part = ::fdopen(fd, "wb"))) {
        // Taken before close and unlink, which may change errno.
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(pattern.c_str());
        }
        Fail("Cannot write to the bundle cache " + Caching::CacheFolder() + ": " + reason);
        return;
    }
    // From here on CloseTransfer deletes the part file.
    partPath = pattern;

    const CurlLibrary& api = *curl.value;
    CURL* handle = api.easy_init();
    CURLM* group = api.multi_init();
    // Stored before the null check so that Fail can release whichever of the two was created.
    easy = handle;
    multi = group;
    if (!handle || !group) {
        Fail("Cannot start the download of " + url);
        return;
    }
    api.easy_setopt(handle, CURLOPT_URL, url.c_str());
    api.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    api.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Redirects must lead to https, even when the first request was plain http to the loopback
    // host.
    api.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
    api.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AssetBundleWebRequest::OnBody);
    api.easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // libcurl calls the progress function only when this is off.
    api.easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &AssetBundleWebRequest::OnProgress);
    api.easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    api.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    api.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    api.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeSeconds);
    api.easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    if (api.multi_add_handle(group, handle) != CURLM_OK) {
        Fail("Cannot start the download of " + url);
        return;
    }
    phase = Phase::Transfer;
}

void AssetBundleWebRequest::StepTransfer() {
    auto* group = static_cast<CURLM*>(multi);
    int running = 0;
    if (Curl().multi_perform(group, &running) != CURLM_OK) {
        Fail("Download of " + url + " failed");
        return;
    }
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(group, &left)) {
        if (message->msg == CURLMSG_DONE) {
            Complete(message->data.result);
            // Complete may have freed the group and the message with it, so the loop must not go
            // on.
            return;
        }
    }
    SetProgress(0.9f * downloadProgress());
}

void AssetBundleWebRequest::Complete(int code) {
    auto* handle = static_cast<CURL*>(easy);
    const CurlLibrary& api = Curl();
    api.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    const std::string detail = curlError[0] ? std::string(curlError) : api.easy_strerror(static_cast<CURLcode>(code));

    // The data is flushed to disk before the rename below gives it its final name. fclose comes
    // first in the next expression so that it runs even when the flush failed.
    bool stored = part && std::fflush(part) == 0 && ::fsync(fileno(part)) == 0;
    if (part) stored = std::fclose(part) == 0 && stored;
    part = nullptr;

    if (code == CURLE_OPERATION_TIMEDOUT) {
        Fail("Download of " + url + " timed out: " + detail);
        return;
    }
    // A short write in OnBody makes libcurl report an error too, so it is tested before the
    // general failure to name the real cause.
    if (writeFailed || (code == CURLE_OK && !stored)) {
        Fail("Cannot write to the bundle cache " + Caching::CacheFolder());
        return;
    }
    if (code != CURLE_OK) {
        Fail("Download of " + url + " failed: " + detail);
        return;
    }
    if (status < 200 || status >= 300) {
        Fail("Download of " + url + " failed: HTTP status " + std::to_string(status));
        return;
    }
    Hash128 got = digest.Finish();
    if (got != version) {
        Fail("Download of " + url + " does not match its version hash: expected " + version.ToString() +
             ", received " + got.ToString());
        return;
    }
    // The part file lies beside the cache path, so its folder exists.
    std::error_code fsError;
    fs::rename(partPath, cachePath, fsError);
    if (fsError) {
        Fail("Cannot store " + url + " in the bundle cache: " + fsError.message());
        return;
    }
    // The part file has been renamed, so CloseTransfer has nothing left to remove.
    partPath.clear();
    CloseTransfer();
    StartOpening(cachePath);
}

void AssetBundleWebRequest::StartOpening(const std::string& path) {
    opening = AssetBundleCreateRequest::Unstarted(path);
    phase = Phase::Open;
    SetProgress(cached ? 0.0f : 0.9f);
}

void AssetBundleWebRequest::Fail(std::string reason) {
    CloseTransfer();
    Finish(std::move(reason));
}

// Can be called repeatedly or with nothing started, since each member is cleared once released.
// The easy handle leaves the group before either is cleaned up, the order libcurl asks for. Curl()
// is reached only when a handle exists, which means the library was loaded.
void AssetBundleWebRequest::CloseTransfer() {
    if (multi && easy) Curl().multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
    if (easy) Curl().easy_cleanup(static_cast<CURL*>(easy));
    if (multi) Curl().multi_cleanup(static_cast<CURLM*>(multi));
    easy = nullptr;
    multi = nullptr;
    if (part) std::fclose(part);
    part = nullptr;
    if (!partPath.empty()) {
        std::error_code fsError;
        fs::remove(partPath, fsError);
        partPath.clear();
    }
}

std::size_t AssetBundleWebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<AssetBundleWebRequest*>(self);
    std::size_t bytes = size * count;
    // Hashing the body as it arrives spares Complete from reading the file back.
    request->digest.Append(data, bytes);
    if (std::fwrite(data, 1, bytes, request->part) != bytes) {
        request->writeFailed = true;
        return 0; // aborts the transfer
    }
    return bytes;
}

// The parameter types must match libcurl's exactly, as easy_setopt is variadic and does not check
// them. Returning 0 lets the transfer continue.
int AssetBundleWebRequest::OnProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t) {
    auto* request = static_cast<AssetBundleWebRequest*>(self);
    request->expected = total;
    request->received = now;
    return 0;
}

} // namespace engine
