// Tests of the particle pool: caches, growth, kill times, handles and recolouring.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "core/debug/DebugOptions.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/particles/ParticleAssetReference.h"
#include "render/particles/ParticleReferences.h"
#include "render/particles/ParticlesPool.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::Color;

// An effect template: a root system, a "Glow" child and an inactive "Sparks Trail" grandchild.
std::string EffectTemplate(const std::string& name, bool withAnimation = false) {
    // The JSON of one particle system with a placeholder for its id, so that the root, Glow and
    // Sparks Trail get the distinct ids 3, 12 and 22. playOnAwake is off, so a copy does not start
    // by itself.
    const std::string system = R"({"fileID":%ID%,"type":"engine::ParticleSystem","enabled":true,"data":{"main":{"playOnAwake":false}}})";
    auto systemWithId = [&](int id) {
        std::string s = system;
        // 4 is the length of the placeholder text; changing the placeholder means changing this
        // number.
        s.replace(s.find("%ID%"), 4, std::to_string(id));
        return s;
    };
    // The leading comma continues the root's component list after its particle system. Without the
    // animation the string is empty and the list still parses.
    const std::string animation =
        withAnimation ? R"(,{"fileID":4,"type":"engine::Animation","enabled":true,"data":{"playAutomatically":false}})" : "";
    return R"({"type":"engine::ObjectTemplate","name":")" + name + R"(","data":{"root":{
        "fileID":1,"name":")" + name + R"(","active":true,"transform":{"fileID":2},
        "components":[)" + systemWithId(3) + animation + R"(],
        "children":[{"fileID":10,"name":"Glow","active":true,"transform":{"fileID":11},
                     "components":[)" + systemWithId(12) + R"(],
                     "children":[{"fileID":20,"name":"Sparks Trail","active":false,"transform":{"fileID":21},
                                  "components":[)" + systemWithId(22) + R"(],"children":[]}]}]}}})";
}

// Runs the pool against a small bundle with two effects: Burst, which has particle systems only,
// and Flash, whose root also carries an Animation. Tests get a reference through Loaded, spawn
// from the pool and hold an ActiveParticle, which points to a slot of a ParticleCache by index and
// activeId. Time moves only when a test says so, through Advance, and the pool returns expired
// instances during the frame that follows. The particle switch and the colour table are
// process-wide, so TearDown resets both.
class ParticlesPoolTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        AddBundle("effects_b", {{"Burst.json", EffectTemplate("Burst")}, {"Flash.json", EffectTemplate("Flash", true)}});
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
        pool = Make("Pool")->AddComponent<ParticlesPool>();
        // One frame runs before a test uses the pool.
        Step();
    }
    void TearDown() override {
        // Reset here as well as in the test that sets it, so that a test stopped halfway by a
        // failed assertion can't leave particles disabled for the next one.
        DebugOptions::DisableParticles = false;
        engine::ProcessInstance<GameplayColorBlender::Table>::Clear();
        manager.reset();
        BundleTest::TearDown();
    }
    // A loaded reference to one of the bundle's templates.
    std::unique_ptr<ParticleAssetReference> Loaded(const std::string& name, float killAfterTimerDefault = 0.0f) {
        auto reference = std::make_unique<ParticleAssetReference>("effects_b", name);
        reference->killAfterTimerDefault = killAfterTimerDefault;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function
        // that returns a value. A failed load is reported and the unloaded reference is still
        // returned.
        EXPECT_TRUE(FramesUntil([&] { return reference->AttemptLoad(); })) << name;
        return reference;
    }
    // Moves the game clock on and runs a frame, in which the pool returns what is due.
    void Advance(float seconds) {
        // The clock moves before the frame, so the pool compares kill times with the new time in
        // that same frame.
        clock.Advance(seconds);
        Step();
    }
    int Active() const { return pool->activeParticles.Length; }

    std::optional<AssetBundleManager> manager;
    ParticlesPool* pool = nullptr;
};

