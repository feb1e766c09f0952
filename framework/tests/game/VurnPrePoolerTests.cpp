// Tests of the pre-pooler: pool sizes, handed-out copies and regeneration.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/IDeepConstruct.h"
#include "framework/game/VurnPrePooler.h"

namespace vurn {
namespace {

// The pre-pooler keeps a stock of inactive copies for each registered template, hands them out on
// request and refills the stock when regenerated. Stock sizes live in the settings as entries
// keyed by asset name, and demand beyond the stock raises the entry, so the settings object is
// changed by use. The tests therefore look at three things together: the pool, the entry and the
// copies already handed out. The counter component shows how often a copy has had its
// DeepConstruct call.
class DeepCounter : public engine::MonoBehaviour, public IDeepConstruct {
public:
    int constructed = 0;
    void DeepConstruct() override { ++constructed; }
    static void DescribeFields(engine::FieldList<DeepCounter>&) {}
};
inline const engine::RegisterType<DeepCounter, engine::MonoBehaviour> deepCounterRegistration{"vurn::test::DeepCounter"};

class PrePooler : public engine::testing::SceneTest {
protected:
    std::unique_ptr<VurnPrePoolerSettings> settings = std::make_unique<VurnPrePoolerSettings>();
    // Declared after the settings, so it is destroyed first, while the settings it was initialised
    // with still exist.
    VurnPrePooler pooler;

    // Each template is kept in the list below, so the returned root stays good for the whole test.
    // Two calls with one name give two separate templates.
    engine::GameObject* Template(const std::string& name) {
        engine::GameObject* root = engine::GameObject::CreateDetached(name);
        templates.emplace_back(std::make_unique<engine::ObjectTemplate>(name));
        templates.back()->SetRoot(root);
        return root;
    }
    int SizeEntry(const std::string& name) const {
        for (const auto& entry : settings->refPoolSizes)
            if (entry.assetName == name) return entry.size;
        // The -1 tells a missing entry from one whose size is 0.
        return -1;
    }
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

TEST_F(PrePooler, ATemplateWithoutASizeEntryGetsZeroAndEachRequestMakesACopyAndRaisesTheEntry) {
    pooler.Init(settings.get());
    engine::GameObject* spark = Template("Spark");
    pooler.RegisterPooledObject(spark);
    ASSERT_EQ(settings->refPoolSizes.size(), 1u);
    // Registering adds the missing entry with size 0, so regenerating makes no copies for it.
    EXPECT_EQ(SizeEntry("Spark"), 0);

    pooler.RegeneratePools();
    EXPECT_TRUE(pooler.FindPoolable(spark)->pool.empty());

    // With an empty pool each request makes a new copy on the spot and raises the entry, from 0 to
    // 1 to 2. The amount used by the running pool stays 0, as checked below.
    engine::GameObject* first = pooler.GetPooledInstance(spark);
    engine::GameObject* second = pooler.GetPooledInstance(spark);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(SizeEntry("Spark"), 2);
    EXPECT_EQ(pooler.FindPoolable(spark)->poolAmount, 0);
}

TEST_F(PrePooler, HandedOutCopiesAreLeftAloneAndRegenerateMakesNewOnes) {
    engine::GameObject* spark = Template("Spark");
    spark->AddComponent<DeepCounter>();
    // With this entry and the template in the list, Init alone fills the pool with three copies.
    settings->refPoolSizes.push_back({"Spark", 3});
    settings->templatesToPool.emplace_back(spark);
    pooler.Init(settings.get());
    pooler.RegisterPooledObject(spark);  // a repeat keeps one pool

    // A reference, not a copy: the checks after each regeneration read the live pool.
    const auto& pool = pooler.FindPoolable(spark)->pool;
    ASSERT_EQ(pool.size(), 3u);
    pooler.RegeneratePools();
    // A full pool is left as it is: still three copies, each constructed once and parked inactive
    // under the pooler's own parent.
    EXPECT_EQ(pool.size(), 3u);
    for (const auto& copy : pool) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->GetComponent<DeepCounter>()->constructed, 1);
        EXPECT_EQ(copy->transform()->parent(), pooler.parentTransform());
    }

    std::set<engine::GameObject*> handedOut;
    for (int i = 0; i < 3; ++i) handedOut.insert(pooler.GetPooledInstance(spark));
    EXPECT_EQ(handedOut.size(), 3u);
    // Three requests use up exactly the stock of three, so demand never goes beyond it and the
    // entry stays at 3.
    EXPECT_EQ(SizeEntry("Spark"), 3);

    pooler.RegeneratePools();
    ASSERT_EQ(pool.size(), 3u);
    // The refill has to consist of new copies. Taking back one that was handed out would pull an
    // object from under whoever is using it.
    for (const auto& copy : pool) EXPECT_EQ(handedOut.count(copy.Get()), 0u);
    for (engine::GameObject* copy : handedOut) {
        EXPECT_TRUE(copy->activeSelf());
        // Still 1, so neither handing a copy out nor regenerating constructs it again.
        EXPECT_EQ(copy->GetComponent<DeepCounter>()->constructed, 1);
    }
}

TEST_F(PrePooler, TemplatesOfTheSameNameShareOneEntry) {
    pooler.Init(settings.get());
    engine::GameObject* a = Template("Burst");
    engine::GameObject* b = Template("Burst");
    pooler.RegisterPooledObject(a);
    pooler.RegisterPooledObject(b);
    EXPECT_EQ(settings->refPoolSizes.size(), 1u);
    // Both templates count towards the one entry for Burst: the first request makes it 1 and the
    // second 2.
    pooler.GetPooledInstance(a);
    pooler.GetPooledInstance(b);
    EXPECT_EQ(SizeEntry("Burst"), 2);
    EXPECT_EQ(settings->refPoolSizes.size(), 1u);
}

TEST_F(PrePooler, MissingAndUnregisteredTemplates) {
    pooler.Init(settings.get());
    EXPECT_EQ(pooler.GetPooledInstance(static_cast<engine::GameObject*>(nullptr)), nullptr);
    engine::GameObject* loose = Template("Loose");
    // An unregistered template still yields a copy, but no size entry is recorded for it.
    EXPECT_NE(pooler.GetPooledInstance(loose), nullptr);
    EXPECT_TRUE(settings->refPoolSizes.empty());
}

TEST_F(PrePooler, ACopyPlacedUnderAParentTakesTheTemplatesAnchorsAndSize) {
    pooler.Init(settings.get());
    // Built by hand because Template makes a root without a rect transform, and the anchors and
    // size exist only on that kind.
    engine::GameObject* panel = engine::GameObject::CreateDetached("Panel", engine::TransformKind::Rect);
    templates.emplace_back(std::make_unique<engine::ObjectTemplate>("Panel"));
    templates.back()->SetRoot(panel);
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    // Uneven values, so a copy left with default anchors or size can't pass by chance.
    rect->SetAnchorMin({0.1f, 0.2f});
    rect->SetAnchorMax({0.9f, 0.8f});
    rect->SetSizeDelta({30.0f, 40.0f});
    engine::RectTransform* parent = MakeRect("Canvas");

    engine::GameObject* copy = pooler.GetPooledInstance(panel, parent);
    ASSERT_NE(copy, nullptr);
    auto* copyRect = dynamic_cast<engine::RectTransform*>(copy->transform());
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->parent(), parent);
    EXPECT_EQ(copyRect->anchorMin(), rect->anchorMin());
    EXPECT_EQ(copyRect->anchorMax(), rect->anchorMax());
    EXPECT_EQ(copyRect->sizeDelta(), rect->sizeDelta());
}

} // namespace
} // namespace vurn
