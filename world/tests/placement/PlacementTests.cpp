// Tests of the field of view setter, the sphere offset placement and the constant rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/SphereWrappingUtils.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "world/placement/FieldOfViewSetter.h"
#include "world/placement/PlaceOnWorldOffsetFromTransform.h"
#include "world/placement/PositionRelativeToCameraPlaneOnLine.h"
#include "world/placement/RotateObject.h"

namespace vurn {
namespace {

using PlacementTest = engine::testing::SceneTest;

// Runs the placement components and their formulas against values worked out by trigonometry. The
// scene tests make an object, set the component's fields, step the scene and read back the
// transform or camera; the others call the calculation directly. Fields are changed between steps
// on the same component, so a new value has to take effect on the next step. Positions on the
// sphere are checked with the arc formula or by unwrapping them back to flat coordinates.
TEST_F(PlacementTest, TheFieldOfViewKeepsTheHorizontalViewOnTallScreens) {
    // The cases fit 2 atan(k tan(value / 2)), where k is r times defaultFov but at least 1. For
    // 60, 2 and 0.5625, k is 1.125 and the result 66.009. So r behaves as height over width, and
    // defaultFov as a factor on it, not as an angle.
    struct Case {
        float value, defaultFov, r, expected;
    } cases[] = {
        {60.0f, 1.0f, 0.5625f, 60.0f},   // landscape
        {60.0f, 1.0f, 0.999f, 60.0f},
        {60.0f, 1.0f, 2.0f, 98.2132f},   // 2 atan(2 tan 30°)
        {60.0f, 1.0f, 1.0f, 60.0f},      // square: the formula gives the value itself
        {60.0f, 2.0f, 0.5625f, 66.0090f},
        {60.0f, 0.0f, 4.0f, 60.0f},      // no default ratio: always unchanged
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FieldOfViewSetter::GetCorrectFovForXFov(c.value, c.defaultFov, c.r), c.expected, 1e-3f)
            << c.defaultFov << " " << c.r;
}

TEST_F(PlacementTest, TheSetterWritesItsCameraOnTheHeadlessLandscapeScreen) {
    engine::GameObject* object = Make("camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* setter = object->AddComponent<FieldOfViewSetter>();
    setter->desiredXFieldOfView = 75.0f;
    Step();
    // The comparison can be exact because a landscape screen passes the value through without
    // trigonometry.
    EXPECT_EQ(camera->fieldOfView, 75.0f);
    EXPECT_EQ(setter->fieldOfViewOnStart, 75.0f);
    // The same field now drives the orthographic size instead of the angle.
    camera->orthographic = true;
    setter->desiredXFieldOfView = 4.0f;
    Step();
    EXPECT_EQ(camera->orthographicSize, 4.0f);
    setter->SetEnabled(false);
    setter->desiredXFieldOfView = 9.0f;
    Step();
    EXPECT_EQ(camera->orthographicSize, 4.0f) << "a disabled setter writes nothing";
}

TEST_F(PlacementTest, WithNothingToFollowTheObjectSitsAtTheOffsetOnTheSphere) {
    engine::GameObject* object = Make("placed");
    auto* place = object->AddComponent<PlaceOnWorldOffsetFromTransform>();
    place->offset = engine::Vector3(0, 2, 10);
    Step();
    const float angle = 10.0f / 80.0f;  // radians of arc on the default sphere
    const engine::Vector3 p = object->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    // The sphere's centre lies 80 below the origin and the offset's height of 2 adds to the
    // radius, giving 82. With an angle of 0.125 the object ends near y 1.360 and z 10.223.
    EXPECT_NEAR(p.y, 82.0f * std::cos(angle) - 80.0f, 1e-3f);
    EXPECT_NEAR(p.z, 82.0f * std::sin(angle), 1e-3f);
    EXPECT_NEAR(object->transform()->lossyScale().x, 1.0f, 1e-6f);
}

TEST_F(PlacementTest, AFollowedTransformGivesItsForwardDistanceAndScale) {
    engine::GameObject* leader = Make("leader");
    engine::Vector3 at(3, 0, 20);
    engine::Quaternion turn = engine::Quaternion::identity;
    // Wraps position and rotation in place, so the leader stands on the sphere at flat coordinates
    // (3, 0, 20).
    SphereWrappingUtils::WrapTransformAroundSphere(at, turn, SphereSizeSettings::Default);
    leader->transform()->SetPositionAndRotation(at, turn);
    leader->transform()->SetLocalScale(engine::Vector3(2, 2, 2));

    engine::GameObject* object = Make("placed");
    auto* place = object->AddComponent<PlaceOnWorldOffsetFromTransform>();
    place->followTransform = leader->transform();
    // The leader's forward distance and the offset add up to 20 + 5 = 25. The offset is not
    // multiplied by the leader's scale of 2, which would give 30.
    place->offset = engine::Vector3(1, 0, 5);
    struct Case {
        bool alignX;
        // Without alignment x is the offset alone, 1; with it the leader's 3 is added, giving 4.
        float x;
    } cases[] = {{false, 1.0f}, {true, 4.0f}};
    for (const Case& c : cases) {
        place->alignWithTransformX = c.alignX;
        Step();
        engine::Vector3 p = object->transform()->position();
        engine::Quaternion r = object->transform()->rotation();
        // Undoes the wrapping in place, so p can be compared with flat coordinates.
        SphereWrappingUtils::UnwrapTransformAroundSphere(p, r, SphereSizeSettings::Default);
        EXPECT_NEAR(p.x, c.x, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        EXPECT_NEAR(p.z, 25.0f, 1e-3f);
        EXPECT_NEAR(object->transform()->lossyScale().y, 2.0f, 1e-5f);
    }
}

TEST_F(PlacementTest, RotationTurnsByTheRateAndResetsOnEnable) {
    engine::GameObject* object = Make("spinner");
    object->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* rotate = object->AddComponent<RotateObject>();
    rotate->rotationPerSecond = 90.0f;
    rotate->rotationAxis = engine::Vector3(0, 1, 0);
    Step(1, 0.25);
    // A quarter of a second at 90 degrees per second adds 22.5 to the starting 45.
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 67.5f, 1e-3f);

    // Set only now, so the 45 degree start above was not reset. Enabling again returns the
    // rotation to identity, not to that start, and needs no step.
    rotate->resetOnEnable = true;
    rotate->SetEnabled(false);
    rotate->SetEnabled(true);
    EXPECT_NEAR(engine::Quaternion::Angle(object->transform()->localRotation(), engine::Quaternion::identity), 0.0f, 1e-3f);
}

TEST_F(PlacementTest, ALineMeetsTheSidePlaneOfASixteenByNineView) {
    engine::GameObject* cameraObject = Make("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* line = Make("line");
    line->transform()->SetPosition(engine::Vector3(0, 0, 10));
    auto* place = Make("placed")->AddComponent<PositionRelativeToCameraPlaneOnLine>();
    place->lineTransform = line->transform();
    place->fieldOfView = 60.0f;
    // Half the view height at distance 10 is 10 tan 30° = 5.774; times the aspect this is about
    // 10.264. The 60 degrees are therefore the vertical angle.
    const float edge = 10.0f * std::tan(30.0f * 0.017453292f) * 1.7777778f;  // the right edge at z 10
    // The offset is added to the distance along the line, and maxPos then caps it: 10.264 becomes
    // 5 in the third case. FLT_MAX means no cap in practice.
    struct Case {
        PositionRelativeToCameraPlaneOnLine::FrustumPlane plane;
        float offset, maxPos, x;
    } cases[] = {
        {PositionRelativeToCameraPlaneOnLine::FrustumPlane::Right, 0.0f, FLT_MAX, edge},
        {PositionRelativeToCameraPlaneOnLine::FrustumPlane::Right, 1.0f, FLT_MAX, edge + 1.0f},
        {PositionRelativeToCameraPlaneOnLine::FrustumPlane::Right, 0.0f, 5.0f, 5.0f},
        {PositionRelativeToCameraPlaneOnLine::FrustumPlane::Left, 0.0f, FLT_MAX, -edge},  // behind: a negative distance
    };
    for (const Case& c : cases) {
        place->frustumPlane = c.plane;
        place->lineOffset = c.offset;
        place->maxLinePos = c.maxPos;
        engine::Vector3 position;
        ASSERT_TRUE(place->TryGetPosition(*camera, position));
        EXPECT_NEAR(position.x, c.x, 1e-3f) << static_cast<int>(c.plane) << " " << c.offset;
        EXPECT_NEAR(position.z, 10.0f, 1e-4f);
    }
    // Without a line there is nothing to intersect, which is reported by the return value.
    place->lineTransform = nullptr;
    engine::Vector3 unused;
    EXPECT_FALSE(place->TryGetPosition(*camera, unused));
}

} // namespace
} // namespace vurn
