#pragma once
// Uploads the log files of earlier runs to the object store, one after
// another, on a thread of its own.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "server/log/ObjectStoreClient.h"

namespace vurn {

class QelmoLogUpload {
public:
    struct UserMetadata {
        std::string productName;
        std::string platformName;
        std::string version;
        std::string userId = "unknownuser";
    };
    struct AsyncStateResult {
        std::shared_ptr<std::ifstream> fileStream;
        std::string message;  // the object name
        std::string localFilePath;
    };

    static UserMetadata& CurrentUserMetadata();
    static void SetUserId(const std::string& userId);
    // Every character but letters, digits, '-' and '_' made '_'.
    static std::string SafeFileNamePart(const std::string& text);

    // The store's client from its settings; incomplete settings leave the
    // upload off (one log line says so when an upload is asked for).
    static void Configure(const ObjectStoreSettings& settings);
    // Tests put their own client in.
    static void UseClient(std::shared_ptr<IObjectStoreClient> client, const std::string& bucketName);

    static bool IsUploading();
    static void SetIsUploading(bool value);
    static bool EnableUpload();
    static bool DeleteLocalAfterUpload();
    static void SetFlags(bool enableUpload, bool deleteLocalAfterUpload);

    // Queues every "*.txt" of the log folder, in the order it lists them.
    static void CollectExistingLogFiles(const std::string& logFolder);
    // Starts the chain on its thread; returns at once.
    static void UploadLogFiles();
    // Blocks until a running chain has ended (hosts at quit, tests).
    static void WaitForChain();

    // One put; waits for its completion. On the chain's thread.
    static void AsyncUploadFile(const std::string& objectName, const std::string& localFilePath);
    static void UploadObjectCallback(const AsyncStateResult& state, const PutObjectResult& result);

private:
    static void RunChain();
};

} // namespace vurn