TEST_F(ParticlesPoolTest, ACacheGrowsToOneThenDoublesWhenEveryInstanceIsInUse) {
    auto burst = Loaded("Burst");
    std::vector<int> sizes;
    ParticleCache* cache = nullptr;
    for (int i = 0; i < 5; ++i) {
        const ActiveParticle handle = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA);
        ASSERT_FALSE(handle.IsEmpty());
        cache = handle.fromCache;
        sizes.push_back(cache->Count());
    }
    // The first spawn makes 1 instance, the second finds it busy and doubles to 2, the third
    // doubles to 4, the fourth takes the free one, and the fifth doubles to 8.
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 4, 4, 8}));
    EXPECT_EQ(cache->currentActiveCount, 5);
    EXPECT_EQ(cache->maxActiveCount, 5);

    // Returning everything empties the active count but destroys no instance: the cache still
    // holds 8, so the next call only has to add 8 more.
    pool->RemoveAll();
    EXPECT_EQ(cache->currentActiveCount, 0);
    pool->EnsureEnoughParticlesAvailable(cache, 16);
    for (int i = 0; i < 16; ++i) pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA);
    EXPECT_EQ(cache->Count(), 16);
    pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA);
    EXPECT_EQ(cache->Count(), 32) << "16 busy instances grow to 32";
    // maxActiveCount is a high-water mark: RemoveAll did not reset it from 5, and it rises again
    // only once more than 5 are in use together.
    EXPECT_EQ(cache->maxActiveCount, 17);
}

TEST_F(ParticlesPoolTest, PreCachingFillsUpToTheCountAsked) {
    auto burst = Loaded("Burst");
    ParticleCache* cache = pool->GetParticleCacheForAssetWithColor(burst.get(), NoteColorType::Default);
    ASSERT_NE(cache, nullptr);
    pool->EnsureEnoughParticlesAvailable(cache, 4);
    pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Default);
    pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Default);
    ASSERT_EQ(cache->availableParticles.Length, 2);
    // The count asked for is the total with busy instances included, not the number of free ones.
    // With 4 made and 2 in use, 12 are added, so the free ones go from 2 to 14.
    pool->EnsureEnoughParticlesAvailable(cache, 16);
    EXPECT_EQ(cache->Count(), 16) << "12 added";
    EXPECT_EQ(cache->availableParticles.Length, 14);
    // Asking for less than the cache holds never shrinks it.
    pool->EnsureEnoughParticlesAvailable(cache, 8);
    EXPECT_EQ(cache->Count(), 16) << "big enough with some free: nothing";
    // A null cache is accepted and ignored, so a caller can pass on the result of a failed lookup.
    pool->EnsureEnoughParticlesAvailable(nullptr, 8);
}

TEST_F(ParticlesPoolTest, OneCachePerTemplateAndColourKindSharedByItsReferences) {
    auto a = Loaded("Burst", 0.5f);
    auto b = Loaded("Burst", 2.0f);
    auto flash = Loaded("Flash");
    ParticleCache* fromA = pool->GetParticleCacheForAssetWithColor(a.get(), NoteColorType::Scratch);
    ParticleCache* fromB = pool->GetParticleCacheForAssetWithColor(b.get(), NoteColorType::Scratch);
    ASSERT_NE(fromA, nullptr);
    // The key is the template and the colour kind, not the reference object: a and b are two
    // references to the same Burst.
    EXPECT_EQ(fromA, fromB);
    EXPECT_FLOAT_EQ(fromA->defaultKillTime, 2.0f) << "the longest default of its references";
    EXPECT_NE(pool->GetParticleCacheForAssetWithColor(a.get(), NoteColorType::NoteB), fromA);
    EXPECT_NE(pool->GetParticleCacheForAssetWithColor(flash.get(), NoteColorType::Scratch), fromA);
    // Burst for Scratch, Burst for NoteB and Flash for Scratch; the lookup through b added none.
    EXPECT_EQ(pool->particleCaches.size(), 3u);
    ASSERT_TRUE(fromA->spawnedAsset);
    EXPECT_FALSE(fromA->spawnedAsset->activeSelf()) << "the reference copy waits inactive";
    // The root, Glow and the inactive Sparks Trail. Skipping inactive objects would give 2.
    EXPECT_EQ(fromA->assetSystems.size(), 3u) << "inactive children's systems included";
}

