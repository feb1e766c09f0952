// QelmoLogUpload: the queue of earlier runs' files and the chain that puts them one at a time.
#include "server/log/QelmoLogUpload.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "engine/Log.h"
#include "engine/application/Application.h"

namespace vurn {
namespace {

// Signalled once per completed put; a wait consumes the signal.
class AutoResetEvent {
public:
    void Set() {
        std::lock_guard lock(mutex);
        signalled = true;
        wake.notify_one();
    }
    void WaitOne() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return signalled; });
        signalled = false;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool signalled = false;
};

struct UploadState {
    std::mutex mutex;  // the client, the bucket and the chain's thread
    std::shared_ptr<IObjectStoreClient> client;
    std::string bucketName;
    std::thread chain;
    AutoResetEvent event;
    std::deque<std::string> existLogFilePathes;  // the chain's alone once it runs
    std::atomic<bool> isUploading = false;
    std::atomic<bool> enableUpload = false;
    std::atomic<bool> deleteLocalAfterUpload = false;
};

UploadState& State() {
    static UploadState* state = new UploadState();
    return *state;
}

} // namespace

QelmoLogUpload::UserMetadata& QelmoLogUpload::CurrentUserMetadata() {
    static UserMetadata metadata{engine::Application::productName(), engine::Application::platformName(),
                                 engine::Application::version(), "unknownuser"};
    return metadata;
}

void QelmoLogUpload::SetUserId(const std::string& userId) { CurrentUserMetadata().userId = userId; }

std::string QelmoLogUpload::SafeFileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return out;
}

void QelmoLogUpload::Configure(const ObjectStoreSettings& settings) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.client = settings.Complete() ? std::make_shared<HttpsObjectStoreClient>(settings) : nullptr;
    state.bucketName = settings.bucketName;
}

void QelmoLogUpload::UseClient(std::shared_ptr<IObjectStoreClient> client, const std::string& bucketName) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.client = std::move(client);
    state.bucketName = bucketName;
}

bool QelmoLogUpload::IsUploading() { return State().isUploading; }
void QelmoLogUpload::SetIsUploading(bool value) { State().isUploading = value; }
bool QelmoLogUpload::EnableUpload() { return State().enableUpload; }
bool QelmoLogUpload::DeleteLocalAfterUpload() { return State().deleteLocalAfterUpload; }

void QelmoLogUpload::SetFlags(bool enableUpload, bool deleteLocalAfterUpload) {
    State().enableUpload = enableUpload;
    State().deleteLocalAfterUpload = deleteLocalAfterUpload;
}

void QelmoLogUpload::CollectExistingLogFiles(const std::string& logFolder) {
    WaitForChain();
    std::deque<std::string> paths;
    std::error_code error;
    if (!logFolder.empty() && std::filesystem::is_directory(logFolder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(logFolder, error))
            if (entry.is_regular_file(error) && entry.path().extension() == ".txt")
                paths.push_back(entry.path().string());
    }
    State().existLogFilePathes = std::move(paths);
}

void QelmoLogUpload::UploadLogFiles() {
    if (!EnableUpload()) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.client) {
        engine::Log::Info("Log upload is off: no object store endpoint, key pair and bucket are configured");
        return;
    }
    if (state.chain.joinable()) return;  // one chain at a time
    // Never on the main thread: each put is waited for.
    state.chain = std::thread(&QelmoLogUpload::RunChain);
}

void QelmoLogUpload::WaitForChain() {
    auto& state = State();
    std::thread chain;
    {
        std::lock_guard lock(state.mutex);
        chain = std::move(state.chain);
    }
    if (chain.joinable()) chain.join();
}

void QelmoLogUpload::RunChain() {
    auto& state = State();
    for (;;) {
        if (!EnableUpload()) return;
        if (state.existLogFilePathes.empty()) {
            SetIsUploading(false);
            engine::Log::Info("----------Log files upload end----------");
            return;
        }
        if (!IsUploading()) {
            SetIsUploading(true);
            engine::Log::Info("---------Log files upload start---------");
        }
        const std::string path = state.existLogFilePathes.front();
        state.existLogFilePathes.pop_front();
        const auto& meta = CurrentUserMetadata();
        const std::string objectName =
            meta.productName + "/" + meta.platformName + "/" + std::filesystem::path(path).filename().string();
        AsyncUploadFile(objectName, path);
    }
}

void QelmoLogUpload::AsyncUploadFile(const std::string& objectName, const std::string& localFilePath) {
    auto& state = State();
    AsyncStateResult asyncState{std::make_shared<std::ifstream>(localFilePath, std::ios::binary), objectName,
                                localFilePath};
    if (!*asyncState.fileStream) {
        engine::Log::Error("Upload " + objectName + " failed with error info: the file cannot be opened");
        return;
    }
    const auto& meta = CurrentUserMetadata();
    ObjectMetadata metadata;
    metadata.userMetadata = {{"productName", meta.productName},
                             {"platformName", meta.platformName},
                             {"version", meta.version},
                             {"userId", meta.userId}};
    metadata.cacheControl = "No-Cache";
    metadata.contentType = "text/html";
    metadata.contentEncoding = "UTF-8";
    std::shared_ptr<IObjectStoreClient> client;
    std::string bucket;
    {
        std::lock_guard lock(state.mutex);
        client = state.client;
        bucket = state.bucketName;
    }
    if (!client) return;
    // The completion only signals; this thread goes on with the next file.
    client->PutObject(bucket, objectName, *asyncState.fileStream, metadata,
                      [asyncState](const PutObjectResult& result) { UploadObjectCallback(asyncState, result); });
    state.event.WaitOne();
    if (asyncState.fileStream->is_open()) asyncState.fileStream->close();
}

void QelmoLogUpload::UploadObjectCallback(const AsyncStateResult& state, const PutObjectResult& result) {
    state.fileStream->close();
    if (result.succeeded) {
        if (DeleteLocalAfterUpload()) {
            std::error_code error;
            std::filesystem::remove(state.localFilePath, error);
        }
        engine::Log::Info("Upload log file succeeded. FileName:" + state.message);
    } else if (result.storeError) {
        engine::Log::Error("Upload " + state.message + " failed with error code: " + result.errorCode +
                           "; Error info: " + result.message + ". \nRequestID:" + result.requestId +
                           "\tHostID:" + result.hostId);
    } else {
        engine::Log::Error("Upload " + state.message + " failed with error info: " + result.message);
    }
    State().event.Set();
}

} // namespace vurn
