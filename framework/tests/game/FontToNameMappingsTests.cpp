// Tests of the font-to-name mappings asset: its stored keys and order.
#include <gtest/gtest.h>

#include "engine/content/AssetCodec.h"
#include "framework/game/FontToNameMappings.h"

namespace vurn {
namespace {

// The mappings sit under "data" in the asset's JSON, and their order in the list is the order read
// back.
TEST(FontToNameMappingsTest, ReadsItsMappingsInOrderAndRefusesAWrongShape) {
    auto read = engine::ReadAssetJson<FontToNameMappings>(
        R"({"type": "vurn::FontToNameMappings", "name": "Font Names", "data": {"mappings": [
            {"name": "Title"}, {"name": "Body"}]}})");
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    ASSERT_EQ(read.value->mappings.size(), 2u);
    EXPECT_EQ(read.value->mappings[0].name, "Title");
    EXPECT_EQ(read.value->mappings[1].name, "Body");
    // Neither entry names a font or a material, so both references stay empty and the read still
    // succeeds.
    EXPECT_FALSE(read.value->mappings[0].font);
    EXPECT_FALSE(read.value->mappings[0].material);

    // An object where the list belongs makes the whole read fail, which the status reports.
    auto wrong = engine::ReadAssetJson<FontToNameMappings>(
        R"({"type": "vurn::FontToNameMappings", "name": "Font Names", "data": {"mappings": {"name": 3}}})");
    EXPECT_FALSE(wrong.status.Ok());
}

} // namespace
} // namespace vurn