TEST_F(ParticlesPoolTest, NoCacheMeansTheEmptyHandle) {
    auto burst = Loaded("Burst");
    // Never polled, so it has no asset when the spawn asks for it.
    ParticleAssetReference unloaded("effects_b", "Missing");
    EXPECT_TRUE(pool->SpawnParticleForAssetWithColor(0, nullptr, NoteColorType::NoteA).IsEmpty());
    EXPECT_TRUE(pool->SpawnParticleForAssetWithColor(0, &unloaded, NoteColorType::NoteA).IsEmpty());
    // 7 and -1 lie outside the colour kinds on either side, and both must be refused although the
    // asset is loaded.
    EXPECT_TRUE(pool->SpawnParticleForAssetWithColor(0, burst.get(), static_cast<NoteColorType>(7)).IsEmpty());
    EXPECT_TRUE(pool->SpawnParticleForAssetWithColor(0, burst.get(), static_cast<NoteColorType>(-1)).IsEmpty());
    DebugOptions::DisableParticles = true;
    EXPECT_TRUE(pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA).IsEmpty());
    DebugOptions::DisableParticles = false;
    EXPECT_FALSE(pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Scratch).IsEmpty());
    // Only the last spawn counts; the refused ones left no entry in the active list.
    EXPECT_EQ(Active(), 1);
    // A default-made handle still has a particle() to read: one entry shared by the empty handles.
    // Enabling or removing through it must do nothing, as callers use the handle without testing
    // it first.
    const ActiveParticle empty;
    EXPECT_EQ(empty.particle().instance.Get(), nullptr);
    empty.Enable();
    pool->RemoveImmediately(empty);
    pool->RemoveLater(empty, 1.0f);
    // If RemoveLater kept its kill time in the shared entry, other empty handles would read it
    // too.
    EXPECT_EQ(empty.particle().killAtTime, 0.0f) << "the shared empty entry reads zeros again";
    EXPECT_EQ(Active(), 1);
}

TEST_F(ParticlesPoolTest, KillTimesComeFromTheSpawnerTheReferenceOrOneSecond) {
    const struct Case {
        float referenceDefault;
        // A spawner's time above zero wins, then the reference's default, then 1 second. The -3 in
        // the last case counts as not given.
        float spawnerTime;
        float lives;
    } cases[] = {{0.0f, 0.0f, 1.0f}, {2.5f, 0.0f, 2.5f}, {2.5f, 0.5f, 0.5f}, {0.0f, -3.0f, 1.0f}};
    for (const Case& c : cases) {
        auto burst = Loaded("Burst", c.referenceDefault);
        // Each case has a pool of its own because a cache keeps the longest default of its
        // references. In a common pool, the 2.5 of the second case would still be the cache's
        // defaultKillTime when the fourth expects 1.
        auto* fresh = Make("Pool")->AddComponent<ParticlesPool>();
        Step();
        const ActiveParticle handle = fresh->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Default, c.spawnerTime);
        ASSERT_FALSE(handle.IsEmpty());
        EXPECT_FLOAT_EQ(handle.particle().killAtTime - handle.particle().spawnedAtTime, c.lives) << c.referenceDefault;
        // Checks both sides of the limit: with a life of 2.5 the instance is still there at 2.45
        // and is returned in the frame at 2.5.
        Advance(c.lives - 0.05f);
        EXPECT_EQ(fresh->activeParticles.Length, 1) << c.referenceDefault << " " << c.spawnerTime;
        Advance(0.05f);
        EXPECT_EQ(fresh->activeParticles.Length, 0) << c.referenceDefault << " " << c.spawnerTime;
        // Destroyed at once, so its objects don't linger in the scene for the next case.
        engine::DestroyImmediate(fresh->gameObject());
    }
}

TEST_F(ParticlesPoolTest, RemoveLaterAndReturnedInstancesWaitHiddenUnderThePool) {
    auto burst = Loaded("Burst");
    engine::GameObject* holder = Make("Holder");
    const ActiveParticle handle = pool->SpawnParticleForAssetWithColor(5, burst.get(), NoteColorType::NoteB, 10.0f);
    ParticleCache::CachedParticle& slot = handle.particle();
    ASSERT_TRUE(slot.instance);
    EXPECT_FALSE(slot.instance->activeSelf()) << "handed out, still hidden";
    EXPECT_EQ(slot.instance->layer(), 5);
    // The grandchild is the inactive Sparks Trail, so the layer has to reach inactive objects too.
    EXPECT_EQ(slot.instance->transform()->GetChild(0)->GetChild(0)->gameObject()->layer(), 5) << "descendants too";
    // Moved under another parent, as a user of the effect may do; otherwise the later check of the
    // parent would pass without the pool doing anything.
    slot.instance->transform()->SetParent(holder->transform(), false);
    handle.Enable();
    EXPECT_TRUE(slot.instance->activeSelf());
    EXPECT_TRUE(slot.active);

    pool->RemoveLater(handle, 3.0f);
    Advance(2.9f);
    EXPECT_EQ(Active(), 1);
    Advance(0.1f);
    EXPECT_EQ(Active(), 0) << "3 s after the call, not 10";
    EXPECT_FALSE(slot.instance->activeSelf());
    EXPECT_FALSE(slot.active);
    EXPECT_EQ(slot.instance->transform()->parent(), pool->transform()) << "back under the pool";
    // The handle goes on resolving to its slot after the return; it stops only when the slot is
    // handed out again under a new activeId.
    EXPECT_EQ(handle.particle().instance.Get(), slot.instance.Get()) << "a returned slot still resolves";
}

