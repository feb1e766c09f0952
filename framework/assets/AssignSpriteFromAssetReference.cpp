// The sprite of a named reference on an image, refreshed every frame.
#include "framework/assets/AssignSpriteFromAssetReference.h"

#include "engine/content/JsonTraits.h"
#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

void AssignSpriteFromAssetReference::Refresh() {
    // The old reference is dropped as it is: its end queues it for unloading.
    if (!spriteReference || spriteReference->AssetName() != assetName || spriteReference->Bundle() != bundle)
        spriteReference = std::make_unique<SpriteAssetReference>(bundle, assetName);
    engine::Image* image = imageToSetTo.Get();
    if (!image) return;
    engine::Sprite* loaded = nullptr;
    const bool isLoaded = AssetReferenceHelpers::TryGetLoadedAsset<engine::Sprite>(spriteReference.get(), loaded);
    image->SetSprite(isLoaded && loaded ? loaded : defaultSprite.Get());
}

void AssignSpriteFromAssetReference::DescribeFields(engine::FieldList<AssignSpriteFromAssetReference>& f) {
    f.Add("assetName", &AssignSpriteFromAssetReference::assetName);
    f.Add("bundle", &AssignSpriteFromAssetReference::bundle);
    f.Add("imageToSetTo", &AssignSpriteFromAssetReference::imageToSetTo);
    f.Add("defaultSprite", &AssignSpriteFromAssetReference::defaultSprite);
}

} // namespace vurn
