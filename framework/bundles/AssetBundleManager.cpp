// AssetBundleManager: opening, downloading, counting and closing the game's bundles.
#include "framework/bundles/AssetBundleManager.h"

#include <algorithm>
#include <cctype>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/ProcessInstance.h"
#include "engine/bundles/Caching.h"
#include "framework/bundles/Utility.h"
#include "framework/bundles/AnalyticsFront.h"

namespace vurn {

// Keeps the game's asset bundles open for as long as somebody holds them, with all state in one
// set of tables that the static calls reach through S(). A load counts a reference for the bundle
// and its manifest dependencies, then starts a web or file operation, or queues the name when the
// slots are full. Update drives everything: it fills free slots, advances the operations, files
// each finished download as open or failed, and closes unheld bundles once nothing is in progress.
// Asset loads sit in the same operation list and wait until their bundle and its dependencies are
// open. A failure blocks new attempts for that name until its error is cleared.
struct AssetBundleManager::State {
    engine::Handle<engine::AssetBundleManifest> m_AssetBundleManifest;
    std::map<std::string, std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    // Holders per bundle name. Entries stay after dropping to zero, and a bundle can be counted
    // while it is still queued, loading or failed.
    std::map<std::string, int> m_BundlesReferenceCounts;
    // Names whose count fell below one, each listed at most once. They are candidates for closing,
    // which happens only in an idle Update.
    std::vector<std::string> m_zeroCountAssetBundles;
    // Failure message per bundle. While an entry exists, LoadAssetBundleInternal starts nothing
    // for that name.
    std::map<std::string, std::string> m_DownloadingErrors;
    // Operations occupying a slot, by bundle name. The size of this table is what is compared with
    // kMaxSimultaneousDownloads.
    std::map<std::string, std::shared_ptr<AssetBundleDownloadOperation>> m_DownloadingAssetBundles;
    // Names waiting for a slot. Their references were already counted when they were queued.
    std::vector<std::string> m_BundleDownloadQueue;
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    // Dependency names recorded when a bundle was loaded, so that unloading releases the same
    // names that loading counted.
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    // Bundles known to be on the device, remembered so that the cache is not asked again. Being
    // listed here does not mean the bundle is open.
    std::vector<std::string> m_IsDownloaded;
    bool initialized = false;
};

namespace {

using ManagerState = AssetBundleManager::State;

// Calls made while no manager exists work on an empty set of tables, emptied
// again when a manager ends.
ManagerState& IdleState() {
    static ManagerState state;
    return state;
}

// The tables of the live manager.
ManagerState& S() {
    if (ManagerState* live = engine::ProcessInstance<ManagerState>::Get()) return *live;
    return IdleState();
}

template <class C, class V>
bool Contains(const C& container, const V& value) {
    return std::find(container.begin(), container.end(), value) != container.end();
}

// Removes at most one match, which is enough for lists that are kept free of duplicates.
template <class V>
void EraseFirst(std::vector<V>& list, const V& value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

// Both sides are lowered first, so "Tracks/Music/Intro" contains "/music/", while "music/intro"
// does not because the leading slash is missing.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto lower = [](std::string value) {
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char before the call.
        for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return value;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

void ReportTrackRequest(const std::string& bundleName, const char* result) {
    if (IAnalyticsFront* front = IAnalyticsFront::Instance()) front->logTrackRequest(bundleName, result);
}

} // namespace

// ---- ExternalAssetBundleReference ----

const engine::Hash128& ExternalAssetBundleReference::hash() {
    // Parsed on first use and kept. A string that gives no valid hash is parsed again on each
    // call.
    if (!m_hash.isValid()) m_hash = engine::Hash128::Parse(hashString);
    return m_hash;
}

void ExternalAssetBundleReference::InvalidateHash() { m_hash = engine::Hash128{}; }

const std::string& ExternalAssetBundleReference::PathAtURL() {
    // The hash is part of the path, so two versions of one bundle get different paths: bundle "ui"
    // becomes the platform name, a slash, then "ui_" and the hash text. IsAssetBundleDownloaded
    // looks the bundle up in the cache under this path.
    if (m_pathAtURL.empty()) m_pathAtURL = Utility::GetPlatformName() + "/" + bundleName + "_" + hash().ToString();
    return m_pathAtURL;
}

// ---- LoadedAssetBundle ----

void LoadedAssetBundle::OnUnload() {
    // The handle may already be empty if the engine bundle has gone; the subscribers are told in
    // either case, after the bundle has been closed.
    if (engine::AssetBundle* bundle = m_AssetBundle.Get()) bundle->Unload(true);
    if (unload.HasSubscribers()) unload.Raise();
    m_AssetBundle.Reset();
}

// ---- Operations ----

bool AssetBundleDownloadOperation::Update() {
    // Returns whether further updates are wanted. The done flag makes FinishDownload run once,
    // however often a finished operation is updated.
    if (done) return false;
    if (downloadIsDone()) {
        FinishDownload();
        done = true;
        return false;
    }
    return true;
}

AssetBundleLoadFromFileOperation::AssetBundleLoadFromFileOperation(std::string bundleName, std::string filePath) {
    // The name has to be set before RequestLoad, which looks for an open bundle under it.
    assetBundleName = std::move(bundleName);
    RequestLoad(filePath);
}

// Used for the first try and for every retry. The clock restarts each time, so a retry gets the
// full timeout again, and a bundle that is already open is taken over without a new request.
void AssetBundleLoadFromFileOperation::RequestLoad(const std::string& filePath) {
    _filePath = filePath;
    _lastBundleLoadTime = Time::unscaledTime();
    request.reset();
    _assetBundle = engine::AssetBundle::FindLoaded(assetBundleName);
    if (_assetBundle.IsMissing()) request = engine::AssetBundle::LoadFromFileAsync(filePath);
}

bool AssetBundleLoadFromFileOperation::Update() {
    // An open that hangs is asked for again; the abandoned one may still finish
    // and is then found among the open bundles.
    if (!done && Time::unscaledTime() - _lastBundleLoadTime >= LocalFileLoadTimeoutDuration) RequestLoad(_filePath);
    return AssetBundleDownloadOperation::Update();
}

bool AssetBundleLoadFromFileOperation::downloadIsDone() {
    if (!_assetBundle.IsMissing()) return true;
    return request && request->isDone();
}

// Looks in three places: the bundle found by RequestLoad, the result of the current request, then
// the engine's open bundles once more. The last look catches a bundle opened by an earlier,
// abandoned request, in which case the current one may come back without a result.
void AssetBundleLoadFromFileOperation::FinishDownload() {
    if (_assetBundle.IsMissing() && request) _assetBundle = request->assetBundle();
    if (_assetBundle.IsMissing()) _assetBundle = engine::AssetBundle::FindLoaded(assetBundleName);
    if (engine::AssetBundle* bundle = _assetBundle.Get())
        assetBundle = std::make_shared<LoadedAssetBundle>(bundle);
    else
        error = "Failed to load " + _filePath;
    // From here on the bundle is reached through assetBundle, or error is set; this handle was
    // only needed during the load.
    _assetBundle.Reset();
}

float AssetBundleLoadFromFileOperation::Progress() {
    if (!_assetBundle.IsMissing()) return 1.0f;
    if (request) return request->progress();
    return AssetBundleDownloadOperation::Progress();
}

AssetBundleDownloadFromWebOperation::AssetBundleDownloadFromWebOperation(std::string url, const engine::Hash128& hash,
                                                                         std::string bundleName) {
    assetBundleName = std::move(bundleName);
    // The engine request only fetches HTTPS (or loopback) addresses, checks the
    // content against the version hash and gives up on stalled transfers.
    request = engine::AssetBundleWebRequest::Get(url, hash);
    // The address is moved only after the request has been made from it.
    _url = std::move(url);
    // Sampled before the transfer, because a successful finish puts the name on the downloaded
    // list. It keeps music that was already on the device from being reported as a start or a
    // success.
    _isAlreadyDownloaded = AssetBundleManager::IsAssetBundleDownloaded(assetBundleName);
    _isMusicBundle = ContainsIgnoringCase(assetBundleName, "/music/");
    if (_isMusicBundle && !_isAlreadyDownloaded) ReportTrackRequest(assetBundleName, "START");
}

// A missing request counts as finished, so that FinishDownload can turn it into an error instead
// of the operation waiting forever.
bool AssetBundleDownloadFromWebOperation::downloadIsDone() { return !request || request->isDone(); }

// Ends with either assetBundle or error set. A transfer without an error that still yields no
// bundle is treated as a failure too.
void AssetBundleDownloadFromWebOperation::FinishDownload() {
    error = request ? request->error() : std::string();
    if (error.empty()) {
        engine::AssetBundle* bundle = request ? request->assetBundle().Get() : nullptr;
        if (bundle) {
            if (_isMusicBundle && !_isAlreadyDownloaded) ReportTrackRequest(assetBundleName, "SUCCESS");
            assetBundle = std::make_shared<LoadedAssetBundle>(bundle);
        } else {
            error = assetBundleName + " is not a valid asset bundle.";
        }
    }
    // Unlike START and SUCCESS, a failure is reported even for music that was already on the
    // device.
    if (!error.empty() && _isMusicBundle) ReportTrackRequest(assetBundleName, "FAILED");
    request.reset();
}

// The request is released on finishing, so a failed download falls back to 0 while a successful
// one stays at 1.
float AssetBundleDownloadFromWebOperation::Progress() {
    if (assetBundle) return 1.0f;
    if (request) return request->downloadProgress();
    return 0.0f;
}

// Creating the operation already counts a reference on the bundle and its dependencies; Unload
// gives them back.
AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                                                     const engine::TypeInfo* type)
    : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(type) {
    AssetBundleManager::LoadAssetBundle(m_AssetBundleName);
}

// Polls until the bundle and its dependencies are open, then issues the asset request once. An
// error also returns true, but TakeIfFinished checks hasBundleError and drops the operation
// regardless.
bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request || m_NoRequestPossible) return false;
    auto found = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName);
    // The message is copied on each poll, so an error cleared in the manager before the next poll
    // disappears here as well.
    m_DownloadingError = found.status.message;
    hasBundleError = !m_DownloadingError.empty();
    const std::shared_ptr<LoadedAssetBundle>& bundle = found.value;
    if (!bundle || bundle->m_AssetBundle.IsMissing() || hasBundleError) return true;
    // Without a type no request can be made: the operation counts as done and GetAsset returns
    // null.
    if (!m_Type) {
        m_NoRequestPossible = true;
        return false;
    }
    m_Request = bundle->m_AssetBundle->LoadAssetAsync(m_AssetName, *m_Type);
    return false;
}