TEST_F(ParticlesPoolTest, AnInstanceWithAClipAnimationSwitchesItsChildrenAndAnimation) {
    auto flash = Loaded("Flash");
    const ActiveParticle handle = pool->SpawnParticleForAssetWithColor(0, flash.get(), NoteColorType::Default);
    ParticleCache::CachedParticle& slot = handle.particle();
    ASSERT_TRUE(slot.animation);
    // Holds the root's direct children only: Glow is listed, while Sparks Trail is switched along
    // with Glow as its descendant.
    ASSERT_EQ(slot.children.size(), 1u);
    // An effect with an Animation hides differently from Burst: the root stays active, and its
    // children and the Animation component are switched off instead. Code that reads activeSelf of
    // the root to see whether an effect is showing would be wrong here.
    EXPECT_TRUE(slot.instance->activeSelf()) << "the root stays active";
    EXPECT_FALSE(slot.children[0]->activeSelf());
    EXPECT_FALSE(slot.animation->enabled());
    handle.Enable();
    EXPECT_TRUE(slot.children[0]->activeSelf());
    EXPECT_TRUE(slot.animation->enabled());
    pool->RemoveImmediately(handle);
    EXPECT_FALSE(slot.children[0]->activeSelf());
    EXPECT_EQ(Active(), 0);
}

TEST_F(ParticlesPoolTest, AStaleHandleLeavesTheSlotsNewUserAlone) {
    auto burst = Loaded("Burst");
    const ActiveParticle first = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA, 10.0f);
    engine::GameObject* instance = first.particle().instance.Get();
    pool->RemoveImmediately(first);
    const ActiveParticle second = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA, 10.0f);
    // A precondition of the test: both handles must point to the same slot, or the stale calls
    // below would have nothing to harm.
    ASSERT_EQ(second.indexInCache, first.indexInCache) << "the slot is reused";
    ASSERT_EQ(second.particle().instance.Get(), instance);
    // The index is the same for both, so the activeId is all that tells the old user from the new
    // one.
    EXPECT_NE(second.activeId, first.activeId);
    const float kill = second.particle().killAtTime;
    // Both calls use the old handle and must be ignored, leaving the second user's 10 seconds as
    // they are.
    pool->RemoveLater(first, 0.1f);
    pool->RemoveImmediately(first);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(second.particle().killAtTime, kill);
    // Once the slot has a new user, the old handle reads as an empty entry instead of showing
    // someone else's instance.
    EXPECT_EQ(first.particle().instance.Get(), nullptr);
    // Goes past the 0.1 seconds the stale call asked for, so a kill time taken by mistake would
    // show as a missing instance.
    Advance(0.5f);
    EXPECT_EQ(Active(), 1);
}

TEST_F(ParticlesPoolTest, ASpawnUndoesTheLastUsersEmissionSwitch) {
    auto burst = Loaded("Burst");
    const ActiveParticle first = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Default);
    // A user may switch emission off to let an effect fade. The instance is reused, so without a
    // reset at the spawn the next user would get an effect that emits nothing.
    for (const auto& system : first.particle().systems) system->emission.enabled = false;
    pool->RemoveImmediately(first);
    // The cache holds one instance and it is free again, so this spawn gets the very instance that
    // was changed.
    const ActiveParticle second = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::Default);
    ASSERT_EQ(second.particle().systems.size(), 3u);
    for (const auto& system : second.particle().systems) EXPECT_TRUE(system->emission.enabled);
}

