// Tests of the disc's views: the fade, the placement through the camera, the
// draw order, pooling by entry type, the release after 100 undrawn frames, the
// selected overlay and its notification, and the entry view's own contract.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "tour/tests/menu/disc/DiscTestSupport.h"

namespace vurn {
namespace {

// Adds a page whose geometry is simple enough to work out by hand. Tests that need other fades or
// no camera call MakeDisc themselves.
class DiscViewTest : public testing::DiscTest {
protected:
    // Wide fades, a flat list 10 units apart and a camera 20 units before the first entry.
    void Setup(int count) {
        MakeDisc(count);
        // Entries up to four positions from the front keep their full alpha, so with the small
        // counts used here fading never hides one.
        disc->minFadeRange = {-5.0f, -4.0f};
        disc->maxFadeRange = {4.0f, 5.0f};
        disc->distanceBetweenItems = 10.0f;
        InstallCamera({0.0f, 0.0f, -20.0f}, 60.0f);
        UseViews();
    }
    // The entry must have a view at this moment, since the result of ViewOf is used unchecked.
    int Sibling(int entry) const { return ViewOf(entry)->transform()->GetSiblingIndex(); }
};

TEST_F(DiscViewTest, EntriesFadeByTheirDistanceFromTheFrontAndWithThePageSlide) {
    MakeDisc(4);
    disc->minFadeRange = {-2.0f, -1.0f};
    disc->maxFadeRange = {1.0f, 2.0f};
    // With the list at 0.5 the entries lie at −0.5, 0.5, 1.5 and 2.5 from the front. Between 1 and
    // 2 the alpha falls from 1 to 0, so 1.5 gives 0.5 and 2.5 gives 0, while −0.5 is still inside
    // the full range.
    disc->state.listPosition = 0.5f;
    EXPECT_NEAR(Entry(2).renderAtAlpha(), 0.5f, 1e-5f);
    EXPECT_EQ(Entry(3).renderAtAlpha(), 0.0f);
    EXPECT_NEAR(Entry(0).renderAtAlpha(), 1.0f, 1e-5f);
    // The page's slide multiplies the fade: 0.5 × (1 − 0.5) = 0.25.
    disc->SetInAmount(0.5f);
    EXPECT_NEAR(Entry(2).renderAtAlpha(), 0.25f, 1e-5f);
    disc->SetInAmount(0.0f);

    // While another entry is selected the others dim over the range.
    disc->fadeWithinRangeIfAnySelected = {0.0f, 2.0f};
    disc->state.anySelectedAmount = 1.0f;
    // At a distance of 1.5 the range from 0 to 2 is 0.75 used up, so the entry keeps a quarter of
    // its 0.5.
    EXPECT_NEAR(Entry(2).renderAtAlpha(), 0.5f * (1.0f - 0.75f), 1e-5f);
    // An entry's own selection lifts the dimming, which brings back the plain fade of 0.5.
    Entry(2).SelectedAmount = 1.0f;
    EXPECT_NEAR(Entry(2).renderAtAlpha(), 0.5f, 1e-5f);
    // An entry without a parent page has nothing to measure against and is not drawn.
    EXPECT_EQ(testing::TestEntry().renderAtAlpha(), 0.0f);

    InstallCamera({0.0f, 0.0f, -20.0f}, 60.0f);
    UseViews();
    disc->fadeWithinRangeIfAnySelected = {};
    // Called directly instead of running a frame, which would let the list move off 0.5. Entry 2
    // has some alpha and gets a view; entry 3 has none and gets no view.
    disc->UpdateItems();
    EXPECT_NE(ViewOf(2), nullptr);
    EXPECT_EQ(ViewOf(3), nullptr);
}

TEST_F(DiscViewTest, ViewsArePlacedThroughTheCameraWithPerspectiveSizeUntilSelected) {
    Setup(2);
    // Keeps the selected amount at 0, so the scale measured below is the perspective size alone.
    Entry(0).selectable = false;
    Step();
    SelectableMenuItem* view = ViewOf(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Entry(0).SelectedAmount, 0.0f);
    // 10 ÷ (tan 30° × 20).
    EXPECT_NEAR(view->transform()->localScale().x, 0.866f, 1e-3f);
    // The anchors must coincide in one point, otherwise the parent's size would also stretch the
    // view.
    EXPECT_EQ(view->rectTransform()->anchorMin(), view->rectTransform()->anchorMax());

    // As the selection fills, the scale moves from the perspective size of 0.866 to exactly 1,
    // whatever the distance.
    Entry(0).selectable = true;
    Step(60);
    EXPECT_NEAR(Entry(0).SelectedAmount, 1.0f, 1e-4f);
    EXPECT_NEAR(view->transform()->localScale().x, 1.0f, 1e-4f);

    // With a radius the spacing is an angle in degrees. Entry 1 sits at 30° on a circle of 10, so
    // x is 10 × sin 30° = 5 and z is 10 × cos 30° ≈ 8.660.
    disc->discRadius = 10.0f;
    disc->distanceBetweenItems = 30.0f;
    const engine::Vector3 onPlane = disc->GetPositionOnPlane(Entry(1));
    EXPECT_NEAR(onPlane.x, 5.0f, 1e-4f);
    EXPECT_NEAR(onPlane.y, 0.0f, 1e-4f);
    EXPECT_NEAR(onPlane.z, 8.660f, 1e-3f);
}

TEST_F(DiscViewTest, EachEntryInViewHasItsOwnViewDrawnFromTheFurthestToTheFront) {
    Setup(3);
    Step();
    std::set<SelectableMenuItem*> views{ViewOf(0), ViewOf(1), ViewOf(2)};
    EXPECT_EQ(views.size(), 3u);
    EXPECT_EQ(views.count(nullptr), 0u);
    EXPECT_EQ(disc->state.menuItems.size(), 3u);
    // Later siblings are drawn over earlier ones, so the front entry has the highest place. The
    // places start at 1 because the backdrop holds place 0.
    EXPECT_EQ(Sibling(2), 1);
    EXPECT_EQ(Sibling(1), 2);
    EXPECT_EQ(Sibling(0), 3);
    // Later frames reuse the same views.
    Step(5);
    EXPECT_EQ(disc->state.menuItems.size(), 3u);
    EXPECT_EQ((std::set<SelectableMenuItem*>{ViewOf(0), ViewOf(1), ViewOf(2)}), views);
}

TEST_F(DiscViewTest, AViewUndrawnForMoreThanAHundredFramesIsUnboundAndLaterReused) {
    Setup(1);
    Step();
    SelectableMenuItem* view = ViewOf(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->canvasGroup->interactable());
    // Both values are set, so the entry is out at once and does not spend frames sliding away.
    Entry(0).in = false;
    Entry(0).InAmount = 0.0f;
    Step();
    // Undrawn: hidden and inert, still bound.
    EXPECT_EQ(view->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(view->canvasGroup->interactable());
    EXPECT_FALSE(view->canvasGroup->blocksRaycasts());
    // Together with the frame above this makes 100 undrawn frames, the last count at which the
    // view keeps its entry. The next frame is the 101st and unbinds it.
    Step(99);
    EXPECT_EQ(view->Item(), &Entry(0));
    EXPECT_TRUE(view->gameObject()->activeSelf());
    Step();
    EXPECT_EQ(view->Item(), nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf());

    Entry(0).in = true;
    Entry(0).InAmount = 1.0f;
    Step();
    // The same object comes back from the pool, and the count of one view shows that no second one
    // was made.
    EXPECT_EQ(ViewOf(0), view);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(disc->state.menuItems.size(), 1u);
}

TEST_F(DiscViewTest, AViewWithoutACanvasGroupIsSkippedWithOneWarning) {
    MakeDisc(2);
    disc->minFadeRange = {-5.0f, -4.0f};
    disc->maxFadeRange = {4.0f, 5.0f};
    UseViews(false);
    engine::testing::LogCapture log;
    Step(3);
    ASSERT_NE(ViewOf(0), nullptr);
    // Two views over three frames give two warnings, so the warning comes once for a view and not
    // once a frame. The views stay bound although they are skipped.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no canvas group"), 2);
}

TEST_F(DiscViewTest, TheSelectedEntryGetsAnOverlayAndOneNotificationOnTheViewThenTheOverlay) {
    Setup(3);
    Step(30);
    // The order matters: the view is told before the overlay placed inside it.
    EXPECT_EQ(testing::DiscLog(), (std::vector<std::string>{"view 0", "overlay 0"}));
    ASSERT_EQ(disc->state.activeSelectedMenuItems.size(), 1u);
    SelectableMenuItem* overlay = disc->state.activeSelectedMenuItems[0].Get();
    EXPECT_EQ(overlay->Item(), &Entry(0));
    EXPECT_EQ(overlay->transform()->parent(), ViewOf(0)->selectedTransformContainer.Get());
    EXPECT_EQ(disc->CurrentSelectableItem(), &Entry(0));

    ASSERT_TRUE(disc->SelectItem(disc->state.items[2]));
    Step(300);
    // The list passes entry 1 on its way to entry 2, and the log holds no line for it: an entry
    // that is merely passed is not notified.
    EXPECT_EQ(testing::DiscLog(), (std::vector<std::string>{"view 0", "overlay 0", "view 2", "overlay 2"}));
    EXPECT_EQ(disc->state.activeSelectedMenuItems.size(), 1u);
    // The overlay is the same object as before, now bound to the new entry and moved into that
    // entry's view.
    EXPECT_EQ(overlay->Item(), &Entry(2));
    EXPECT_EQ(overlay->transform()->parent(), ViewOf(2)->selectedTransformContainer.Get());

    // Coming back to the page repeats the notification.
    disc->gameObject()->SetActive(false);
    disc->gameObject()->SetActive(true);
    Step(2);
    // Four lines were logged before the page was switched off and on; the view and the overlay of
    // entry 2 add one more each.
    EXPECT_EQ(testing::DiscLog().size(), 6u);
}

TEST_F(DiscViewTest, BindingActivatesTheViewAndTellsItOnlyOfChanges) {
    MakeDisc(2);
    engine::GameObject* object = MakeRect("Loose View", disc->menuItemsContainer.Get())->gameObject();
    auto* view = object->AddComponent<testing::TestView>();
    view->SetItem(disc->state.items[0]);
    EXPECT_EQ(view->changes, 1);
    view->SetItem(disc->state.items[0]);
    EXPECT_EQ(view->changes, 1);
    // Unbinding counts as a change and switches the view off. A second null changes nothing and is
    // not reported.
    view->SetItem(nullptr);
    EXPECT_EQ(view->changes, 2);
    EXPECT_FALSE(object->activeSelf());
    view->SetItem(nullptr);
    EXPECT_EQ(view->changes, 2);
}

TEST_F(DiscViewTest, AClickActsOnTheBoundEntryThroughTheDiscAboveAndOtherwiseDoesNothing) {
    MakeDisc(2);
    auto make = [&](engine::Transform* parent) {
        engine::GameObject* object = MakeRect("Clickable View", parent)->gameObject();
        // The object is inactive while the component and its button are put together, so the
        // view's creation hook runs on activation and finds the button already set.
        object->SetActive(false);
        auto* view = object->AddComponent<testing::TestView>();
        view->selectButton = MakeRect("Select", object->transform())->gameObject()->AddComponent<engine::Button>();
        object->SetActive(true);
        return view;
    };
    testing::TestView* under = make(disc->menuItemsContainer.Get());
    // Placed directly on the canvas, so a search upward from this view meets no disc.
    testing::TestView* outside = make(canvas);
    // The view has a disc above it but no entry yet, so the click must not reach a handler.
    under->selectButton->onClick.Raise();
    EXPECT_TRUE(disc->actions.empty());
    under->SetItem(disc->state.items[1]);
    under->selectButton->onClick.Raise();
    EXPECT_EQ(disc->actions, std::vector<std::string>{"Select 1"});
    outside->SetItem(disc->state.items[0]);
    outside->selectButton->onClick.Raise();
    // The view outside has an entry but no disc, so its click adds nothing to the one recorded
    // action.
    EXPECT_EQ(disc->actions.size(), 1u);
}

TEST_F(DiscViewTest, TheCreationHookPadsTheFullAlphasOfTheSelectedParts) {
    engine::GameObject* object = MakeRect("View")->gameObject();
    object->SetActive(false);
    auto* view = object->AddComponent<testing::TestView>();
    for (int i = 0; i < 3; ++i)
        view->selectedItemCanvasGroups.emplace_back(
            MakeRect("Part", object->transform())->gameObject()->AddComponent<engine::CanvasGroup>());
    // One value for three parts: the hook keeps the given 0.4 and fills the missing two with 1, so
    // each part has a full alpha to fade to.
    view->selectedItemCanvasFullInAlpha = {0.4f};
    object->SetActive(true);
    EXPECT_EQ(view->selectedItemCanvasFullInAlpha, (std::vector<float>{0.4f, 1.0f, 1.0f}));
}

} // namespace
} // namespace vurn