// Before a request exists, only a bundle error makes the operation done; afterwards the engine
// request decides.
bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_NoRequestPossible) return true;
    if (!m_Request) return hasBundleError;
    return m_Request->isDone();
}

float AssetBundleLoadAssetOperationFull::Progress() {
    if (m_Request) return m_Request->progress();
    return AssetBundleLoadAssetOperation::Progress();
}

engine::Object* AssetBundleLoadAssetOperationFull::GetAsset() {
    if (m_Request && m_Request->isDone()) return m_Request->asset().Get();
    return nullptr;
}

// Clears this operation's own copy only. The manager's record, which blocks a new load, is removed
// by ClearErrorForBundle.
void AssetBundleLoadAssetOperationFull::ClearBundleError() {
    m_DownloadingError.clear();
    hasBundleError = false;
}

void AssetBundleLoadAssetOperationFull::Unload() { AssetBundleManager::UnloadAssetBundle(m_AssetBundleName); }

// ---- AssetBundleManager ----

AssetBundleManager::FindExternalFunction AssetBundleManager::FindExternalAssetBundleReferenceFunction;
// When this is not set, external bundles are requested with an empty address.
AssetBundleManager::URLFunction AssetBundleManager::GetURLForExternalAssetBundleReferenceFunction;
AssetBundleManager::LogMode AssetBundleManager::m_LogMode = AssetBundleManager::LogMode::All;

