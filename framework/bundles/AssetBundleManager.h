#pragma once
// The one place that opens, downloads, counts and closes the game's asset
// bundles. Built-in bundles are opened from the streaming-assets folder;
// external ones are downloaded by address and version hash into the engine's
// download cache. All state is static (one manager at a time); constructing
// the object fills it and destroying it empties it. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Status.h"
#include "engine/Object.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/AssetBundleWebRequest.h"
#include "engine/bundles/Hash128.h"
#include "engine/content/Fields.h"
#include "engine/scene/Event.h"

namespace vurn {

// A downloadable bundle as listed in the asset bundle system's settings.
class ExternalAssetBundleReference {
public:
    std::string bundleName;
    // The version hash as 32 hexadecimal digits.
    std::string hashString;
    // Used instead of the settings' base address when not empty.
    std::string overrideURL;

    // The parsed version hash; parsed on first use.
    const engine::Hash128& hash();
    void InvalidateHash();
    // Platform name + "/" + bundle name + "_" + hash digits, built once.
    const std::string& PathAtURL();

    static void DescribeFields(engine::FieldList<ExternalAssetBundleReference>& f) {
        f.Add("bundleName", &ExternalAssetBundleReference::bundleName);
        f.Add("hashString", &ExternalAssetBundleReference::hashString);
        f.Add("overrideURL", &ExternalAssetBundleReference::overrideURL);
    }

private:
    engine::Hash128 m_hash;
    std::string m_pathAtURL;
};

// An open bundle.
class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(engine::AssetBundle* bundle) : m_AssetBundle(bundle) {}

    engine::Handle<engine::AssetBundle> m_AssetBundle;
    engine::Event<> unload;

    // Closes the bundle with every object loaded from it.
    void OnUnload();
};

class AssetBundleLoadOperation {
public:
    virtual ~AssetBundleLoadOperation() = default;
    // True while the operation wants further updates.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;
    virtual float Progress() { return IsDone() ? 1.0f : 0.0f; }
};

// Opening one bundle.
class AssetBundleDownloadOperation : public AssetBundleLoadOperation {
public:
    bool done = false;
    std::string assetBundleName;
    std::shared_ptr<LoadedAssetBundle> assetBundle;
    std::string error;

    bool Update() override;
    bool IsDone() override { return done; }
    virtual std::string GetSourceURL() = 0;

protected:
    virtual bool downloadIsDone() = 0;
    virtual void FinishDownload() = 0;
};

// Opening a built-in bundle from the streaming-assets folder.
class AssetBundleLoadFromFileOperation : public AssetBundleDownloadOperation {
public:
    static constexpr float LocalFileLoadTimeoutDuration = 10.0f;

    AssetBundleLoadFromFileOperation(std::string bundleName, std::string filePath);

    bool Update() override;
    float Progress() override;
    std::string GetSourceURL() override { return _filePath; }

protected:
    bool downloadIsDone() override;
    void FinishDownload() override;

private:
    void RequestLoad(const std::string& filePath);

    std::shared_ptr<engine::AssetBundleCreateRequest> request;
    std::string _filePath;
    float _lastBundleLoadTime = 0.0f;
    engine::Handle<engine::AssetBundle> _assetBundle;
};

// Downloading an external bundle (or opening it from the download cache).
class AssetBundleDownloadFromWebOperation : public AssetBundleDownloadOperation {
public:
    AssetBundleDownloadFromWebOperation(std::string url, const engine::Hash128& hash, std::string bundleName);

    float Progress() override;
    std::string GetSourceURL() override { return _url; }

protected:
    bool downloadIsDone() override;
    void FinishDownload() override;

private:
    std::shared_ptr<engine::AssetBundleWebRequest> request;
    std::string _url;
    bool _isMusicBundle = false;
    bool _isAlreadyDownloaded = false;
};

// Loading one asset out of a bundle.
class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    bool hasBundleError = false;

    virtual engine::Object* GetAsset() = 0;
    virtual void ClearBundleError() = 0;
    virtual void Unload() = 0;
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    // Takes one reference of the bundle and its dependencies.
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, const engine::TypeInfo* type);

    bool Update() override;
    bool IsDone() override;
    float Progress() override;
    engine::Object* GetAsset() override;
    void ClearBundleError() override;
    void Unload() override;

    const std::string& BundleName() const { return m_AssetBundleName; }
    const std::string& AssetName() const { return m_AssetName; }

private:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    const engine::TypeInfo* m_Type = nullptr;
    std::shared_ptr<engine::AssetBundleRequest> m_Request;
    // Set when the asset cannot even be asked for (an unregistered type).
    bool m_NoRequestPossible = false;
};

class AssetBundleManager {
public:
    enum class LogMode { All = 0, JustErrors = 1 };

    static constexpr int kMaxSimultaneousDownloads = 5;

    using FindExternalFunction = std::function<ExternalAssetBundleReference*(const std::string& bundleName)>;
    using URLFunction = std::function<std::string(ExternalAssetBundleReference& reference)>;
    using ExternalReferenceSet = std::unordered_set<ExternalAssetBundleReference*>;

    // The tables of one manager; the operations reach the live manager's.
    struct State;

    // Starts with empty tables of its own and opens the manifest of the built-in bundles.
    AssetBundleManager();
    // Its tables end with it: what the ended game counted, opened or queued
    // is not left for whoever comes next. Open bundles stay open.
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    static FindExternalFunction FindExternalAssetBundleReferenceFunction;
    static URLFunction GetURLForExternalAssetBundleReferenceFunction;
    static LogMode m_LogMode;

    static bool IsInitialized();

    static void LoadAssetBundle(const std::string& bundleName);
    static void LoadDependencies(const std::string& bundleName);
    static void UnloadAssetBundle(const std::string& bundleName);
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& bundleName,
                                                                         const std::string& assetName,
                                                                         const engine::TypeInfo* type);
    // True once the operation has left the update list.
    static bool UpdateInProgressOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation);
    static void RemoveOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation);

    // The open bundle; a failure with the error text when it or a recorded
    // dependency failed; null without failure while anything is not open yet.
    static engine::Result<std::shared_ptr<LoadedAssetBundle>> GetLoadedAssetBundle(const std::string& bundleName);
    static bool IsAssetBundleLoaded(const std::string& bundleName);
    static bool IsAssetBundleDownloaded(const std::string& bundleName);
    static void RequestAssetBundleDownload(const std::string& bundleName, bool clearErrors);
    static void AddExternalReference(const std::string& bundleName, ExternalReferenceSet& references, bool downloadNew);
    static void AddRequiredExternalReferences(const std::string& bundleName, ExternalReferenceSet& references,
                                              bool downloadNew);
    static float AssetBundleDownloadProgress(const std::string& bundleName);
    static bool HasError(const std::string& bundleName);
    static void ClearErrorForBundle(const std::string& bundleName);
    static void ClearErrorForBundleInternal(const std::string& bundleName);
    static void ClearErrorsAndRetryFailed();
    static const std::map<std::string, std::string>& GetDownloadingErrors();
    static void ClearCache();
    static void ReloadAllAssetBundles();
    static ExternalAssetBundleReference* GetExternalReferences(const std::string& bundleName);

    // Diagnostics for the debug tools; this build has no bundle log, so they print nothing.
    static void Log(LogMode mode, const std::string& text) { static_cast<void>(mode), static_cast<void>(text); }
    static void LogLoadingAndQueuedBundles() {}
    static void LogAllCurrentlyLoadedBundles() {}
    static void LogAnyBundleDiscrepancies() {}

    // The per-frame step: starts queued bundles, updates operations, and closes
    // released bundles in frames in which nothing is loading.
    static void Update();

    // Read access for diagnostics and tests.
    static int ReferenceCount(const std::string& bundleName);
    static int DownloadingCount();
    static const std::vector<std::string>& BundleDownloadQueue();
    static int InProgressOperationCount();
    static bool HasManifest();

private:
    static void AddReference(const std::string& bundleName);
    static void RemoveReference(const std::string& bundleName);
    static void LoadAssetBundleInternal(const std::string& bundleName, bool addReference);
    static bool TakeIfFinished(std::size_t index);
    static void ProcessFinishedOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation);

    std::shared_ptr<State> state;
};

} // namespace vurn
