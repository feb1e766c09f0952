// Tests of the world-sphere wrappers: the shared cache of bent meshes, bent objects and their
// slide, children placed and baked on the sphere, and the turn by unwrapped distance.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "chart/WorldReferences.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/sphere/MeshWrappedAroundSphere.h"
#include "world/sphere/MeshWrappedAroundSphereCache.h"
#include "world/sphere/SphereTransformWrappers.h"
#include "world/sphere/WrapChildrenAroundSphere.h"

namespace vurn {
namespace {

using Entry = MeshWrappedAroundSphereCache::CachedWrappedMesh;
// The sphere most of these tests bend around. Tests that need another one change the first value:
// by a hair to stay within the cache's tolerance, to 60 to force a rebuild, or to 0 for a flat
// world.
constexpr SphereSizeSettings kSphere{40.0f, 1.0f};

// Gives the expected position from the same wrap that OrientedPoint offers to the rest of the
// program, so the tests check who applies it and to which point, not the formula itself. Rotation
// is left at identity because only the position is returned.
engine::Vector3 Wrapped(engine::Vector3 p, SphereSizeSettings sphere) {
    return OrientedPoint(p, engine::Quaternion::identity).WrappedAroundSphere(sphere).position;
}

// Compares by the length of the difference, so the tolerance of 0.001 covers the three axes
// together.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
    EXPECT_NEAR((a - b).magnitude(), 0.0f, 1e-3f) << what;
}

// Held on the worker until released, so a test can look at the cache mid-bend.
std::atomic<bool> g_release{false};
// Stands in for the normal bend through the cache's hook and then runs that bend, so the result is
// the usual one, just late. It suits bends on a worker: an instant bend would wait on the test's
// own thread, which is the one that sets the flag.
void HeldBend(MeshWrappedAroundSphereCache::BendWork& work) {
    while (!g_release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MeshWrappedAroundSphereCache::Bend(work);
}
void ThrowingBend(MeshWrappedAroundSphereCache::BendWork&) { throw std::runtime_error("bend refused"); }

// Gives each test a fresh scene, the normal bend and one small source mesh. The bend hook and the
// release flag are static, shared by all tests in the program, so they are reset both before and
// after each test.
class SphereWrappingTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        MeshWrappedAroundSphereCache::bend = nullptr;
        g_release = false;
        // A flat triangle in the xz plane with corners at x = 1 and z = 2, so both sideways and
        // forward placement show in the bent vertices. The order 0, 2, 1 makes the face point
        // along +y, the same way as the normals.
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 2}});
        mesh.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
        static_cast<void>(mesh.SetTriangles({0, 2, 1}));
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave a worker waiting in HeldBend. The flag is
        // set before the scene goes down so that the worker can finish instead of looping on.
        g_release = true;
        MeshWrappedAroundSphereCache::bend = nullptr;
        SceneTest::TearDown();
    }
    // Steps frames until the cache is done, at most a second of real time.
    bool StepUntilLoaded(MeshWrappedAroundSphereCache& cache) {
        for (int i = 0; i < 1000 && !cache.AreAllCachedWrappedMeshesLoaded(); ++i) {
            Step();
            // Gives the worker real time to run. Stepping alone could use up the 1000 passes
            // before the thread has been scheduled.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cache.AreAllCachedWrappedMeshesLoaded();
    }

    // A fixture member rather than a local, because cache entries and renderers are given its
    // address and the scene holding them is not torn down until TearDown, after the test body has
    // ended.
    engine::Mesh mesh{"Arch"};
};