// The tables are installed first so that the static calls find them. The manifest is then read
// from the bundle named after the platform, reusing it if it is already open.
AssetBundleManager::AssetBundleManager() : state(std::make_shared<State>()) {
    engine::ProcessInstance<State>::Install(state);
    ManagerState& s = *state;
    const std::string platform = Utility::GetPlatformName();
    engine::AssetBundle* manifestBundle = engine::AssetBundle::FindLoaded(platform);
    if (!manifestBundle)
        manifestBundle =
            engine::AssetBundle::LoadFromFile(engine::Application::streamingAssetsPath() + "/" + platform).value;
    if (manifestBundle) {
        auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>(engine::bundleformat::ManifestAssetName);
        if (manifest) s.m_AssetBundleManifest = manifest.value;
        else engine::Log::Error("No bundle manifest: " + manifest.status.message);
        // Closed with false, unlike in OnUnload, because the manifest taken from it stays in use
        // for dependency lookups.
        manifestBundle->Unload(false);
    }
    // Set even when no manifest could be read; HasManifest tells the two cases apart, and
    // LoadAssetBundle does nothing without one.
    s.initialized = true;
}

// Once the live tables are removed, S() falls back to the idle set, which is emptied so that the
// next user starts from nothing.
AssetBundleManager::~AssetBundleManager() {
    engine::ProcessInstance<State>::Remove(state.get());
    IdleState() = ManagerState();
}

