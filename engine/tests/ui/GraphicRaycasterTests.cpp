// Tests of the graphic raycaster: what a screen point hits on a canvas, in what order, and its camera.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/tests/ui/EventTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::uitest {
namespace {

// Builds images on canvases, lays them out with a frame, then casts a screen point through the
// event system and compares the names that come back, topmost first. Hits does the cast and leaves
// the raw results in a member, so a test can go on to check depth, distance or sorting order of
// the same cast. Changes to layout, sibling order or canvas order are followed by a frame before
// the next cast. Switches such as the raycast target flag are expected to count at once, without
// one.
class GraphicRaycasterTest : public EventTest {
protected:
    // The names of the hit objects, topmost first.
    std::vector<std::string> Hits(Vector2 point) {
        // The vector is not cleared here, and the tests compare whole lists, so RaycastAll must
        // replace the results of the cast before.
        system->RaycastAll(point, hits);
        std::vector<std::string> names;
        // A result without an object becomes "?", which shows up as a mismatch in the compared
        // list instead of a crash.
        for (const RaycastResult& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->name() : "?");
        return names;
    }
    std::vector<RaycastResult> hits;
};

using Names = std::vector<std::string>;

TEST_F(GraphicRaycasterTest, ThePointHitsTheTopmostImageFirst) {
    Image* back = MakeImage("Back", canvas->transform(), Rect(100, 100, 200, 200));
    Image* front = MakeImage("Front", canvas->transform(), Rect(200, 200, 200, 200));
    Frame();
    // Back covers 100 to 300 on both axes and Front 200 to 400, so 250 lies in both, 150 in Back
    // alone and 50 in neither.
    EXPECT_EQ(Hits(Vector2(250, 250)), (Names{"Front", "Back"}));
    EXPECT_EQ(Hits(Vector2(150, 150)), (Names{"Back"}));
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{}));
    // Cast again, because the cast before this one left the results empty; the assertion keeps the
    // indexing below in range.
    ASSERT_EQ(Hits(Vector2(250, 250)).size(), 2u);
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[0].module->gameObject(), canvas->gameObject());
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].screenPosition, Vector2(250, 250));

    // Drawn later in the hierarchy: on top.
    back->transform()->SetAsLastSibling();
    Frame();
    EXPECT_EQ(Hits(Vector2(250, 250)), (Names{"Back", "Front"}));

    // Not a target, disabled, or turned away: not hit.
    back->SetRaycastTarget(false);
    EXPECT_EQ(Hits(Vector2(250, 250)), (Names{"Front"}));
    front->SetEnabled(false);
    Frame();
    EXPECT_EQ(Hits(Vector2(250, 250)), (Names{}));
    front->SetEnabled(true);
    // Turned about its left edge, it covers 0..200 on x, seen from behind.
    front->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    Frame();
    // Back also lies under this point but is no longer a target, so Front is the one image that
    // could answer.
    EXPECT_EQ(Hits(Vector2(150, 250)), (Names{}));
    canvas->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(Hits(Vector2(150, 250)), (Names{"Front"}));
}

TEST_F(GraphicRaycasterTest, AGroupThatDoesNotBlockRaysHidesItsChildren) {
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
    panel->SetAnchorMin(Vector2(0, 0));
    panel->SetAnchorMax(Vector2(1, 1));
    panel->SetSizeDelta(Vector2(0, 0));
    MakeImage("Child", panel, Rect(0, 0, 100, 100));
    // Made last, Beside would be drawn over the panel; as first sibling it lies beneath, which
    // gives the order expected below.
    MakeImage("Beside", canvas->transform(), Rect(0, 0, 100, 100))->transform()->SetAsFirstSibling();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Frame();
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{"Child", "Beside"}));
    // No frame follows: the cast itself has to take the group's new setting into account.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{"Beside"}));
    // A disabled raycaster finds nothing of its canvas.
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{}));
}

TEST_F(GraphicRaycasterTest, CanvasesSortByTheirOrderNotTheOrderEnabled) {
    // The higher canvas is made first, so sorting by creation or enabling would not give the order
    // expected below.
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", -5);
    MakeImage("OnHigh", high->transform(), Rect(0, 0, 100, 100));
    MakeImage("OnLow", low->transform(), Rect(0, 0, 100, 100));
    MakeImage("OnDefault", canvas->transform(), Rect(0, 0, 100, 100));
    Frame();
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{"OnHigh", "OnDefault", "OnLow"}));
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[2].sortingOrder, -5);
    // From 5 to -10 takes it below Low at -5, so the former top canvas must come last.
    high->SetSortingOrder(-10);
    Frame();
    EXPECT_EQ(Hits(Vector2(50, 50)), (Names{"OnDefault", "OnLow", "OnHigh"}));
}

TEST_F(GraphicRaycasterTest, TheEventCameraFollowsTheRenderMode) {
    auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    Camera* camera = Make("Camera")->AddComponent<Camera>();
    canvas->SetWorldCamera(camera);
    struct Case {
        RenderMode mode;
        bool withCamera;
        bool expectCamera;
    };
    // An overlay canvas reports no camera even when one is set, and a camera canvas reports none
    // until it has one.
    for (const Case& c : {Case{RenderMode::ScreenSpaceOverlay, true, false},
                          Case{RenderMode::ScreenSpaceCamera, false, false},
                          Case{RenderMode::ScreenSpaceCamera, true, true}, Case{RenderMode::WorldSpace, true, true}}) {
        canvas->SetRenderMode(c.mode);
        canvas->SetWorldCamera(c.withCamera ? camera : nullptr);
        // Read with no frame between, so the answer must follow the canvas's present mode and
        // camera.
        EXPECT_EQ(raycaster->eventCamera(), c.expectCamera ? camera : nullptr)
            << static_cast<int>(c.mode) << " " << c.withCamera;
    }
}

TEST_F(GraphicRaycasterTest, ACameraCanvasIsHitAtItsPlaneDistance) {
    Camera* camera = Make("Camera")->AddComponent<Camera>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(50.0f);
    RectTransform* full = MakeRect("Full", canvas->transform());
    full->SetAnchorMin(Vector2(0, 0));
    full->SetAnchorMax(Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    full->gameObject()->AddComponent<Image>();
    Frame();
    EXPECT_EQ(Hits(Vector2(400, 300)), (Names{"Full"}));
    // Rays leave from the near plane.
    EXPECT_NEAR(hits[0].distance, 50.0f - camera->nearClipPlane, 1e-3f);
    // The depth in the world counts from the camera, not from its near plane: with a near plane at
    // 1 the distance would be 49, yet z stays 50.
    EXPECT_NEAR(hits[0].worldPosition.z, 50.0f, 1e-3f);
    // Outside the camera's view nothing is hit.
    camera->rect = Rect(0.0f, 0.0f, 0.5f, 1.0f);
    // The camera now draws to the left half of the screen, and the point is to the right of that.
    // Full still stretches over its canvas, so it is the view that rules the hit out.
    EXPECT_EQ(Hits(Vector2(600, 300)), (Names{}));
}

} // namespace
} // namespace engine::uitest