TEST_F(SphereWrappingTest, EqualMeshMatrixAndSphereShareOneBentMesh) {
    MeshWrappedAroundSphereCache* cache = MeshWrappedAroundSphereCache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(MeshWrappedAroundSphereCache::Instance(), cache) << "one cache in the scene";
    EXPECT_EQ(cache->gameObject()->name(), "MeshWrappedAroundSphereCache");
    const engine::Matrix4x4 placed =
        engine::Matrix4x4::TRS(engine::Vector3(2, 1, 0), engine::Quaternion::identity, engine::Vector3::one);
    engine::Matrix4x4 nudged = placed;
    // Element 12 is the x translation, so the matrix moves from x = 2 to 2.0009, close enough to
    // count as the same placement.
    nudged[12] += 0.0009f;
    const auto first = cache->GetCachedWrappedMesh(&mesh, placed, kSphere, true);
    EXPECT_EQ(cache->GetCachedWrappedMesh(&mesh, nudged, kSphere, true), first);
    EXPECT_EQ(cache->GetCachedWrappedMesh(&mesh, placed, SphereSizeSettings{40.0009f, 1.0f}, true), first);
    // One degree about y changes matrix elements by about sin 1 = 0.017, well beyond the
    // tolerance, so this asks for a second entry. Four requests thus leave two entries in the
    // cache.
    const engine::Matrix4x4 turned =
        engine::Matrix4x4::TRS(engine::Vector3(2, 1, 0), engine::Quaternion::Euler(0, 1, 0), engine::Vector3::one);
    EXPECT_NE(cache->GetCachedWrappedMesh(&mesh, turned, kSphere, true), first);
    EXPECT_EQ(cache->cachedWrappedMeshes.size(), 2u);

    // No frame has been stepped since the request, so a finished state shows that the bend ran
    // inside the call itself.
    ASSERT_EQ(first->state, Entry::State::HasFinishedMakingMesh) << "an instant bend runs in place";
    std::vector<engine::Vector3> bent;
    first->wrappedMesh->GetVertices(bent);
    ASSERT_EQ(bent.size(), 3u);
    // Vertex 2 is (0, 0, 2) in the source. The translation by (2, 1, 0) makes it (2, 1, 2), and
    // that point is then wrapped. Wrapping before placing would give a different position.
    ExpectNear(bent[2], Wrapped(engine::Vector3(2, 1, 2), kSphere), "placed by the matrix, then wrapped");
    std::vector<engine::Vector3> normals;
    first->wrappedMesh->GetNormals(normals);
    // The source normal is straight up and the matrix has no rotation, so the expected normal is
    // up turned by the wrap's rotation at that vertex.
    const engine::Vector3 expectedUp =
        OrientedPoint(engine::Vector3(2, 1, 2), engine::Quaternion::identity).WrappedAroundSphere(kSphere).rotation *
        engine::Vector3::up;
    ExpectNear(normals[2], expectedUp, "normals turn with the bend");
}

TEST_F(SphereWrappingTest, TheCacheIsLoadedOnlyOnceEveryBendIsWrittenBack) {
    // Has to come before the call to Instance, which creates the cache. Having no cache counts as
    // loaded, so a scene without bent meshes has nothing to wait for.
    EXPECT_TRUE(MeshWrappedAroundSphereCache::AreAllLoaded()) << "no cache";
    MeshWrappedAroundSphereCache* cache = MeshWrappedAroundSphereCache::Instance();
    EXPECT_TRUE(cache->AreAllCachedWrappedMeshesLoaded()) << "an empty cache";
    // The hook is set before the request so that this bend is the one held back.
    MeshWrappedAroundSphereCache::bend = &HeldBend;
    const auto entry = cache->GetCachedWrappedMesh(&mesh, engine::Matrix4x4::identity, kSphere, false);
    // Checked with no frame stepped in between. If the entry counted only once its worker had
    // started, there would be a gap in which the cache looked loaded.
    EXPECT_FALSE(cache->AreAllCachedWrappedMeshesLoaded()) << "from the moment the entry is made";
    Step(5);
    EXPECT_EQ(entry->state, Entry::State::HasStarted);
    EXPECT_FALSE(MeshWrappedAroundSphereCache::AreAllLoaded()) << "while the worker bends";
    // The entry gets its mesh on completion, so code that holds an entry must check for an empty
    // mesh until then.
    EXPECT_FALSE(entry->wrappedMesh);
    g_release = true;
    ASSERT_TRUE(StepUntilLoaded(*cache));
    EXPECT_TRUE(entry->wrappedMesh);
    EXPECT_FALSE(entry->bendFailed);
}

// Runs the failure down both paths, on the worker and in place. Either way the entry has to reach
// its finished state, since waiting for the cache to load would otherwise not end, and it has to
// hold a mesh that can be shown.
TEST_F(SphereWrappingTest, ABendThatThrowsStillFinishesWithTheUnbentCopy) {
    MeshWrappedAroundSphereCache* cache = MeshWrappedAroundSphereCache::Instance();
    MeshWrappedAroundSphereCache::bend = &ThrowingBend;
    engine::testing::LogCapture logs;
    for (const bool instant : {false, true}) {
        // The instant pass uses x = 5 instead of 0, so it asks for a new entry. With an equal
        // matrix it would get the failed entry of the first pass back and the in-place path would
        // not run.
        const engine::Matrix4x4 m =
            engine::Matrix4x4::TRS(engine::Vector3(instant ? 5.0f : 0.0f, 0, 0), engine::Quaternion::identity,
                                   engine::Vector3::one);
        const auto entry = cache->GetCachedWrappedMesh(&mesh, m, kSphere, instant);
        ASSERT_TRUE(StepUntilLoaded(*cache)) << "play would wait for ever; instant " << instant;
        EXPECT_EQ(entry->state, Entry::State::HasFinishedMakingMesh);
        EXPECT_TRUE(entry->bendFailed);
        ASSERT_TRUE(entry->wrappedMesh);
        std::vector<engine::Vector3> shown;
        entry->wrappedMesh->GetVertices(shown);
        // Even in the pass placed at x = 5 the vertices equal the source's, so the fallback is
        // neither bent nor moved by the matrix.
        EXPECT_EQ(shown, mesh.vertices()) << "unbent";
    }
    // One error for each failed bend, two in all. The capture is created before the loop so that
    // it sees both.
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "shown unbent"), 2);
}

