#pragma once
// A set of replacement pairs authored in a template: asset references and engine objects,
// each an original and what to use in its place. The last matching pair wins.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "framework/assets/AssetReference.h"
#include "world/background/ActiveReplacements.h"

namespace vurn {

class BackgroundReplacedBackgroundObjects : public IActiveReplacements {
public:
    struct AssetReferenceReplacement {
        AssetReference<> original;
        AssetReference<> replaceWith;
        static void DescribeFields(engine::FieldList<AssetReferenceReplacement>& f) {
            f.Add("original", &AssetReferenceReplacement::original);
            f.Add("replaceWith", &AssetReferenceReplacement::replaceWith);
        }
    };
    struct ObjectReplacement {
        engine::Handle<engine::Object> original;
        engine::Handle<engine::Object> replaceWith;
        static void DescribeFields(engine::FieldList<ObjectReplacement>& f) {
            f.Add("original", &ObjectReplacement::original);
            f.Add("replaceWith", &ObjectReplacement::replaceWith);
        }
    };

    std::vector<AssetReferenceReplacement> assetReferences;
    std::vector<ObjectReplacement> assets;

    // A reference with no asset is never replaced.
    bool TryGetAssetReference(AssetReference<>* reference, AssetReference<>*& replacement) override;
    bool TryGetObject(AssetReference<>* reference, engine::Object*& replacement) override;
    bool TryGetObject(engine::Object* object, engine::Object*& replacement) override;

    static void DescribeFields(engine::FieldList<BackgroundReplacedBackgroundObjects>& f) {
        f.Add("assetReferences", &BackgroundReplacedBackgroundObjects::assetReferences);
        f.Add("assets", &BackgroundReplacedBackgroundObjects::assets);
    }
};

class BackgroundReplacedBackgroundObjectHelper {
public:
    // Missing, or no pair in either list.
    static bool IsNullOrEmpty(const BackgroundReplacedBackgroundObjects* set) {
        return !set || set->assetReferences.size() + set->assets.size() == 0;
    }
};

} // namespace vurn
