// MenuAlbumCover: the cover's texts start disabled.
#include "ui/widgets/MenuAlbumCover.h"

#include "engine/content/JsonTraits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

// This switches off the text components, not their objects. A caller that wants a text shown must
// enable it after Awake has run, or it is turned off again here.
void MenuAlbumCover::Awake() {
    if (engine::RichTextUI* text = title.Get()) text->SetEnabled(false);
    if (engine::RichTextUI* text = subtitle.Get()) text->SetEnabled(false);
}

void MenuAlbumCover::DescribeFields(engine::FieldList<MenuAlbumCover>& f) {
    f.Add("title", &MenuAlbumCover::title);
    f.Add("subtitle", &MenuAlbumCover::subtitle);
    f.Add("coverImage", &MenuAlbumCover::coverImage);
}

} // namespace vurn