// Adds a background layer for components that take their sphere from one. The base SetUp runs
// first because the layer is made as an object in its scene.
class SphereLayerTest : public SphereWrappingTest {
protected:
    void SetUp() override {
        SphereWrappingTest::SetUp();
        layer = Make("Layer")->AddComponent<BackgroundActiveLayer>();
        layer->Setup(Layers::Background(), Layers::HeightMap());
    }
    BackgroundActiveLayer* layer = nullptr;
};

// The distance along z is split off from the rest of the placement. z goes into zPos and is
// applied by turning the object, while x and y go into the matrix that the mesh is bent with, so
// copies that differ just in distance ask for the same bent mesh.
TEST_F(SphereLayerTest, ABentObjectIsShownAtItsDistanceOnceItsMeshIsReady) {
    engine::GameObject* object = Make("Arch", layer->instancesContainer());
    object->transform()->SetPosition(engine::Vector3(3, 0, 12));
    engine::MeshRenderer* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = &mesh;
    auto* bent = object->AddComponent<MeshWrappedAroundSphere>();
    // Set before activation, which reads the layer for the sphere to bend around.
    bent->instanceValues.backgroundLayer = layer;
    bent->OnActivatingBackgroundAsset();
    EXPECT_FLOAT_EQ(bent->zOffsetFromInstance, 12.0f);
    EXPECT_FLOAT_EQ(bent->zPos, 12.0f);
    EXPECT_FLOAT_EQ(bent->originalTransform[14], 0.0f) << "taken at z = 0";
    EXPECT_EQ(renderer->mesh.Get(), nullptr) << "emptied until the bend is ready";
    ASSERT_TRUE(StepUntilLoaded(*MeshWrappedAroundSphereCache::Instance()));
    // The cache being loaded doesn't mean the renderer has the mesh yet. The component picks it up
    // in a later frame, so two more are stepped.
    Step(2);
    ASSERT_NE(renderer->mesh.Get(), nullptr);
    EXPECT_NE(renderer->mesh.Get(), &mesh);
    // x = 3 is missing here on purpose: it is already in the mesh, and using it in the pose too
    // would apply it twice.
    const OrientedPoint expected = OrientedPoint(engine::Vector3(0, 0, 12), engine::Quaternion::identity)
                                       .WrappedAroundSphere(layer->sphereSizeSettings());
    ExpectNear(object->transform()->position(), expected.position, "turned about the centre to its distance");
    std::vector<engine::Vector3> shown;
    renderer->mesh->GetVertices(shown);
    // Vertex 0 is the origin, so the matrix puts it at (3, 0, 0) before the wrap. z stays 0
    // because the object's turn supplies the 12.
    ExpectNear(shown[0], Wrapped(engine::Vector3(3, 0, 0), layer->sphereSizeSettings()), "its own x is in the mesh");
}

TEST_F(SphereLayerTest, TheSlideLoopsOverItsDistance) {
    auto* bent = Make("Slider")->AddComponent<MeshWrappedAroundSphere>();
    bent->wrapAnimationDistance = 4.0f;
    bent->wrapAnimationSpeed = 1.0f;
    bent->zPos = 10.0f;
    bent->sizeSettings = kSphere;
    // Time 5 at speed 1 is a slide of 5, and 5 modulo the distance 4 leaves 1, so z is 10 + 1 =
    // 11. At time 8 the remainder is 0 and the slide is back at its start.
    ExpectNear(bent->AnimatedPose(5.0f).position, Wrapped(engine::Vector3(0, 0, 11), kSphere), "at zPos + 1");
    ExpectNear(bent->AnimatedPose(8.0f).position, Wrapped(engine::Vector3(0, 0, 10), kSphere), "looped");
    // With a first value of 0 there is no bent mesh to carry x and y, so the pose has to supply
    // them: the original (2, 1, 0) moved by the same 11 along z.
    bent->sizeSettings = SphereSizeSettings{0.0f, 1.0f};
    bent->originalPoint = OrientedPoint(engine::Vector3(2, 1, 0), engine::Quaternion::identity);
    ExpectNear(bent->AnimatedPose(5.0f).position, engine::Vector3(2, 1, 11), "a flat world slides its own pose");
}

