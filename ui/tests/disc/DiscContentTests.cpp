// Tests of the shipped inline sprites the disc's price names.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/RichText.h"
#include "framework/game/FontAssetSystem.h"
#include "ui/disc/CDObject.h"

namespace vurn {
namespace {

using DiscContentTest = engine::testing::SceneTest;

// Reads the shipped font settings and checks that the sprite asset and character named in the
// disc's price text exist there. This ties a name written in code to one written in content, so
// renaming either alone fails here.
TEST_F(DiscContentTest, TheFontSettingsNameTheTourSpritesWithTheCoinOfThePrice) {
    auto text = engine::FileSystem::ReadAllText("../assets/tour/settings_b/Font Asset System Settings.json");
    ASSERT_TRUE(text);
    auto settings = engine::ReadAssetJson<FontAssetSystemSettings>(text.value);
    ASSERT_TRUE(settings) << settings.status.message;
    const auto& entries = settings.value->spriteAssets;
    // The lookup is by exact name; the result is compared with end before it is dereferenced.
    auto tour = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "TourSprites"; });
    ASSERT_NE(tour, entries.end());
    engine::RichTextSpriteAsset* sprites = tour->spriteAsset.Get();
    ASSERT_NE(sprites, nullptr);
    // The price's own sprite tag names that asset and character.
    EXPECT_NE(std::string(CDObject::PriceFormat).find("<sprite=\"TourSprites\" name=\"Coin\""), std::string::npos);
    // A negative index means the character was not found, so it is checked before it is used to
    // fetch the sprite.
    const int coin = sprites->FindSprite("Coin");
    ASSERT_GE(coin, 0);
    engine::Texture* sheet = sprites->spriteSheet.Get();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 64);
    // The coin's rectangle may be no wider than its sheet, here 64.
    EXPECT_LE(sprites->sprite(coin)->rect.width, static_cast<float>(sheet->width()));
}

} // namespace
} // namespace vurn