TEST_F(ParticlesPoolTest, AColourChangeRecoloursEveryInstanceOfThatKindOnly) {
    auto base = MakeBlender({0, 120, 240});
    auto replacements = [](GameplayColorPalette* palette, Color c) {
        ParticleColorReplacements r;
        r.defaultGradient = Solid(c);
        // Each palette gives Glow white and every other system the palette's own colour, so the
        // root shows which palette is in use and Glow shows that the override applied.
        r.overrides.push_back({"Glow", Solid(Color::white)});
        palette->particleColorReplacements = r;
    };
    // The palette at hue 0 is red; those at 120 and 240 are both blue.
    for (auto& palette : base->colorPalettes) replacements(palette.Get(), palette->pretendToBeHue == 0 ? Color::red : Color::blue);
    replacements(base->neutralSet.greyPalette.Get(), Color::grey);
    replacements(base->neutralSet.whitePalette.Get(), Color::white);
    replacements(base->neutralSet.blackPalette.Get(), Color::black);
    // Starts at hue 0, so the red palette applies when the first instances are made.
    base->SetHSL(0.0f, 1.0f, 0.5f);
    const auto table = GameplayColorBlender::CreateColorBlenders(*base);

    auto burst = Loaded("Burst");
    ParticleCache* noteA = pool->GetParticleCacheForAssetWithColor(burst.get(), NoteColorType::NoteA);
    ParticleCache* plain = pool->GetParticleCacheForAssetWithColor(burst.get(), NoteColorType::Default);
    // Two instances, of which the spawn below takes one, so the recolouring is tested on a busy
    // and a free one.
    pool->EnsureEnoughParticlesAvailable(noteA, 2);
    pool->EnsureEnoughParticlesAvailable(plain, 1);
    const ActiveParticle inUse = pool->SpawnParticleForAssetWithColor(0, burst.get(), NoteColorType::NoteA);
    // Index 0 is the root's system and index 1 is Glow's: a parent's system comes before its
    // children's.
    auto rootColour = [](const ParticleCache::CachedParticle& p) { return p.systems[0]->colorOverLifetime.color.Evaluate(0.5f); };
    auto glowColour = [](const ParticleCache::CachedParticle& p) { return p.systems[1]->colorOverLifetime.color.Evaluate(0.5f); };
    EXPECT_EQ(rootColour(noteA->particles[1]), Color::red) << "coloured when made";
    EXPECT_EQ(glowColour(noteA->particles[1]), Color::white) << "by the system's name";
    EXPECT_EQ(rootColour(plain->particles[0]), Color::white) << "Default instances keep the template's";

    // Moving a blender to hue 240 changes no particle by itself. The instances follow only when
    // NoteColorChanged is called for their kind, which is why NoteA is still red after the NoteB
    // call below.
    GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteA)->SetHSL(240.0f / 360.0f, 1.0f, 0.5f);
    // The Default blender moves as well, so a pool that recoloured Default caches by mistake would
    // show blue here.
    GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::Default)->SetHSL(240.0f / 360.0f, 1.0f, 0.5f);
    GameplayColorBlender::NoteColorChanged(NoteColorType::Default);
    EXPECT_EQ(rootColour(plain->particles[0]), Color::white) << "never a Default cache";
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteB);
    EXPECT_EQ(rootColour(noteA->particles[0]), Color::red) << "another kind's change";
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteA);
    for (const auto& particle : noteA->particles) EXPECT_EQ(rootColour(particle), Color::blue) << "in use or free";
    EXPECT_EQ(rootColour(inUse.particle()), Color::blue);
    EXPECT_EQ(rootColour(plain->particles[0]), Color::white);

    engine::DestroyImmediate(pool->gameObject());
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteA);  // a destroyed pool has let go
}

TEST_F(ParticlesPoolTest, OfTwoMatchingOverrideNamesTheFirstListedWins) {
    engine::ParticleSystem* system = Make("Sparks Trail")->AddComponent<engine::ParticleSystem>();
    ParticleColorReplacements replacements;
    replacements.defaultGradient = Solid(Color::black);
    // Both names occur in "Sparks Trail", so either could match. Order decides, not length:
    // swapping the two entries below turns the result from red to green.
    replacements.overrides = {{"Sparks", Solid(Color::red)}, {"Spark", Solid(Color::green)}};
    ParticlesPool::ReplaceParticleColours(system, &replacements);
    EXPECT_EQ(system->colorOverLifetime.color.Evaluate(0.0f), Color::red);
    replacements.overrides = {{"Spark", Solid(Color::green)}, {"Sparks", Solid(Color::red)}};
    ParticlesPool::ReplaceParticleColours(system, &replacements);
    EXPECT_EQ(system->colorOverLifetime.color.Evaluate(0.0f), Color::green);
    // "Glow" does not occur in the system's name, so the black default gradient is used.
    replacements.overrides = {{"Glow", Solid(Color::red)}};
    ParticlesPool::ReplaceParticleColours(system, &replacements);
    EXPECT_EQ(system->colorOverLifetime.color.Evaluate(0.0f), Color::black) << "no match: the default";
    // With either argument null the call does nothing, so the black from the previous call stays.
    ParticlesPool::ReplaceParticleColours(system, nullptr);
    ParticlesPool::ReplaceParticleColours(nullptr, &replacements);
    EXPECT_EQ(system->colorOverLifetime.color.Evaluate(0.0f), Color::black);
}