bool AssetBundleManager::IsInitialized() { return S().initialized; }
bool AssetBundleManager::HasManifest() { return !S().m_AssetBundleManifest.IsMissing(); }

void AssetBundleManager::AddReference(const std::string& bundleName) {
    ManagerState& s = S();
    // Taking the name off the list saves a bundle that was due to be closed: held again before the
    // next idle Update, it simply stays open.
    EraseFirst(s.m_zeroCountAssetBundles, bundleName);
    ++s.m_BundlesReferenceCounts[bundleName];
}

// Only marks the bundle for closing. With a count of 2, the first call leaves 1 and does nothing
// more; the second leaves 0 and lists the name. Names that were never counted are ignored.
void AssetBundleManager::RemoveReference(const std::string& bundleName) {
    ManagerState& s = S();
    auto found = s.m_BundlesReferenceCounts.find(bundleName);
    if (found == s.m_BundlesReferenceCounts.end()) return;
    if (--found->second < 1 && !Contains(s.m_zeroCountAssetBundles, bundleName))
        s.m_zeroCountAssetBundles.push_back(bundleName);
}

int AssetBundleManager::ReferenceCount(const std::string& bundleName) {
    auto found = S().m_BundlesReferenceCounts.find(bundleName);
    return found == S().m_BundlesReferenceCounts.end() ? 0 : found->second;
}

int AssetBundleManager::DownloadingCount() { return static_cast<int>(S().m_DownloadingAssetBundles.size()); }
const std::vector<std::string>& AssetBundleManager::BundleDownloadQueue() { return S().m_BundleDownloadQueue; }
int AssetBundleManager::InProgressOperationCount() { return static_cast<int>(S().m_InProgressOperations.size()); }

// Needs the manifest; without it nothing is counted or started. Each call has to be matched by one
// UnloadAssetBundle.
void AssetBundleManager::LoadAssetBundle(const std::string& bundleName) {
    if (!HasManifest()) return;
    LoadAssetBundleInternal(bundleName, true);
    LoadDependencies(bundleName);
}

