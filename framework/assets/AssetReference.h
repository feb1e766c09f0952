#pragma once
// Asset references: a serialisable name of one asset (by bundle and asset name,
// by identifier through the mapping table, or by key inside a custom file) with
// the state of its load. References to the same asset as the same type share
// one counted bundle load. Polled from the main thread, never awaited.
//
// AssetReference<> is the untyped base; AssetReference<T> loads a T.

#include <cfloat>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/AssetReferenceMappings.h"

namespace vurn {

class AssetLoadingSystem;

// The key of a shared load.
struct AssetReferenceIdentifier {
    std::string guid;
    std::string bundle;
    std::string assetName;
    std::string typeName;
    std::string customName;

    friend bool operator==(const AssetReferenceIdentifier&, const AssetReferenceIdentifier&) = default;
    std::size_t GetHashCode() const;
    std::string ToString() const;

    struct Hash {
        std::size_t operator()(const AssetReferenceIdentifier& id) const { return id.GetHashCode(); }
    };
};

template <class T = engine::Object>
class AssetReference;

template <>
class AssetReference<engine::Object> {
public:
    enum class AssetLoadState { None = 0, Loading = 1, Loaded = 2, FailedBundle = 3, FailedAssetNotFound = 4, NothingToLoad = 5 };

    // One shared load.
    class Counter {
    public:
        AssetReferenceIdentifier identifier;
        std::shared_ptr<AssetBundleLoadAssetOperation> loadOperation;
        bool hasLoadedAsset = false;
        engine::Handle<engine::Object> loadedAsset;
        const engine::TypeInfo* assetType = nullptr;
        int count = 0;

        // Records the first holder's object; true only the first time.
        bool RecordLoadedAsset(engine::Object* asset);
        std::string ToString() const { return std::to_string(count); }
    };

    static constexpr float DONT_LOAD_BEYOND_FRAME_TIME = 1.0f / 60.0f;
    static constexpr int MIN_LOADS_PER_FRAME = 1;
    static constexpr const char* CUSTOM_BUNDLE_NAME = "CUSTOM";

    static inline bool GameIsInitialised = false;
    static inline float LastFrameStartTime = -FLT_MAX;
    static inline int LoadsSinceFrameStart = 0;

    AssetReference() = default;
    AssetReference(std::string bundleName, std::string assetName);
    // A copy names the same asset but shares no load state: it starts in None.
    AssetReference(const AssetReference& other);
    AssetReference& operator=(const AssetReference& other);
    // A move hands the load over; the source is left in None.
    AssetReference(AssetReference&& other) noexcept;
    AssetReference& operator=(AssetReference&& other) noexcept;
    // May run on any thread: a held load is handed to the unload queue of the
    // loading system it was loaded with, which releases it on the main thread.
    // With that system gone nothing is released: its game's loads are not ours.
    virtual ~AssetReference();

    static void Initialise();
    static void OnUpdateStarted();
    // Load hook before the first scene: each frame's budget opens with the first update of the frame.
    static void InitializeBeforeSceneLoad();
    static bool IsAllowedToLoad(const AssetReference& reference);

    // The custom file being read while references are read from it; the save
    // file reader sets it for the length of a read.
    static void SetCurrentDeserialisingCustomFile(std::weak_ptr<IMultiAssetSaveFile> file);

    const std::string& guid() const { return m_guid; }
    void guid(const std::string& value);
    const std::string& Bundle();
    void Bundle(const std::string& value);
    const std::string& AssetName();
    void AssetName(const std::string& value);
    std::shared_ptr<const AssetReferenceMapping> mapping();

    std::shared_ptr<IMultiAssetSaveFile> CustomFile() const { return customFile.lock(); }
    void SetCustomFile(const std::shared_ptr<IMultiAssetSaveFile>& file) { customFile = file; }

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize();
    virtual bool IsCustomFile() const { return !customFile.expired(); }
    virtual const engine::TypeInfo* assetType() const;

    void CopyFrom(const AssetReference* source);
    AssetReferenceIdentifier GenerateAssetReferenceIdentifier();

    static std::shared_ptr<Counter> GetCounter(const AssetReferenceIdentifier& identifier,
                                               const engine::TypeInfo* assetType);
    static bool ReleaseCounter(const std::shared_ptr<Counter>& counter);

    bool AttemptLoad();
    bool isDoneLoading();
    int loadedAssetInstanceId();
    float loadingProgress();
    std::shared_ptr<AssetBundleLoadAssetOperation> loadOperation() const;
    virtual engine::Object* loadedObject() { return m_loadedAsset.Get(); }
    AssetLoadState assetLoadState() const { return m_assetLoadState; }
    const std::shared_ptr<Counter>& counter() const { return m_counter; }

