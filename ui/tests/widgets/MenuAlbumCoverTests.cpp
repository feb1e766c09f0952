// Tests of the album cover: its texts start disabled, its image stays.
#include <gtest/gtest.h>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "ui/widgets/MenuAlbumCover.h"

namespace vurn {
namespace {

using MenuAlbumCoverTest = engine::testing::SceneTest;

// Builds a cover with two texts and an image, activates it, and reads which of the three are still
// enabled. A second cover without references is then added, which has to start without touching
// its null texts.
TEST_F(MenuAlbumCoverTest, TheCoverShowsTheImageOnly) {
    engine::GameObject* object = MakeRect("Cover")->gameObject();
    // The object stays inactive while its references are filled in, so the cover first wakes at
    // SetActive(true), when it can find its texts.
    object->SetActive(false);
    auto* cover = object->AddComponent<MenuAlbumCover>();
    cover->title = MakeRect("Title", object->transform())->gameObject()->AddComponent<engine::RichTextUI>();
    cover->subtitle = MakeRect("Subtitle", object->transform())->gameObject()->AddComponent<engine::RichTextUI>();
    cover->coverImage = object->AddComponent<engine::Image>();
    object->SetActive(true);
    EXPECT_FALSE(cover->title->enabled());
    EXPECT_FALSE(cover->subtitle->enabled());
    EXPECT_TRUE(cover->coverImage->enabled());
    // Without texts nothing fails.
    Make("Bare")->AddComponent<MenuAlbumCover>();
}

} // namespace
} // namespace vurn
