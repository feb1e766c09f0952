#pragma once
// Null-safe helpers over asset references, the caching getter, and the settings
// asset of named references.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Event.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class AssetReferenceHelpers {
public:
    using State = AssetReference<>::AssetLoadState;

    static bool HasAsset(AssetReference<>* reference) { return reference && !reference->AssetName().empty(); }

    static bool IsLoaded(AssetReference<>* reference, bool attemptLoad = true) {
        if (!reference) return false;
        return attemptLoad ? reference->AttemptLoad() : reference->assetLoadState() == State::Loaded;
    }

    static bool IsDoneLoading(AssetReference<>* reference) { return !reference || reference->isDoneLoading(); }

    static int GetLoadedAssetInstanceId(AssetReference<>* reference) {
        return reference ? reference->loadedAssetInstanceId() : 0;
    }

    static bool TryGetLoadedAsset(AssetReference<>* reference, engine::Object*& asset, bool attemptLoad = true) {
        asset = nullptr;
        if (!reference) return false;
        if (attemptLoad) reference->AttemptLoad();
        if (reference->assetLoadState() != State::Loaded) return false;
        asset = reference->loadedObject();
        return true;
    }

    template <class T>
    static bool TryGetLoadedAsset(AssetReference<T>* reference, T*& asset, bool attemptLoad = true) {
        asset = nullptr;
        if (!reference) return false;
        if (attemptLoad) reference->AttemptLoad();
        if (reference->assetLoadState() != State::Loaded) return false;
        asset = reference->assetWithoutLoading();
        return true;
    }

    // Any reference: succeeds only when the loaded object is a T.
    template <class T>
    static bool TryGetLoadedAsset(AssetReference<>* reference, T*& asset, bool attemptLoad = true) {
        engine::Object* loaded = nullptr;
        asset = nullptr;
        if (!TryGetLoadedAsset(reference, loaded, attemptLoad)) return false;
        asset = dynamic_cast<T*>(loaded);
        return asset != nullptr;
    }

    template <class T>
    static T* GetLoadedAsset(AssetReference<T>* reference) {
        return reference ? reference->asset() : nullptr;
    }

    template <class T>
    static bool TryGetEmptyOrLoadedAsset(AssetReference<T>* reference, T*& asset) {
        if (!HasAsset(reference)) {
            asset = nullptr;
            return true;
        }
        return TryGetLoadedAsset(reference, asset, true);
    }

    static bool IsEmptyOrLoadedAsset(AssetReference<>* reference) {
        return !HasAsset(reference) || reference->AttemptLoad();
    }

    static bool HasError(AssetReference<>* reference) {
        if (!reference) return false;
        State state = reference->assetLoadState();
        return state == State::FailedBundle || state == State::FailedAssetNotFound;
    }

    static bool HasErrorOrNoAsset(AssetReference<>* reference) {
        return !reference || HasError(reference) || reference->assetLoadState() == State::NothingToLoad;
    }

    // A new reference of the same registered concrete type, filled by CopyFrom;
    // none when that type is unregistered or has no parameterless constructor.
    static std::unique_ptr<AssetReference<>> CreateCopySameType(AssetReference<>* reference);

    template <class T>
    static std::unique_ptr<T> CreateCopy(AssetReference<>* reference) {
        if (!reference) return nullptr;
        auto copy = std::make_unique<T>();
        copy->Bundle(reference->Bundle());
        copy->AssetName(reference->AssetName());
        copy->guid(reference->guid());
        copy->SetCustomFile(reference->CustomFile());
        return copy;
    }

    // Appends `reference` unless an equal one is listed; true when appended.
    template <class T>
    static bool AddUniqueAssetReference(std::vector<T*>& list, T* reference) {
        for (T* entry : list)
            if (AssetReference<>::Equals(entry, reference)) return false;
        list.push_back(reference);
        return true;
    }
};

// Caches a typed reference's asset and announces its arrival.
template <class T, class TAssetReference = AssetReference<T>>
struct AssetReferenceGetter {
    engine::Handle<T> asset;
    TAssetReference* assetReference = nullptr;
    std::shared_ptr<engine::Event<T*>> OnLoad = std::make_shared<engine::Event<T*>>();

    void SetAssetReference(TAssetReference* reference) {
        assetReference = reference;
        asset.Reset();
        TryLoad();
    }

    void TryLoad() {
        if (!asset.IsMissing()) return;
        T* loaded = nullptr;
        if (AssetReferenceHelpers::TryGetLoadedAsset<T>(assetReference, loaded, true) && loaded) {
            asset = loaded;
            OnLoad->Raise(loaded);
        }
    }

    T* Asset() {
        TryLoad();
        return asset.Get();
    }
};

// A settings asset of references by name.
class AssetReferenceCollection : public engine::Asset {
public:
    struct NamedAsset {
        std::string name;
        std::shared_ptr<AssetReference<>> reference;

        static void DescribeFields(engine::FieldList<NamedAsset>& f) {
            f.Add("name", &NamedAsset::name);
            f.Add("reference", &NamedAsset::reference);
        }
    };

    std::vector<NamedAsset> namedAssets;
    // Kept for the editor; not read at run time.
    std::vector<AssetReference<>> references;

    // The reference of the first entry of that name. An unknown name gets an
    // empty entry at the end (and none is returned).
    AssetReference<>* GetAssetReferenceByName(const std::string& name);

    static void DescribeFields(engine::FieldList<AssetReferenceCollection>& f) {
        f.Base<engine::Asset>();
        f.Add("namedAssets", &AssetReferenceCollection::namedAssets);
        f.Add("references", &AssetReferenceCollection::references);
    }
};

namespace detail {
inline const engine::RegisterType<AssetReferenceCollection, engine::Asset> assetReferenceCollectionType{
    "vurn::AssetReferenceCollection"};
} // namespace detail

} // namespace vurn
