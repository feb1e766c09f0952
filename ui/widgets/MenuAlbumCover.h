#pragma once
// A track's album cover in the menus and the pause panel: the cover image,
// with a title and subtitle that stay off until a caller shows them.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RichTextUI;
}

namespace vurn {

class MenuAlbumCover : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> title;
    engine::Handle<engine::RichTextUI> subtitle;
    engine::Handle<engine::Image> coverImage;

    static void DescribeFields(engine::FieldList<MenuAlbumCover>& f);

protected:
    // The cover shows the image only.
    void Awake() override;
};

namespace detail {
inline const engine::RegisterType<MenuAlbumCover, engine::MonoBehaviour> menuAlbumCoverRegistration{
    "vurn::MenuAlbumCover"};
} // namespace detail

} // namespace vurn