    void Unload();
    void ChangeAssetSource(const std::string& newBundle, const std::string& newAssetName);

    static bool Equals(AssetReference* a, AssetReference* b);
    virtual std::string ToString();

    // Shared loads currently in the table, for diagnostics and tests.
    static std::size_t SharedLoadCount();

    static void DescribeFields(engine::FieldList<AssetReference>& f) {
        f.Add("bundle", &AssetReference::bundle);
        f.Add("assetName", &AssetReference::assetName);
        f.Add("m_guid", &AssetReference::m_guid);
    }

protected:
    virtual void OnFirstLoad() {}
    virtual void OnBeforeLastUnload() {}
    virtual void OnLoaded() {}
    virtual void OnBeforeUnload() {}
    virtual void BeforeAssetSourceChange() {}
    virtual AssetLoadState StartLoading();
    virtual AssetLoadState CheckIfLoaded();

    std::weak_ptr<IMultiAssetSaveFile> customFile;
    int m_loadedAssetInstanceId = 0;
    AssetLoadState m_assetLoadState = AssetLoadState::None;
    engine::Handle<engine::Object> m_loadedAsset;

private:
    void LoadStarted();
    void QueueReleaseOfHeldLoad();
    static void RestartLoad(Counter& counter);

    std::shared_ptr<const AssetReferenceMapping> m_mapping;
    std::string bundle;
    std::string assetName;
    std::string m_guid;
    float m_dontLoadUntilTime = -FLT_MAX;
    float m_startedLoadingAtTime = 0.0f;
    std::shared_ptr<Counter> m_counter;
    // The loading system current when the first load started; set once, kept by Unload.
    std::weak_ptr<AssetLoadingSystem> m_loadedWithSystem;
    bool m_loadedWithSystemSet = false;
};

// A reference that loads a T.
template <class T>
class AssetReference : public AssetReference<engine::Object> {
    using Base = AssetReference<engine::Object>;

public:
    AssetReference() { (void)&s_registration; }
    AssetReference(std::string bundleName, std::string assetName) : Base(std::move(bundleName), std::move(assetName)) {
        (void)&s_registration;
    }

    const engine::TypeInfo* assetType() const override { return engine::TypeRegistry::Of<T>(); }

    engine::Object* loadedObject() override { return asset(); }

    T* asset() {
        AttemptLoad();
        return assetWithoutLoading();
    }
    T* assetWithoutLoading() {
        return m_assetLoadState == AssetLoadState::Loaded ? dynamic_cast<T*>(m_loadedAsset.Get()) : nullptr;
    }

    static void DescribeFields(engine::FieldList<AssetReference<T>>& f) { f.template Base<Base>(); }

private:
    // Registered so that copies of the same type can be made from a base pointer.
    static inline const engine::RegisterType<AssetReference<T>, Base> s_registration{
        std::string("vurn::AssetReference<") + typeid(T).name() + ">"};

public:

protected:
    void OnFirstLoad() override {
        Base::OnFirstLoad();
        if (auto* data = dynamic_cast<ICustomSaveData*>(assetWithoutLoading())) data->OnFirstLoaded(customFile.lock());
    }

    AssetLoadState StartLoading() override {
        if (!IsCustomFile()) return Base::StartLoading();
        // Objects of a custom file are in memory already: no bundle, no counter.
        std::shared_ptr<IMultiAssetSaveFile> file = customFile.lock();
        m_loadedAsset = file ? static_cast<engine::Object*>(file->template GetAsset<T>(AssetName())) : nullptr;
        return AssetLoadState::Loading;
    }

    AssetLoadState CheckIfLoaded() override {
        if (!IsCustomFile()) return Base::CheckIfLoaded();
        engine::Object* found = m_loadedAsset.Get();
        if (!found) return AssetLoadState::FailedAssetNotFound;
        m_loadedAssetInstanceId = found->GetInstanceID();
        return AssetLoadState::Loaded;
    }
};

namespace detail {
inline const engine::RegisterType<AssetReference<>> assetReferenceType{"vurn::AssetReference"};
}

} // namespace vurn

template <>
struct engine::EnumNames<vurn::AssetReference<>::AssetLoadState> {
    using State = vurn::AssetReference<>::AssetLoadState;
    static constexpr EnumEntry<State> table[] = {
        {State::None, "None"},
        {State::Loading, "Loading"},
        {State::Loaded, "Loaded"},
        {State::FailedBundle, "FailedBundle"},
        {State::FailedAssetNotFound, "FailedAssetNotFound"},
        {State::NothingToLoad, "NothingToLoad"},
    };
};
