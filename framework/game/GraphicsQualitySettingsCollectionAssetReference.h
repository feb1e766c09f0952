/*
 * Gives the graphics quality collection a reference type of its own that behaves like its
 * AssetReference base and is registered under its qualified name.
 */
#pragma once
// The build settings' reference to the graphics quality collection.
#include "framework/assets/AssetReference.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"

namespace vurn {

class GraphicsQualitySettingsCollectionAssetReference : public AssetReference<GraphicsQualitySettingsCollection> {
public:
    using AssetReference<GraphicsQualitySettingsCollection>::AssetReference;

    static void DescribeFields(engine::FieldList<GraphicsQualitySettingsCollectionAssetReference>& f) {
        // The class adds no fields, so the base's list is complete; a field added here needs its
        // own entry.
        f.Base<AssetReference<GraphicsQualitySettingsCollection>>();
    }
};

namespace detail {
inline const engine::RegisterType<GraphicsQualitySettingsCollectionAssetReference, AssetReference<>>
    graphicsQualitySettingsCollectionAssetReferenceRegistration{"vurn::GraphicsQualitySettingsCollectionAssetReference"};
} // namespace detail

} // namespace vurn