void AssetBundleManager::LoadDependencies(const std::string& bundleName) {
    ManagerState& s = S();
    if (!HasManifest()) return;
    std::vector<std::string> dependencies = s.m_AssetBundleManifest->GetAllDependencies(bundleName);
    if (dependencies.empty()) return;
    // Keeps the first record if there is one. The dependencies are still counted on every call, so
    // loading a bundle twice gives each dependency two references from it.
    s.m_Dependencies.try_emplace(bundleName, dependencies);
    for (const auto& dependency : dependencies) LoadAssetBundleInternal(dependency, true);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName) {
    ManagerState& s = S();
    RemoveReference(bundleName);
    auto record = s.m_Dependencies.find(bundleName);
    // A bundle without dependencies never gets a record, so releasing its own reference was all
    // there was to do.
    if (record == s.m_Dependencies.end()) return;
    for (const auto& dependency : record->second) RemoveReference(dependency);
    // The record goes with the last holder; other holders still release theirs.
    if (ReferenceCount(bundleName) < 1) s.m_Dependencies.erase(record);
}

// Counts, then starts or queues the bundle unless it is failed, open or in progress. The reference
// is taken before those checks, so holders of such a bundle are counted too.
void AssetBundleManager::LoadAssetBundleInternal(const std::string& bundleName, bool addReference) {
    ManagerState& s = S();
    if (addReference) AddReference(bundleName);
    if (s.m_DownloadingErrors.contains(bundleName) || s.m_LoadedAssetBundles.contains(bundleName) ||
        s.m_DownloadingAssetBundles.contains(bundleName))
        return;
    // Local file opens take slots just as web downloads do.
    if (static_cast<int>(s.m_DownloadingAssetBundles.size()) < kMaxSimultaneousDownloads) {
        std::shared_ptr<AssetBundleDownloadOperation> operation;
        ExternalAssetBundleReference* external = GetExternalReferences(bundleName);
        // A bundle with an external reference comes from the web; the others are opened from the
        // streaming assets folder.
        if (external) {
            std::string url =
                GetURLForExternalAssetBundleReferenceFunction ? GetURLForExternalAssetBundleReferenceFunction(*external)
                                                              : std::string();
            operation = std::make_shared<AssetBundleDownloadFromWebOperation>(url, external->hash(), bundleName);
        } else {
            operation = std::make_shared<AssetBundleLoadFromFileOperation>(
                bundleName, engine::Application::streamingAssetsPath() + "/" + bundleName);
        }
        s.m_InProgressOperations.push_back(operation);
        s.m_DownloadingAssetBundles[bundleName] = operation;
    } else if (!Contains(s.m_BundleDownloadQueue, bundleName)) {
        s.m_BundleDownloadQueue.push_back(bundleName);
    }
}

// The operation is updated once straight away, so if the bundle is already open the asset request
// starts within this call instead of at the next Update.
std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& bundleName,
                                                                                  const std::string& assetName,
                                                                                  const engine::TypeInfo* type) {
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(bundleName, assetName, type);
    S().m_InProgressOperations.push_back(operation);
    UpdateInProgressOperation(operation);
    return operation;
}

// Advances one operation and, if it has finished, removes it and files its result. On true the
// following operation has moved to this index, so a caller's loop must not step forward.
bool AssetBundleManager::TakeIfFinished(std::size_t index) {
    auto& operations = S().m_InProgressOperations;
    // This copy keeps the operation alive after it is erased from the list, as
    // ProcessFinishedOperation still needs it.
    std::shared_ptr<AssetBundleLoadOperation> operation = operations[index];
    bool wantsUpdates = operation->Update();
    // An asset load whose bundle failed has nothing left to do here: its holder
    // sees the error and starts a new load once the error is cleared. Keeping it
    // would also stop every idle close for the rest of the run.
    auto* assetLoad = dynamic_cast<AssetBundleLoadAssetOperation*>(operation.get());
    bool failedAssetLoad = assetLoad && assetLoad->hasBundleError;
    if (!failedAssetLoad && (wantsUpdates || !operation->IsDone())) return false;
    operations.erase(operations.begin() + static_cast<std::ptrdiff_t>(index));
    ProcessFinishedOperation(operation);
    return true;
}

