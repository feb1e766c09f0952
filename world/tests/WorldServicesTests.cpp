// Tests of the world's answers to the game states: backgrounds, the camera rig's override and the bent meshes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "world/WorldServices.h"
#include "world/background/BackgroundManager.h"
#include "world/camera/MainCamera.h"
#include "world/sphere/MeshWrappedAroundSphereCache.h"

namespace vurn {
namespace {

// GoogleTest builds a new fixture for each test, so each one installs its own services object. The
// slots it goes into belong to the whole process and have to be emptied by hand.
class WorldServicesTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WorldServices::Install(services);
    }
    void TearDown() override {
        // Both slots are cleared before the scene is torn down. Left filled, they would still
        // answer with this test's services after it has ended.
        engine::ProcessInstance<IWorldServices>::Clear();
        engine::ProcessInstance<IHeightmapGround>::Clear();
        SceneTest::TearDown();
    }
    // This dereferences the slot without a check, so it may be called only between SetUp and
    // TearDown.
    IWorldServices& world() { return *engine::ProcessInstance<IWorldServices>::Get(); }

    std::shared_ptr<WorldServices> services = std::make_shared<WorldServices>();
    GlobalReferences globalReferences;
};

TEST_F(WorldServicesTest, BothSeamsAreTheWorldsAndAnEmptySceneHasNoManagerNoRigAndNoGround) {
    // These are ASSERTs because world() dereferences the installed instance, so nothing below can
    // run without it.
    ASSERT_EQ(engine::ProcessInstance<IWorldServices>::Get(), services.get());
    ASSERT_EQ(engine::ProcessInstance<IHeightmapGround>::Get(), services.get());
    EXPECT_FALSE(world().HasBackgroundManager()) << "the play root waits for the conductor's manager";
    EXPECT_FALSE(world().IsBackgroundLoaded());
    EXPECT_FALSE(world().HasMainCamera());
    EXPECT_TRUE(world().AreAllCachedWrappedMeshesLoaded()) << "no cache, nothing to wait for";
    // Nothing to act on: no crash.
    world().DestroyAllBackgroundInstances();
    world().DontKeepCameraPositionWithNextOverrideChange();
    world().SetOverrideCamera(nullptr);
    engine::Camera* camera = Make("Camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(services->GetActiveRenderCameraForCamera(*camera), nullptr) << "no faceted ground";
}

TEST_F(WorldServicesTest, TheManagerAnswersOnceTheConductorHasMadeIt) {
    BackgroundManager::CreateInstance(&globalReferences);
    ASSERT_NE(BackgroundManager::Instance(), nullptr);
    EXPECT_TRUE(world().HasBackgroundManager());
    EXPECT_FALSE(world().IsBackgroundLoaded()) << "its layers have not placed anything yet";
    // A manager that exists is not yet a loaded background. Only this update, even with null for
    // both arguments, turns the answer from false to true.
    BackgroundManager::Instance()->UpdateBackgroundChunks(nullptr, nullptr);
    EXPECT_TRUE(world().IsBackgroundLoaded()) << "layers with nothing to load, once their passes ran";
    world().DestroyAllBackgroundInstances();
    // The step gives the destruction a frame to finish before the world is asked again, and the
    // manager must then read as gone.
    engine::Destroy(BackgroundManager::Instance()->gameObject());
    Step();
    EXPECT_FALSE(world().HasBackgroundManager());
}

TEST_F(WorldServicesTest, OverridesGoToTheRigAndAComponentThatIsNoCameraGivesTheTrackCameraBack) {
    engine::GameObject* rigObject = Make("Main Camera");
    rigObject->AddComponent<engine::Camera>();
    MainCamera* rig = rigObject->AddComponent<MainCamera>();
    Step();
    ASSERT_TRUE(world().HasMainCamera());
    engine::Camera* menuCamera = Make("Menu Camera")->AddComponent<engine::Camera>();
    menuCamera->transform()->SetPosition(engine::Vector3(0, 5, 0));
    // Registering takes a component and keeps it only if it is a camera. The count therefore goes
    // to 1 here and stays at 1 when the transform is passed.
    world().RegisterSceneCamera(menuCamera);
    EXPECT_EQ(rig->registeredCameras.size(), 1u);
    world().RegisterSceneCamera(menuCamera->transform());
    EXPECT_EQ(rig->registeredCameras.size(), 1u) << "a transform is no camera";

    // This must come before the override it is meant for, since it applies to the next change
    // only. The menu camera's position of (0, 5, 0) afterwards shows that it was not moved to the
    // previous camera's place.
    world().DontKeepCameraPositionWithNextOverrideChange();
    world().SetOverrideCamera(menuCamera);
    EXPECT_EQ(rig->CurrentCamera(), menuCamera);
    EXPECT_EQ(menuCamera->transform()->position(), engine::Vector3(0, 5, 0)) << "the menu camera kept its place";
    // A component that is not a camera counts as no override at all, so the rig falls back to its
    // track camera instead of keeping the menu camera.
    world().SetOverrideCamera(menuCamera->transform());
    EXPECT_EQ(rig->CurrentCamera(), rig->trackCamera.Get());
}

TEST_F(WorldServicesTest, ThePlayWaitsWhileACachedMeshIsStillBeingBent) {
    // The cache gets the address of this local mesh, which therefore has to stay in scope until
    // the wait below is over.
    engine::Mesh mesh{"Arch"};
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 2}});
    static_cast<void>(mesh.SetTriangles({0, 2, 1}));
    MeshWrappedAroundSphereCache* cache = MeshWrappedAroundSphereCache::Instance();
    ASSERT_NE(cache, nullptr);
    // The entry comes back before its bent mesh exists. It is held across the wait, and the last
    // check reads the finished mesh through the same entry.
    const auto entry = cache->GetCachedWrappedMesh(&mesh, engine::Matrix4x4::identity, SphereSizeSettings{40.0f, 1.0f}, false);
    EXPECT_FALSE(world().AreAllCachedWrappedMeshesLoaded());
    // The wait is bounded: at most 1000 rounds of a step and a 1 ms sleep. If the mesh is never
    // finished, the loop ends after a second or more and the check below fails, so the test does
    // not hang.
    for (int i = 0; i < 1000 && !world().AreAllCachedWrappedMeshesLoaded(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(world().AreAllCachedWrappedMeshesLoaded());
    EXPECT_TRUE(entry->wrappedMesh);
}

} // namespace
} // namespace vurn