TEST(RotateBasedOnSpherePosition, OneTurnPerDistance) {
    const struct {
        float z, perRotation, angle;
    } cases[] = {{7.0f, 0.0f, 0.0f}, {5.0f, 10.0f, 180.0f}, {10.0f, 10.0f, 360.0f}, {-2.5f, 10.0f, -90.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RotateBasedOnSpherePosition::AngleFor(c.z, c.perRotation), c.angle) << c.z;
}

TEST_F(SphereWrappingTest, TheTurnReadsTheUnwrappedDistance) {
    auto* turner = Make("Turner")->AddComponent<RotateBasedOnSpherePosition>();
    turner->distancePerRotation = 10.0f;
    // The object is put where z = 2.5 lands on the sphere, so its plain z is not what the turn
    // should use. Unwrapping gives 2.5 back, and 2.5 / 10 * 360 = 90 degrees about y turns forward
    // into right.
    turner->transform()->SetPosition(Wrapped(engine::Vector3(0, 0, 2.5f), SphereSizeSettings::Default));
    Step();
    const engine::Vector3 forward = turner->transform()->localRotation() * engine::Vector3::forward;
    ExpectNear(forward, engine::Vector3::right, "a quarter turn at 2.5 of 10");
}

// A wrapper whose sphere and background the test chooses.
class TestWrapChildren : public WrapChildrenAroundSphere {
public:
    // Can be changed while the test runs, which lets a wrapper be activated again around another
    // sphere.
    SphereSizeSettings sphere = kSphere;
    SphereSizeSettings GetSphereSizeSettings() const override { return sphere; }
};
inline const engine::RegisterType<TestWrapChildren, WrapChildrenAroundSphere> testWrapChildrenType{
    "vurn::TestWrapChildren"};

// A reference that is loaded at once: starting to load goes straight to the check, which hands out
// the target. The target has to be set before the layer uses the reference, and it stays owned by
// the test.
class ReadyBackgroundReference : public BackgroundAssetReference {
public:
    Background* target = nullptr;

protected:
    AssetLoadState StartLoading() override { return CheckIfLoaded(); }
    AssetLoadState CheckIfLoaded() override {
        m_loadedAsset = target;
        return AssetLoadState::Loaded;
    }
};

class WrapChildrenTest : public SphereLayerTest {
protected:
    void SetUp() override {
        SphereLayerTest::SetUp();
        // The target comes first because the reference reports itself loaded whether or not one is
        // set.
        reference.target = &background;
        layer->RecreateFromOverride(&reference, 0.0f);
        Step(15);
        layer->RecreateFromOverride(&reference, 0.0f);
        // The wrappers file their bakes in this background's mesh cache, so the tests depend on
        // the layer having it. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_EQ(layer->background(), &background);
    }
    // Every piece shows the same three-vertex mesh, so the vertex count of a bake is three times
    // the number of pieces in it.
    engine::GameObject* Piece(const char* name, engine::Transform* parent, engine::Vector3 at, engine::Material* m) {
        engine::GameObject* object = Make(name, parent);
        object->transform()->SetLocalPosition(at);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = &mesh;
        renderer->SetSharedMaterial(m);
        return object;
    }
    // Builds one copy of the same small scene per call, with a case for each way a child can be
    // treated: two pieces to bake, one to place, and one with its own wrapper plus a child below
    // it.
    TestWrapChildren* MakeWrapper(const std::string& id) {
        engine::GameObject* root = Make("Ruins", layer->instancesContainer());
        root->SetActive(false);  // activated once its children are there
        auto* wrapper = root->AddComponent<TestWrapChildren>();
        wrapper->instanceValues.backgroundLayer = layer;
        // Stone is the one material listed for baking, so the glass lamp falls through to being
        // placed by its transform.
        wrapper->meshesToBake.push_back({id, {engine::Handle<engine::Material>(&stone)}});
        Piece("Pillar", root->transform(), engine::Vector3(0, 0, 1), &stone);
        Piece("Far Pillar", root->transform(), engine::Vector3(0, 0, 9), &stone);
        engine::GameObject* lamp = Piece("Lamp", root->transform(), engine::Vector3(4, 0, 3), &glass);
        engine::GameObject* own = Piece("Own Arch", root->transform(), engine::Vector3(-4, 0, 3), &stone);
        // The own arch and the piece below it are stone too, so it is this component, not the
        // material, that keeps them out of the bake.
        own->AddComponent<MeshWrappedAroundSphere>();
        Piece("Under Own Arch", own->transform(), engine::Vector3(0, 1, 0), &stone);
        (void)lamp;
        // Activation sets off the wrapping, so the layer, the bake list and the children must all
        // be in place by now. The tests read the results as soon as this function returns.
        root->SetActive(true);
        return wrapper;
    }

    Background background;
    ReadyBackgroundReference reference;
    engine::Material stone{"Stone"}, glass{"Glass"};
};

TEST_F(WrapChildrenTest, ChildrenAreBakedPerMaterialOrPlacedAndOwnBentOnesLeftAlone) {
    TestWrapChildren* wrapper = MakeWrapper("ruins");
    ASSERT_EQ(wrapper->bakedMeshes.size(), 1u);
    const WrapChildrenAroundSphere::BakedMesh& baked = wrapper->bakedMeshes[0];
    ASSERT_EQ(baked.meshInstances.size(), 2u) << "the two stone pillars; nothing at or under the own arch";
    // Far Pillar at z = 9 was added after Pillar at z = 1, so this order comes from sorting by
    // distance and not from the order of the children.
    EXPECT_FLOAT_EQ(baked.meshInstances[0].assetTransform.position().z, 9.0f) << "further along first";
    engine::Transform* root = wrapper->transform();
    EXPECT_FALSE(root->Find("Pillar")->gameObject()->activeSelf()) << "baked pieces are switched off";
    ASSERT_EQ(wrapper->originalChildLocalPoints.size(), 1u) << "only the lamp is placed";
    ExpectNear(root->Find("Lamp")->position(), Wrapped(engine::Vector3(4, 0, 3), kSphere), "the lamp on the sphere");
    ExpectNear(root->Find("Own Arch")->position(), engine::Vector3(-4, 0, 3), "not placed");
    ExpectNear(root->Find("Own Arch")->Find("Under Own Arch")->localPosition(), engine::Vector3(0, 1, 0), "nor below");

    ASSERT_TRUE(baked.mesh && baked.renderer);
    EXPECT_EQ(baked.mesh->GetName(), "BackedMeshruins");
    EXPECT_EQ(baked.renderer->sharedMaterial(), &stone);
    // Two pillars of three vertices each are merged into one mesh.
    EXPECT_EQ(baked.mesh->vertexCount(), 6);
    // The bake is filed under the sphere first and the id second, which is how a later copy with
    // the same id finds it.
    EXPECT_EQ(background.GetMeshCache(kSphere).at("ruins").Get(), baked.mesh.Get());
}

TEST_F(WrapChildrenTest, AnIdSharesTheBakeAcrossCopiesUntilTheSphereChanges) {
    TestWrapChildren* first = MakeWrapper("ruins");
    TestWrapChildren* second = MakeWrapper("ruins");
    // An empty id means that a copy keeps its bake to itself, so these two must not find each
    // other's mesh.
    TestWrapChildren* ownA = MakeWrapper("");
    TestWrapChildren* ownB = MakeWrapper("");
    for (TestWrapChildren* w : {first, second, ownA, ownB}) w->OnActivatingBackgroundAsset();
    EXPECT_EQ(first->bakedMeshes[0].mesh.Get(), second->bakedMeshes[0].mesh.Get());
    EXPECT_NE(ownA->bakedMeshes[0].mesh.Get(), ownB->bakedMeshes[0].mesh.Get()) << "an empty id is not shared";
    // Kept to compare by address: a second activation around the same sphere has to reuse this
    // mesh rather than build another.
    const engine::Mesh* ownBuilt = ownA->bakedMeshes[0].mesh.Get();
    ownA->OnActivatingBackgroundAsset();
    EXPECT_EQ(ownA->bakedMeshes[0].mesh.Get(), ownBuilt) << "built once per copy";

    first->sphere = SphereSizeSettings{60.0f, 1.0f};
    first->OnActivatingBackgroundAsset();
    EXPECT_NE(first->bakedMeshes[0].mesh.Get(), nullptr);
    // The new bake is looked up under the new sphere with the same id, so bakes for the two
    // spheres are stored apart. If there were no such entry, at would throw and the test would
    // fail.
    EXPECT_EQ(background.GetMeshCache(first->sphere).at("ruins").Get(), first->bakedMeshes[0].mesh.Get())
        << "rebuilt for the new sphere";
}

} // namespace
} // namespace vurn
