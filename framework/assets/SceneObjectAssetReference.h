#pragma once
// A reference to an object template.
#include "engine/content/ObjectTemplate.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// A reference to an object template.
class SceneObjectAssetReference : public AssetReference<engine::ObjectTemplate> {
public:
    using AssetReference<engine::ObjectTemplate>::AssetReference;

    static void DescribeFields(engine::FieldList<SceneObjectAssetReference>& f) {
        f.Base<AssetReference<engine::ObjectTemplate>>();
    }
};

namespace detail {
inline const engine::RegisterType<SceneObjectAssetReference, AssetReference<>> sceneObjectAssetReferenceType{
    "vurn::SceneObjectAssetReference"};
}

} // namespace vurn