bool AssetBundleManager::UpdateInProgressOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation) {
    auto& operations = S().m_InProgressOperations;
    auto found = std::find(operations.begin(), operations.end(), operation);
    // An operation that is no longer in the list has been dealt with already and counts as
    // finished.
    if (found == operations.end()) return true;
    return TakeIfFinished(static_cast<std::size_t>(found - operations.begin()));
}

// Only takes the operation off the list: no result is filed and no reference is released.
void AssetBundleManager::RemoveOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation) {
    EraseFirst(S().m_InProgressOperations, operation);
}

// Files a download as open or failed. Asset loads need no filing, since their holder reads the
// result from the operation itself.
void AssetBundleManager::ProcessFinishedOperation(const std::shared_ptr<AssetBundleLoadOperation>& operation) {
    auto* download = dynamic_cast<AssetBundleDownloadOperation*>(operation.get());
    if (!download) return;
    ManagerState& s = S();
    const std::string name = download->assetBundleName;
    if (download->error.empty()) {
        if (download->assetBundle) {
            if (!Contains(s.m_IsDownloaded, name)) s.m_IsDownloaded.push_back(name);
            s.m_LoadedAssetBundles[name] = download->assetBundle;
        }
    } else {
        s.m_DownloadingErrors[name] =
            "Failed downloading bundle " + name + " from " + download->GetSourceURL() + ": " + download->error;
    }
    // Must happen on success and failure alike: it frees the slot for the queue and lets the
    // bundle be requested again later.
    s.m_DownloadingAssetBundles.erase(name);
}

// Has three outcomes: a failure with its message, success with null while something is still
// loading, and the open bundle once its dependencies are open as well.
engine::Result<std::shared_ptr<LoadedAssetBundle>> AssetBundleManager::GetLoadedAssetBundle(
    const std::string& bundleName) {
    using Found = engine::Result<std::shared_ptr<LoadedAssetBundle>>;
    ManagerState& s = S();
    if (auto failed = s.m_DownloadingErrors.find(bundleName); failed != s.m_DownloadingErrors.end())
        return Found::Failure(engine::ErrorCode::Failed, failed->second);
    auto open = s.m_LoadedAssetBundles.find(bundleName);
    if (open == s.m_LoadedAssetBundles.end()) return Found::Success(nullptr);
    if (auto record = s.m_Dependencies.find(bundleName); record != s.m_Dependencies.end()) {
        for (const auto& dependency : record->second) {
            if (auto failed = s.m_DownloadingErrors.find(dependency); failed != s.m_DownloadingErrors.end())
                return Found::Failure(engine::ErrorCode::Failed, failed->second);
            // Dependencies are checked in recorded order. With the first still loading and the
            // second failed, the answer is null until the first opens, and only then the second's
            // error.
            if (!s.m_LoadedAssetBundles.contains(dependency)) return Found::Success(nullptr);
        }
    }
    return Found::Success(open->second);
}

bool AssetBundleManager::IsAssetBundleLoaded(const std::string& bundleName) {
    return S().m_LoadedAssetBundles.contains(bundleName);
}

// Bundles without an external reference count as always present. For the others a hit in the cache
// is remembered, while a miss is looked up again on the next call.
bool AssetBundleManager::IsAssetBundleDownloaded(const std::string& bundleName) {
    ManagerState& s = S();
    ExternalAssetBundleReference* external = GetExternalReferences(bundleName);
    if (!external || Contains(s.m_IsDownloaded, bundleName)) return true;
    if (!engine::Caching::ready()) return false;
    if (!engine::Caching::IsVersionCached(external->PathAtURL(), external->hash())) return false;
    s.m_IsDownloaded.push_back(bundleName);
    return true;
}

