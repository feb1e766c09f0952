// Asset references: identifiers, copying, loading from bundles or custom files, and load counts.
#include "framework/assets/AssetReference.h"

#include <functional>

#include "core/math/MathUtils.h"
#include "engine/content/Asset.h"
#include "core/time/Time.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/EarliestExecutionOrder.h"

namespace vurn {
namespace {

using Reference = AssetReference<engine::Object>;
using Counter = Reference::Counter;
using CounterTable =
    std::unordered_map<AssetReferenceIdentifier, std::shared_ptr<Counter>, AssetReferenceIdentifier::Hash>;

// The shared loads, one counter per identifier. As a function-local static it is built on first
// use, whatever the order of static initialisation. It has no lock, which is why a dying reference
// queues its release instead of changing the table itself.
CounterTable& s_assetReferenceLoadCount() {
    static CounterTable table;
    return table;
}

// Kept per thread, so files deserialised in parallel do not see each other's current file.
thread_local std::weak_ptr<IMultiAssetSaveFile> t_currentDeserialisingFile;

// Compares registered types, so an object whose type is unknown to the registry does not match;
// neither does a null object or type.
bool IsInstanceOf(engine::Object* object, const engine::TypeInfo* type) {
    if (!object || !type) return false;
    const engine::TypeInfo* actual = engine::TypeRegistry::OfObject(*object);
    return actual && actual->IsA(*type);
}

} // namespace

// ---- AssetReferenceIdentifier ----

std::size_t AssetReferenceIdentifier::GetHashCode() const {
    std::hash<std::string> hash;
    // XOR ignores order: bundle "a" with asset "b" hashes like bundle "b" with asset "a". The
    // table relies on the equality test to tell such identifiers apart.
    return static_cast<std::size_t>(2340956) ^ hash(guid) ^ hash(bundle) ^ hash(assetName) ^ hash(typeName) ^
           hash(customName);
}

std::string AssetReferenceIdentifier::ToString() const {
    // With a custom file "song1" and type "Sprite" this gives "song1:Sprite"; bundle and asset
    // name appear only when there is no custom file.
    if (!customName.empty()) return customName + ":" + typeName;
    return bundle + "/" + assetName + ":" + typeName;
}

// True only for the first record after a load. AttemptLoad uses this to run OnFirstLoad once per
// shared load, however many references wait for it.
bool Counter::RecordLoadedAsset(engine::Object* asset) {
    if (hasLoadedAsset) return false;
    loadedAsset = asset;
    hasLoadedAsset = true;
    return true;
}

// ---- Construction, copies and the end of a reference ----

Reference::AssetReference(std::string bundleName, std::string assetNameValue) {
    Bundle(bundleName);
    AssetName(assetNameValue);
}

// Copies what to load but not the load itself: the copy starts without a counter and takes its own
// count on its first AttemptLoad. Sharing the counter without raising its count would release one
// load twice.
Reference::AssetReference(const AssetReference& other)
    : customFile(other.customFile),
      m_mapping(other.m_mapping),
      bundle(other.bundle),
      assetName(other.assetName),
      m_guid(other.m_guid) {}

Reference& Reference::operator=(const AssetReference& other) {
    if (this == &other) return *this;
    // Has to come before the new names are stored, since it may move this whole object into the
    // queue. The fields are then set afresh because they are moved-from, or still describe the old
    // load when nothing was queued.
    QueueReleaseOfHeldLoad();
    m_loadedAssetInstanceId = 0;
    m_assetLoadState = AssetLoadState::None;
    m_loadedAsset.Reset();
    customFile = other.customFile;
    m_mapping = other.m_mapping;
    bundle = other.bundle;
    assetName = other.assetName;
    m_guid = other.m_guid;
    return *this;
}

// Hands the load over with its count unchanged, as one holder replaces another.
Reference::AssetReference(AssetReference&& other) noexcept
    : customFile(std::move(other.customFile)),
      m_loadedAssetInstanceId(other.m_loadedAssetInstanceId),
      m_assetLoadState(other.m_assetLoadState),
      m_loadedAsset(std::move(other.m_loadedAsset)),
      m_mapping(std::move(other.m_mapping)),
      bundle(std::move(other.bundle)),
      assetName(std::move(other.assetName)),
      m_guid(std::move(other.m_guid)),
      m_dontLoadUntilTime(other.m_dontLoadUntilTime),
      m_startedLoadingAtTime(other.m_startedLoadingAtTime),
      m_counter(std::move(other.m_counter)),
      m_loadedWithSystem(other.m_loadedWithSystem),
      m_loadedWithSystemSet(other.m_loadedWithSystemSet) {
    other.m_counter.reset();
    other.m_loadedAsset.Reset();
    // Moving a plain number or enum only copies it, so id and state are reset by hand; otherwise
    // the source would still claim to be loaded without holding a counter.
    other.m_loadedAssetInstanceId = 0;
    other.m_assetLoadState = AssetLoadState::None;
}

Reference& Reference::operator=(AssetReference&& other) noexcept {
    if (this == &other) return *this;
    // Releases the load held by the target first; overwriting m_counter directly would drop the
    // pointer without lowering the count.
    QueueReleaseOfHeldLoad();
    customFile = std::move(other.customFile);
    m_loadedAssetInstanceId = other.m_loadedAssetInstanceId;
    m_assetLoadState = other.m_assetLoadState;
    m_loadedAsset = std::move(other.m_loadedAsset);
    m_mapping = std::move(other.m_mapping);
    bundle = std::move(other.bundle);
    assetName = std::move(other.assetName);
    m_guid = std::move(other.m_guid);
    m_dontLoadUntilTime = other.m_dontLoadUntilTime;
    m_startedLoadingAtTime = other.m_startedLoadingAtTime;
    m_counter = std::move(other.m_counter);
    m_loadedWithSystem = other.m_loadedWithSystem;
    m_loadedWithSystemSet = other.m_loadedWithSystemSet;
    other.m_counter.reset();
    other.m_loadedAsset.Reset();
    other.m_loadedAssetInstanceId = 0;
    other.m_assetLoadState = AssetLoadState::None;
    return *this;
}

Reference::~AssetReference() { QueueReleaseOfHeldLoad(); }

// Passes a held load to the loading system, so a reference can end on any thread. The queued
// object is a plain AssetReference<engine::Object>, so its later Unload runs the hooks of this
// class, not those of a derived reference.
void Reference::QueueReleaseOfHeldLoad() {
    if (!m_counter) return;
    std::shared_ptr<AssetLoadingSystem> system = m_loadedWithSystem.lock();
    if (!system) {
        // No system is left to run the unload, so only the pointer is dropped: the count and the
        // bundle stay as they are, and Initialise empties the table.
        m_counter.reset();
        return;
    }
    // The queued copy holds the load until the main thread unloads it.
    system->QueueAssetReferenceForUnload(std::make_unique<AssetReference>(std::move(*this)));
}

// ---- Statics ----

void Reference::Initialise() {
    GameIsInitialised = false;
    // References from before may still hold counters. Those live on through their shared pointers,
    // and ReleaseCounter takes care not to erase a newer entry in their place.
    s_assetReferenceLoadCount().clear();
}

void Reference::OnUpdateStarted() {
    LastFrameStartTime = Time::realtimeSinceStartup();
    LoadsSinceFrameStart = 0;
}

void Reference::InitializeBeforeSceneLoad() {
    // Once per process: later engine boots keep the one subscription.
    static const bool subscribed = [] {
        EarliestExecutionOrder::AddOnUpdate(&Reference::OnUpdateStarted);
        return true;
    }();
    (void)subscribed;
}

// Custom files and everything before the game is initialised load without a limit. After that, the
// first MIN_LOADS_PER_FRAME loads of a frame pass however late it is, so slow frames still make
// progress; further ones pass only while the frame is younger than DONT_LOAD_BEYOND_FRAME_TIME.
bool Reference::IsAllowedToLoad(const AssetReference& reference) {
    if (reference.IsCustomFile()) return true;
    if (!GameIsInitialised || LoadsSinceFrameStart < MIN_LOADS_PER_FRAME) return true;
    return Time::realtimeSinceStartup() - LastFrameStartTime < DONT_LOAD_BEYOND_FRAME_TIME;
}

void Reference::SetCurrentDeserialisingCustomFile(std::weak_ptr<IMultiAssetSaveFile> file) {
    t_currentDeserialisingFile = std::move(file);
}

std::size_t Reference::SharedLoadCount() { return s_assetReferenceLoadCount().size(); }

// Three references to the same identifier share one LoadAssetAsync call and one counter with a
// count of 3. Each call must be matched by one ReleaseCounter.
std::shared_ptr<Counter> Reference::GetCounter(const AssetReferenceIdentifier& identifier,
                                               const engine::TypeInfo* type) {
    auto& table = s_assetReferenceLoadCount();
    auto found = table.find(identifier);
    std::shared_ptr<Counter> counter;
    if (found != table.end()) {
        counter = found->second;
    } else {
        counter = std::make_shared<Counter>();
        counter->identifier = identifier;
        counter->assetType = type;
        counter->loadOperation = AssetBundleManager::LoadAssetAsync(identifier.bundle, identifier.assetName, type);
        table.emplace(identifier, counter);
    }
    ++counter->count;
    return counter;
}

bool Reference::ReleaseCounter(const std::shared_ptr<Counter>& counter) {
    if (!counter) return false;
    // A count going from 3 to 2 leaves the asset loaded for the others; going from 1 to 0 runs the
    // unload below.
    if (--counter->count > 0) return false;
    AssetBundleManager::UnloadAssetBundle(counter->identifier.bundle);
    counter->loadedAsset.Reset();
    counter->hasLoadedAsset = false;
    counter->count = 0;
    auto& table = s_assetReferenceLoadCount();
    auto found = table.find(counter->identifier);
    // The table may have been cleared and refilled since this counter was made, so the entry is
    // erased only if it is this very counter.
    if (found != table.end() && found->second == counter) table.erase(found);
    return true;
}

void Reference::RestartLoad(Counter& counter) {
    if (!counter.loadOperation) return;
    // Gives back the failed load's hold on the bundle before taking a new one, so the single
    // unload in ReleaseCounter still balances. The count stays, and every reference sharing the
    // counter sees the new operation.
    AssetBundleManager::UnloadAssetBundle(counter.identifier.bundle);
    counter.loadOperation =
        AssetBundleManager::LoadAssetAsync(counter.identifier.bundle, counter.identifier.assetName, counter.assetType);
}

// ---- Names ----

void Reference::guid(const std::string& value) {
    if (value == m_guid) return;
    m_mapping.reset();
    // A guid replaces explicit names, so they are cleared; setting an empty guid leaves them
    // alone, which the Bundle and AssetName setters depend on.
    if (!value.empty()) {
        bundle.clear();
        assetName.clear();
    }
    m_guid = value;
}

std::shared_ptr<const AssetReferenceMapping> Reference::mapping() {
    // Looked up on first need; a guid without a mapping is looked up again on each call.
    if (!m_mapping && !m_guid.empty()) m_mapping = AssetReferenceMappings::GetMappingForGUID(m_guid);
    return m_mapping;
}

const std::string& Reference::Bundle() {
    // The mapping wins over the stored name. The returned reference points into the mapping held
    // by m_mapping, so it must not be kept past a change of guid or source.
    if (auto entry = mapping()) return entry->bundle;
    return bundle;
}

void Reference::Bundle(const std::string& value) {
    bundle = value;
    // Clears the guid, as its mapping would otherwise hide the name just stored.
    if (!value.empty()) guid(std::string());
}

const std::string& Reference::AssetName() {
    if (auto entry = mapping()) return entry->assetName;
    return assetName;
}

void Reference::AssetName(const std::string& value) {
    assetName = value;
    if (!value.empty()) guid(std::string());
}

void Reference::OnAfterDeserialize() {
    m_mapping.reset();
    // Only a reference without a guid that names the custom bundle gets the file, and only if
    // SetCurrentDeserialisingCustomFile was called on this thread beforehand and the file is still
    // alive.
    if (m_guid.empty() && bundle == CUSTOM_BUNDLE_NAME && !t_currentDeserialisingFile.expired())
        customFile = t_currentDeserialisingFile;
}

// An untyped reference loads whatever asset its file holds.
const engine::TypeInfo* Reference::assetType() const { return engine::TypeRegistry::Of<engine::Asset>(); }

// Changes only what the reference names. A load already held goes on under its old identifier,
// which the counter keeps for itself, until Unload.
void Reference::CopyFrom(const AssetReference* source) {
    if (!source) {
        bundle.clear();
        assetName.clear();
        m_guid.clear();
        customFile.reset();
        m_mapping.reset();
        return;
    }
    bundle = source->bundle;
    assetName = source->assetName;
    // Comes after the two names: a new, non-empty guid clears them again, and its mapping supplies
    // them from then on.
    guid(source->m_guid);
    customFile = source->customFile;
    m_mapping.reset();
}

AssetReferenceIdentifier Reference::GenerateAssetReferenceIdentifier() {
    const engine::TypeInfo* type = assetType();
    std::shared_ptr<IMultiAssetSaveFile> file = customFile.lock();
    // The custom file's name tells apart assets that share the custom bundle name but come from
    // different files.
    return AssetReferenceIdentifier{m_guid, Bundle(), AssetName(), type ? type->SimpleName() : std::string(),
                                    file ? file->FileNameNoExtension() : std::string()};
}

// ---- Loading ----

bool Reference::AttemptLoad() {
    // Retries only once the bundle manager no longer reports an error. The first of several
    // sharing references restarts the common operation; the others then find it without an error
    // and skip that step.
    if (m_assetLoadState == AssetLoadState::FailedBundle && !AssetBundleManager::HasError(Bundle())) {
        if (m_counter && m_counter->loadOperation && m_counter->loadOperation->hasBundleError) {
            m_counter->loadOperation->ClearBundleError();
            RestartLoad(*m_counter);
        }
        // Returns the state to None so the load starts over below. With two holders the count goes
        // from 2 to 1 and back to 2 and keeps the restarted operation; a sole holder drops to 0
        // and gets a new counter.
        Unload();
    }
    if (m_assetLoadState == AssetLoadState::None) {
        m_assetLoadState = StartLoading();
        if (m_assetLoadState == AssetLoadState::Loading) LoadStarted();
    }
    const AssetLoadState before = m_assetLoadState;
    // An asset that another reference has already recorded costs no loading time, so it skips the
    // frame budget.
    if (m_assetLoadState == AssetLoadState::Loading &&
        ((m_counter && m_counter->hasLoadedAsset) || IsAllowedToLoad(*this)))
        m_assetLoadState = CheckIfLoaded();
    // Compares with the state taken before the check, so the callbacks run once on the change to
    // Loaded and not on later polls.
    if (before != AssetLoadState::Loaded && m_assetLoadState == AssetLoadState::Loaded) {
        if (m_counter && m_counter->RecordLoadedAsset(loadedObject())) OnFirstLoad();
        OnLoaded();
        ++LoadsSinceFrameStart;
    }
    return m_assetLoadState == AssetLoadState::Loaded;
}

void Reference::LoadStarted() {
    const float now = Time::unscaledTime();
    m_startedLoadingAtTime = now;
    // The system is remembered at the first load only, so later loads of this reference are still
    // released through that one.
    if (!m_loadedWithSystemSet) {
        m_loadedWithSystemSet = true;
        m_loadedWithSystem = AssetLoadingSystem::Current();
    }
    // With a load started at 10 seconds and an artificial time of 2, it cannot finish until after
    // 12. Without a delay, -FLT_MAX lets the time check pass at once; loads started in the first 5
    // seconds are not delayed.
    m_dontLoadUntilTime =
        now > 5.0f && DebugOptions::ArtificialLoadTimes > 0.0f ? now + DebugOptions::ArtificialLoadTimes : -FLT_MAX;
}

Reference::AssetLoadState Reference::StartLoading() {
    if (Bundle().empty() || AssetName().empty()) return AssetLoadState::NothingToLoad;
    if (m_assetLoadState != AssetLoadState::None) return m_assetLoadState;
    m_counter = GetCounter(GenerateAssetReferenceIdentifier(), assetType());
    return AssetLoadState::Loading;
}

Reference::AssetLoadState Reference::CheckIfLoaded() {
    AssetBundleLoadAssetOperation* operation = m_counter ? m_counter->loadOperation.get() : nullptr;
    // Without an operation there is nothing to ask, and the state stays as it was.
    if (!operation) return m_assetLoadState;
    if (operation->hasBundleError) {
        m_loadedAsset.Reset();
        return AssetLoadState::FailedBundle;
    }
    if (!operation->IsDone() || !(Time::unscaledTime() > m_dontLoadUntilTime)) return m_assetLoadState;
    engine::Object* loaded = operation->GetAsset();
    // An asset of the wrong type counts as not found, just like a null one. AttemptLoad does not
    // retry that state, so it lasts until Unload.
    if (IsInstanceOf(loaded, assetType())) {
        m_loadedAsset = loaded;
        m_loadedAssetInstanceId = loaded->GetInstanceID();
        return AssetLoadState::Loaded;
    }
    m_loadedAsset.Reset();
    return AssetLoadState::FailedAssetNotFound;
}

bool Reference::isDoneLoading() {
    AttemptLoad();
    // Depends on the order of the enum: moving a state across Loading changes what counts as done.
    return m_assetLoadState > AssetLoadState::Loading;
}

int Reference::loadedAssetInstanceId() {
    AttemptLoad();
    return m_loadedAssetInstanceId;
}

float Reference::loadingProgress() {
    // Unlike the queries above, this does not call AttemptLoad, so asking for progress neither
    // starts nor advances a load.
    if (m_assetLoadState == AssetLoadState::Loaded) return 1.0f;
    if (m_assetLoadState != AssetLoadState::Loading) return 0.0f;
    // True only for an artificial delay, as -FLT_MAX fails the test. Started at 10 and held until
    // 12, the load reports 0.5 at 11.
    if (m_dontLoadUntilTime > 0.0f)
        return MathUtils::LinearMap(Time::unscaledTime(), m_startedLoadingAtTime, m_dontLoadUntilTime, 0.0f, 1.0f);
    return AssetBundleManager::AssetBundleDownloadProgress(Bundle());
}

std::shared_ptr<AssetBundleLoadAssetOperation> Reference::loadOperation() const {
    return m_counter ? m_counter->loadOperation : nullptr;
}

void Reference::Unload() {
    switch (m_assetLoadState) {
    case AssetLoadState::Loading:
    case AssetLoadState::Loaded:
    case AssetLoadState::FailedBundle:
    case AssetLoadState::FailedAssetNotFound:
        // Read before the release: a count of 1 means this reference is the last holder, and the
        // hook runs while the asset is still loaded.
        if (m_counter && m_counter->count <= 1) OnBeforeLastUnload();
        ReleaseCounter(m_counter);
        // Runs after the count was given back, but while m_loadedAsset and the state are still
        // set.
        OnBeforeUnload();
        m_loadedAsset.Reset();
        // Without this the destructor would see a held load and queue a second release.
        m_counter.reset();
        m_loadedAssetInstanceId = 0;
        m_assetLoadState = AssetLoadState::None;
        break;
    case AssetLoadState::NothingToLoad: m_assetLoadState = AssetLoadState::None; break;
    case AssetLoadState::None: break;
    }
}

void Reference::ChangeAssetSource(const std::string& newBundle, const std::string& newAssetName) {
    if (Bundle() == newBundle && AssetName() == newAssetName) return;
    // Kept because Unload resets the state to None; only a reference that was in use starts
    // loading from the new source.
    const AssetLoadState previous = m_assetLoadState;
    BeforeAssetSourceChange();
    // Done before the names change, so the unload hooks still see the old source.
    Unload();
    Bundle(newBundle);
    AssetName(newAssetName);
    if (previous != AssetLoadState::None) AttemptLoad();
    // Marks the custom file so that the new source is written with its next save; an unchanged
    // source returned early and does not dirty it.
    if (auto file = customFile.lock()) file->MarkDirty();
}

bool Reference::Equals(AssetReference* a, AssetReference* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    // A shortcut only: two different guids can still be equal below when they resolve to the same
    // bundle and asset.
    if (!a->m_guid.empty() && !b->m_guid.empty() && a->m_guid == b->m_guid) return true;
    if (a->AssetName() != b->AssetName()) return false;
    if (a->Bundle() != b->Bundle()) return false;
    // In the custom bundle the same asset name can occur in several files, so the files must match
    // too. If either file is gone, the two count as different.
    if (a->Bundle() != CUSTOM_BUNDLE_NAME) return true;
    std::shared_ptr<IMultiAssetSaveFile> fileA = a->customFile.lock();
    std::shared_ptr<IMultiAssetSaveFile> fileB = b->customFile.lock();
    return fileA && fileB && fileA == fileB;
}

std::string Reference::ToString() {
    if (auto file = customFile.lock()) return Bundle() + "/" + AssetName() + "(" + file->FileNameNoExtension() + ")";
    if (!AssetName().empty()) return Bundle() + "/" + AssetName();
    // The bare guid is shown only when no asset name can be found for it.
    if (!m_guid.empty()) return m_guid;
    return Bundle() + "/" + AssetName();
}

} // namespace vurn
