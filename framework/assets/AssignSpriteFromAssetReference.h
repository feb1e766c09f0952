#pragma once
// Shows on an interface image the sprite named by bundle and asset name.
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteAssetReference.h"

namespace vurn {

// When enabled and every frame: a reference of the current names (made anew
// when they change), and the image shows its sprite once loaded, the default until then.
class AssignSpriteFromAssetReference : public engine::MonoBehaviour {
public:
    std::string assetName;
    std::string bundle;
    engine::Handle<engine::Image> imageToSetTo;
    engine::Handle<engine::Sprite> defaultSprite;
    // Made at run time; not stored.
    std::unique_ptr<SpriteAssetReference> spriteReference;

    void Refresh();

    static void DescribeFields(engine::FieldList<AssignSpriteFromAssetReference>& f);

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};

namespace detail {
inline const engine::RegisterType<AssignSpriteFromAssetReference, engine::MonoBehaviour>
    assignSpriteFromAssetReferenceRegistration{"vurn::AssignSpriteFromAssetReference"};
} // namespace detail

} // namespace vurn