void AssetBundleManager::RequestAssetBundleDownload(const std::string& bundleName, bool clearErrors) {
    if (IsAssetBundleDownloaded(bundleName)) return;
    if (clearErrors) ClearErrorForBundleInternal(bundleName);
    // Fetched, then closed again by the next idle update.
    LoadAssetBundleInternal(bundleName, true);
    // Takes back the reference counted just above. If nobody else holds the bundle this lists it
    // for closing, and if somebody does their count is unchanged. Dependencies are not fetched
    // here.
    RemoveReference(bundleName);
}

void AssetBundleManager::AddExternalReference(const std::string& bundleName, ExternalReferenceSet& references,
                                              bool downloadNew) {
    ExternalAssetBundleReference* external = GetExternalReferences(bundleName);
    // The set admits each reference once, so a dependency shared by several bundles is requested
    // only once when they are collected into the same set.
    if (!external || !references.insert(external).second) return;
    if (downloadNew) RequestAssetBundleDownload(external->bundleName, false);
}

void AssetBundleManager::AddRequiredExternalReferences(const std::string& bundleName,
                                                       ExternalReferenceSet& references, bool downloadNew) {
    AddExternalReference(bundleName, references, downloadNew);
    auto record = S().m_Dependencies.find(bundleName);
    if (record == S().m_Dependencies.end()) return;
    // Works on a copy, because the requests below run installed callbacks and the loop should not
    // depend on the record staying as it is.
    const std::vector<std::string> dependencies = record->second;
    for (const auto& dependency : dependencies) AddExternalReference(dependency, references, downloadNew);
}

// A queued, failed or unknown bundle reads as 0, an open one as 1. Dependencies are not included.
float AssetBundleManager::AssetBundleDownloadProgress(const std::string& bundleName) {
    ManagerState& s = S();
    if (s.m_LoadedAssetBundles.contains(bundleName)) return 1.0f;
    if (auto found = s.m_DownloadingAssetBundles.find(bundleName); found != s.m_DownloadingAssetBundles.end())
        return std::clamp(found->second->Progress(), 0.0f, 1.0f);
    return 0.0f;
}

// Covers the recorded dependencies too, and reports a failed one even while the bundle itself is
// still loading.
bool AssetBundleManager::HasError(const std::string& bundleName) {
    ManagerState& s = S();
    if (bundleName.empty()) return false;
    if (s.m_DownloadingErrors.contains(bundleName)) return true;
    auto record = s.m_Dependencies.find(bundleName);
    if (record == s.m_Dependencies.end()) return false;
    return std::any_of(record->second.begin(), record->second.end(),
                       [&](const std::string& dependency) { return s.m_DownloadingErrors.contains(dependency); });
}

// Allows the bundle and its recorded dependencies to be tried again, but starts no load itself.
void AssetBundleManager::ClearErrorForBundle(const std::string& bundleName) {
    ManagerState& s = S();
    ClearErrorForBundleInternal(bundleName);
    if (auto record = s.m_Dependencies.find(bundleName); record != s.m_Dependencies.end())
        for (const auto& dependency : record->second) ClearErrorForBundleInternal(dependency);
}

void AssetBundleManager::ClearErrorForBundleInternal(const std::string& bundleName) {
    if (bundleName.empty()) return;
    S().m_DownloadingErrors.erase(bundleName);
}

