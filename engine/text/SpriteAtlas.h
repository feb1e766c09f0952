#pragma once
// Sprite atlases that are not bound to their sprites at build time: whoever
// draws a sprite of such an atlas raises atlasRequested with the atlas's tag
// and a callback that takes the atlas once someone supplies it. Stands in for
// the atlases of the rendering layer; main thread only.

#include <functional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/scene/Event.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : Asset(std::move(name)) {}

    static void DescribeFields(FieldList<SpriteAtlas>& f) { f.Base<Asset>(); }
};

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(SpriteAtlas*)>;
    static Event<const std::string&, AtlasCallback>& atlasRequested() {
        static Event<const std::string&, AtlasCallback> event;
        return event;
    }
};

namespace detail {
inline const RegisterType<SpriteAtlas, Asset> spriteAtlasRegistration{"engine::SpriteAtlas"};
}

} // namespace engine
