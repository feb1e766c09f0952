// Tests of the named render layers against the project's layer table.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/LayerMask.h"
#include "engine/testing/SceneTest.h"
#include "world/Layers.h"

namespace vurn {
namespace {

using LayersTest = engine::testing::SceneTest;

// The index is checked with an ASSERT before the masks are used, because a layer whose name is not
// in the table has no index to shift by. Each mask is then compared with the bits of the layers
// before it.
TEST_F(LayersTest, EveryNamedLayerIsInTheTableWithItsOwnBit) {
    const Layers::Layer* all[] = {&Layers::Default(),    &Layers::Particles(),  &Layers::Glow(),
                                  &Layers::Notes(),      &Layers::Background(), &Layers::Background2(),
                                  &Layers::TrackTexture(), &Layers::UI(),       &Layers::UIPanels(),
                                  &Layers::WheelPanel(), &Layers::Wheel(),      &Layers::HeightMap(),
                                  &Layers::HeightMap2(), &Layers::Wheel2(),     &Layers::HudLeft(),
                                  &Layers::HudRight(),   &Layers::RenderTexture()};
    int seen = 0;
    for (const Layers::Layer* layer : all) {
        ASSERT_GE(layer->Index(), 0) << layer->Name();
        EXPECT_EQ(engine::LayerMask::LayerToName(layer->Index()), layer->Name());
        EXPECT_EQ(layer->Mask(), 1 << layer->Index());
        // The mask is tested before it is added to the bits seen so far. Were two layers both at
        // index 5, the second would find bit 32 already set here.
        EXPECT_EQ(seen & layer->Mask(), 0) << layer->Name() << " shares a layer";
        seen |= layer->Mask();
    }
    EXPECT_EQ(Layers::Default().Index(), 0);
    // The two background layers must sit next to each other in the table, with the second one
    // directly after the first.
    EXPECT_EQ(Layers::Background2().Index(), Layers::Background().Index() + 1);
    // Converting a layer to int gives its index, not its mask, so it can be passed where a layer
    // number is wanted.
    EXPECT_EQ(static_cast<int>(Layers::Notes()), Layers::Notes().Index());
}

TEST_F(LayersTest, OnlyTheTwoHeightMapLayersAreHeightMapLayers) {
    // The loop runs from one below the lowest index up to the layer count itself, so values just
    // outside the table on both sides must also answer false.
    for (int layer = -1; layer <= engine::LayerMask::kLayerCount; ++layer)
        EXPECT_EQ(Layers::IsHeightmapLayer(layer),
                  layer == Layers::HeightMap().Index() || layer == Layers::HeightMap2().Index())
            << layer;
    EXPECT_TRUE(Layers::IsHeightmapLayer(Layers::HeightMap2()));
}

TEST_F(LayersTest, ApplyingSetsTheObjectOrItsWholeTreeAndIgnoresAMissingObject) {
    engine::GameObject* root = Make("Root");
    engine::GameObject* child = Make("Child", root->transform());
    engine::GameObject* grandchild = Make("Grandchild", child->transform());

    // Without the tree flag only the object itself moves, and the child stays on layer 0.
    Layers::Glow().ApplyToObject(root, false);
    EXPECT_EQ(root->layer(), Layers::Glow().Index());
    EXPECT_EQ(child->layer(), 0);

    Layers::Background2().ApplyToObject(root, true);
    for (engine::GameObject* object : {root, child, grandchild}) EXPECT_EQ(object->layer(), Layers::Background2().Index());
    Layers::Wheel().ApplyToObject(nullptr, true);
}

TEST(LayerTable, RefusesIndicesOutOfRangeAndNamesOrIndicesUsedTwice) {
    struct Case {
        std::vector<engine::LayerName> layers;
        bool ok;
    };
    // Index 32 is refused because its bit would not fit in a 32-bit int mask. The last two rows
    // show that both the index and the name must be unique.
    const Case cases[] = {
        {{{0, "Default"}, {5, "Glow"}}, true},
        {{{32, "Far"}}, false},
        {{{-1, "Below"}}, false},
        {{{3, ""}}, false},
        {{{3, "A"}, {3, "B"}}, false},
        {{{3, "A"}, {4, "A"}}, false},
    };
    for (const Case& c : cases) {
        engine::LayerTable table;
        table.layers = c.layers;
        EXPECT_EQ(table.CheckAfterDeserialize().Ok(), c.ok);
    }
    engine::LayerTable bad;
    bad.layers = {{40, "Far"}};
    // A refused table must leave the one in use untouched: the bad table has no "Notes", so the
    // lookup below would fail had it been installed.
    EXPECT_FALSE(engine::LayerMask::SetTable(bad).Ok());
    EXPECT_EQ(engine::LayerMask::NameToLayer("Notes"), Layers::Notes().Index()); // the table is kept
    EXPECT_EQ(engine::LayerMask::NameToLayer("NoSuchLayer"), -1);
    // An unknown name adds no bits to a mask. Its lookup result of -1 is no usable shift count.
    EXPECT_EQ(engine::LayerMask::GetMask({"Notes", "NoSuchLayer"}), Layers::Notes().Mask());
}

} // namespace
} // namespace vurn