// The names are copied and the errors cleared first, because a name with an error would not be
// started again. Unloading before loading keeps the counts level: a bundle with 2 holders goes to
// 1 and back to 2.
void AssetBundleManager::ClearErrorsAndRetryFailed() {
    ManagerState& s = S();
    std::vector<std::string> failed;
    for (const auto& [name, message] : s.m_DownloadingErrors) failed.push_back(name);
    s.m_DownloadingErrors.clear();
    for (const auto& name : failed) {
        UnloadAssetBundle(name);
        LoadAssetBundle(name);
    }
}

const std::map<std::string, std::string>& AssetBundleManager::GetDownloadingErrors() {
    return S().m_DownloadingErrors;
}

void AssetBundleManager::ClearCache() {
    S().m_DownloadingErrors.clear();
    // With the list forgotten, the next IsAssetBundleDownloaded has to ask the engine's cache
    // again.
    S().m_IsDownloaded.clear();
    engine::Caching::ClearCache();
}

// Closes the open bundles whatever their counts, then forgets queue, errors and cache. It starts
// no load itself, and the reference counts are left as they are.
void AssetBundleManager::ReloadAllAssetBundles() {
    ManagerState& s = S();
    std::vector<std::string> names;
    for (const auto& [name, bundle] : s.m_LoadedAssetBundles) names.push_back(name);
    for (const auto& name : names) {
        // Looked up again by name because the subscribers told by OnUnload may have changed the
        // table. The entry is erased before that call, so they no longer find the bundle as open.
        auto found = s.m_LoadedAssetBundles.find(name);
        if (found == s.m_LoadedAssetBundles.end()) continue;
        auto bundle = found->second;
        s.m_LoadedAssetBundles.erase(found);
        bundle->OnUnload();
    }
    s.m_zeroCountAssetBundles.clear();
    s.m_LoadedAssetBundles.clear();
    s.m_BundleDownloadQueue.clear();
    s.m_DownloadingErrors.clear();
    s.m_IsDownloaded.clear();
    ClearCache();
}

ExternalAssetBundleReference* AssetBundleManager::GetExternalReferences(const std::string& bundleName) {
    return FindExternalAssetBundleReferenceFunction ? FindExternalAssetBundleReferenceFunction(bundleName) : nullptr;
}

// The order matters: the queue fills slots first, so that new operations are advanced in the same
// call, and closing comes last, once the list is known to be empty.
void AssetBundleManager::Update() {
    ManagerState& s = S();
    // Queued bundles take the free slots in arrival order. One that failed
    // meanwhile leaves the queue instead of holding everything behind it.
    while (!s.m_BundleDownloadQueue.empty() &&
           static_cast<int>(s.m_DownloadingAssetBundles.size()) < kMaxSimultaneousDownloads) {
        std::string name = s.m_BundleDownloadQueue.front();
        s.m_BundleDownloadQueue.erase(s.m_BundleDownloadQueue.begin());
        // Passes false because the reference was counted when the name was queued; counting it
        // again would keep the bundle open for good.
        LoadAssetBundleInternal(name, false);
    }

    for (std::size_t i = 0; i < s.m_InProgressOperations.size();)
        if (!TakeIfFinished(i)) ++i;

    // A single unfinished operation postpones all closing, so a bundle is not closed under an
    // asset load that is still reading from it.
    if (!s.m_InProgressOperations.empty()) return;

    // Nothing is loading: close the bundles nobody holds any more.
    for (std::size_t i = s.m_zeroCountAssetBundles.size(); i-- > 0;) {
        // The loop runs backwards so that erasing an entry does not shift those still to be
        // visited. The name is copied because the entry is erased below.
        const std::string name = s.m_zeroCountAssetBundles[i];
        auto found = s.m_LoadedAssetBundles.find(name);
        // A listed name that is not open, such as a failed download, stays on the list and is
        // looked at again in the next idle update.
        if (found == s.m_LoadedAssetBundles.end()) continue;
        auto bundle = found->second;
        s.m_LoadedAssetBundles.erase(found);
        bundle->OnUnload();
        s.m_zeroCountAssetBundles.erase(s.m_zeroCountAssetBundles.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace vurn