TEST_F(ParticlesPoolTest, PreCachingFillsOneDeclarationAFrameAndDropsFailedLoads) {
    auto* references = Make("References")->AddComponent<ParticleReferences>();
    references->matchSuccess.ChangeAssetSource("effects_b", "Burst");
    references->drumHitParticle.ChangeAssetSource("effects_b", "Flash");
    // The bundle has no such template, so this load fails. The entry must leave the pending list
    // all the same, or the list would never become empty.
    references->tutorialMiss.ChangeAssetSource("effects_b", "Missing");
    references->tapSuccess.ChangeAssetSource("effects_b", "Burst");  // declared without pre-caching
    references->UpdateLoadedParticleCaches(*pool);
    const auto& pending = references->particlesToLoadAndCache();
    // matchSuccess counts twice, for NoteA and NoteB, and drumHitParticle and tutorialMiss once
    // each. tapSuccess adds nothing, and fewer than 4 may remain after the first update.
    EXPECT_LE(pending.Length, 4);
    int steps = 1;
    // The limit turns a load that never finishes into a failed check instead of an endless loop.
    for (; steps < 2000 && pending.Length > 0; ++steps) {
        const int before = pending.Length;
        Frame();
        references->UpdateLoadedParticleCaches(*pool);
        // Filling a cache instantiates many objects, so the work is spread out: a single update
        // may finish one entry at most.
        EXPECT_GE(pending.Length, before - 1) << "at most one a frame";
    }
    EXPECT_EQ(pending.Length, 0);
    auto cacheSize = [&](ParticleAssetReference& reference, NoteColorType type) {
        ParticleCache* cache = pool->GetParticleCacheForAssetWithColor(&reference, type);
        // -1 means no cache could be had, which sets it apart from a cache that exists with no
        // instances.
        return cache ? cache->Count() : -1;
    };
    EXPECT_EQ(cacheSize(references->matchSuccess, NoteColorType::NoteA), 16);
    EXPECT_EQ(cacheSize(references->matchSuccess, NoteColorType::NoteB), 16);
    EXPECT_EQ(cacheSize(references->drumHitParticle, NoteColorType::Beat), 8);
    EXPECT_EQ(cacheSize(references->tutorialMiss, NoteColorType::Default), -1) << "failed to load";
    // Burst for NoteA, Burst for NoteB and Flash for Beat.
    EXPECT_EQ(pool->particleCaches.size(), 3u) << "tapSuccess shares matchSuccess's template and makes nothing ahead";
}

TEST(ParticleReferencesTable, TwentyFiveReferencesWithTheirDeclarations) {
    const auto declarations = ParticleReferences::Declarations();
    ASSERT_EQ(declarations.size(), 25u);
    int instances = 0, declared = 0;
    for (const auto& d : declarations)
        for (const auto& cache : d.caches) {
            ++declared;
            // A negative size marks a declaration that is not pre-cached. Adding it as it stands
            // would lower the sum.
            instances += cache.CacheSize > 0 ? cache.CacheSize : 0;
        }
    EXPECT_EQ(declared, 31);
    // Adds up to 180, the total that the asset test expects in the filled pool; a change to the
    // table affects both tests.
    EXPECT_EQ(instances, 16 + 16 + 32 + 32 + 16 + 8 + 8 + 4 + 4 + 8 + 8 + 4 + 4 * 6);
    // The first and last names, and the entry at index 12, pin the order of the table as well as
    // its size.
    EXPECT_STREQ(declarations.front().name, "invalidatedEffect");
    EXPECT_STREQ(declarations.back().name, "scratchSectionMiss");
    EXPECT_EQ(declarations[12].caches[0].NoteColorType, NoteColorType::Beat);
}

} // namespace
} // namespace vurn::rendertest
