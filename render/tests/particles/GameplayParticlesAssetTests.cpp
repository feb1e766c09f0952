// Tests of the authored gameplay effects: the pool template pre-caches all of them from their bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "render/particles/ParticleReferences.h"
#include "render/particles/ParticlesPool.h"

namespace vurn::rendertest {
namespace {

// Checks that the shipped effects bundle and the declaration table agree. SetUp feeds the real
// files into the fixture's bundles; the test then loads the pool template, polls its
// ParticleReferences until nothing is pending, and compares the pool's caches with the
// declarations. The manager is created after Build and reset before the base TearDown. The counts
// are exact, so adding an effect or changing a cache size in the table means updating them here.
class GameplayParticlesAssetTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The authored bundle as it stands in the repository (tests run from render/).
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator("../assets/common/particles_b")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        // 25 + 1 + 1 = 27. A fatal failure here ends SetUp early and skips the test body, while
        // TearDown still runs; resetting the empty manager is then harmless.
        ASSERT_EQ(files.size(), 27u) << "25 effects, the pool and the bundle's list";
        AddBundle("common/particles_b", files);
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
    }
    void TearDown() override {
        manager.reset();
        BundleTest::TearDown();
    }
    std::optional<AssetBundleManager> manager;
};

TEST_F(GameplayParticlesAssetTest, ThePoolTemplatePreCachesEveryDeclaredEffect) {
    SceneObjectAssetReference poolTemplate("common/particles_b", "Gameplay Particles");
    // Loading takes frames, so the lambda is polled until it reports true; asset() is used only
    // after that.
    ASSERT_TRUE(FramesUntil([&] { return poolTemplate.AttemptLoad(); }));
    engine::GameObject* made = engine::Instantiate(poolTemplate.asset());
    ASSERT_NE(made, nullptr);
    auto* pool = made->GetComponent<ParticlesPool>();
    auto* references = made->GetComponent<ParticleReferences>();
    ASSERT_TRUE(pool && references);
    Step();
    for (const auto& declaration : ParticleReferences::Declarations()) {
        // The table stores pointers to members, so ->* picks the reference of this particular
        // component. The default must be above zero because the pool otherwise falls back to a
        // life of one second.
        const ParticleAssetReference& reference = references->*declaration.field;
        EXPECT_GT(reference.killAfterTimerDefault, 0.0f) << declaration.name;
    }
    references->UpdateLoadedParticleCaches(*pool);
    EXPECT_TRUE(FramesUntil([&] {
        references->UpdateLoadedParticleCaches(*pool);
        return references->particlesToLoadAndCache().Length == 0;
    }));
    int instances = 0;
    // Counted before the spawns further down, since a spawn can add instances and would disturb
    // the total.
    for (const auto& cache : pool->particleCaches) {
        instances += cache->Count();
        // A cache without instances has no particles[0] to compare with, so its size is compared
        // with itself. Otherwise the inactive reference copy and the first instance must list
        // equally many systems, so the two can be matched by index.
        ASSERT_EQ(cache->assetSystems.size(), cache->particles.empty() ? cache->assetSystems.size()
                                                                        : cache->particles[0].systems.size());
        for (const auto& system : cache->assetSystems) EXPECT_TRUE(system->colorOverLifetime.enabled);
    }
    EXPECT_EQ(instances, 180) << "every pre-cache declaration of the table";
    for (const auto& declaration : ParticleReferences::Declarations())
        for (const auto& cache : declaration.caches) {
            if (cache.CacheSize < 0) continue;  // declared only: loaded on first spawn
            ParticleCache* made = pool->GetParticleCacheForAssetWithColor(&(references->*declaration.field),
                                                                          cache.NoteColorType);
            ASSERT_NE(made, nullptr) << declaration.name;
            // At least, not exactly: references to the same template and colour kind share one
            // cache, which is filled to the larger of their sizes.
            EXPECT_GE(made->Count(), cache.CacheSize) << declaration.name;
        }
    // tapSuccess is declared without pre-caching, so nothing has loaded it yet and the spawn would
    // return the empty handle. matchSuccess needs no such wait, as it was pre-cached above.
    ASSERT_TRUE(FramesUntil([&] { return references->tapSuccess.AttemptLoad(); }));
    EXPECT_FALSE(pool->SpawnParticleForAssetWithColor(0, &references->tapSuccess, NoteColorType::NoteA).IsEmpty());
    const ActiveParticle hit = pool->SpawnParticleForAssetWithColor(0, &references->matchSuccess, NoteColorType::NoteB);
    ASSERT_FALSE(hit.IsEmpty());
    EXPECT_FLOAT_EQ(hit.particle().killAtTime - hit.particle().spawnedAtTime, references->matchSuccess.killAfterTimerDefault);
}

} // namespace
} // namespace vurn::rendertest
