// Tests of canvases: root rectangles and scaling, canvas groups, the frame's
// rebuild order and graphic raycasts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

// Exercises canvases on small hierarchies that each test builds for itself, from the root
// rectangle and its scaling to rebuilds, raycasts, events and copies. MakeCanvas() gives the root
// and Stretch() ties a child to its parent's edges. Results that a frame produces, such as a
// scaler's factor, a mesh or the draw order, are read after Step(). Rectangles, inherited alpha,
// raycasts and event dispatch are read straight after the change, with no frame between.
class CanvasTest : public testing::SceneTest {
protected:
    Canvas* MakeCanvas(const std::string& name = "Canvas") {
        RectTransform* rt = MakeRect(name);
        return rt->gameObject()->AddComponent<Canvas>();
    }
    // With the anchors on opposite corners of the parent the offsets act as insets: the size is
    // the parent's plus offsetMax minus offsetMin. Offsets of (10, 10) and (-10, -10) in a 1080
    // wide parent give 1080 - 10 - 10 = 1060.
    static RectTransform* Stretch(RectTransform* rt, Vector2 offsetMin, Vector2 offsetMax) {
        rt->SetAnchorMin(Vector2(0, 0));
        rt->SetAnchorMax(Vector2(1, 1));
        rt->SetOffsetMin(offsetMin);
        rt->SetOffsetMax(offsetMax);
        return rt;
    }
};

TEST_F(CanvasTest, AnOverlayTakesTheScreenAndItsChildrenStretchWithIt) {
    // The scripted screen supplies the size that the overlay canvas covers, so the expected
    // numbers below all follow from 1080 x 2400.
    testing::ScriptedTouches screen(1080, 2400);
    Canvas* canvas = MakeCanvas();
    RectTransform* child = Stretch(MakeRect("Panel", canvas->transform()), Vector2(10, 10), Vector2(-10, -10));
    EXPECT_EQ(child->rect().width, 1060.0f);
    EXPECT_EQ(child->rect().height, 2380.0f);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so the insets show up as x = 10 and
    // y = 2400 - 10.
    EXPECT_NEAR(corners[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2390.0f, 1e-3f);

    // A new pivot with the position moved by the pivot's shift times the size
    // delta (the part of the size the anchors do not give) keeps the corners.
    const Vector2 size = child->rect().size();
    // This has to run before SetPivot, because the shift is measured from the old pivot. From a
    // centred pivot the shift is (-0.5, 0.5); times the size delta of (-20, -20) it moves the
    // position by (10, -10).
    child->SetAnchoredPosition(child->anchoredPosition() + (Vector2(0, 1) - child->pivot()) * child->sizeDelta());
    child->SetPivot(Vector2(0, 1));
    Vector3 after[4];
    child->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) EXPECT_LT((after[i] - corners[i]).magnitude(), 1e-3f) << i;
    EXPECT_EQ(child->rect().size(), size);

    // A scale factor shrinks the canvas's own units, not the screen it covers.
    canvas->SetScaleFactor(2.0f);
    // 1080 screen pixels at 2 pixels per unit leave 540 units. The world corners below still reach
    // 1080, since the canvas's scale makes up the difference.
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().width, 540.0f);
    canvas->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-3f);
}

TEST_F(CanvasTest, TheScalerBlendsWidthAndHeightInLogSpace) {
    // No canvas or game object is needed here: ScaleFactorFor works from the scaler's settings and
    // the size passed in.
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1080, 1920);
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // The screen is the reference turned on its side, so the two ratios are reciprocal: w is about
    // 1.778 and h is 0.5625. Blending in log space at 0.5 therefore gives exactly 1, where a plain
    // average would give about 1.17. At 0.25 the result is w to the power 0.5, about 1.333.
    const float w = 1920.0f / 1080.0f, h = 1080.0f / 1920.0f;
    // Expand takes the smaller ratio, so the canvas never has fewer units than the reference on
    // either axis: 1920 / 0.5625 is about 3413 wide and 1080 / 0.5625 is 1920 high. Shrink takes
    // the larger ratio and so never exceeds the reference. The match value in those two rows has
    // no effect on the expected factor.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(w * h)},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.25f, std::pow(w, 0.75f) * std::pow(h, 0.25f)},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, w},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, h},
        {CanvasScaler::ScreenMatchMode::Expand, 0.5f, h},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.5f, w},
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(Vector2(1920, 1080)), c.expected, 1e-5f) << c.match;
    }
    // In this mode the fixed factor comes back as it is; the reference resolution set earlier no
    // longer plays a part.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_EQ(scaler.ScaleFactorFor(Vector2(1920, 1080)), 1.5f);
}

TEST_F(CanvasTest, TheScalerSetsItsCanvasEachFrame) {
    testing::ScriptedTouches screen(1920, 1080);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Both axes give the same ratio, 1920 / 960 = 1080 / 540 = 2, so the expected factor holds
    // whatever the match setting is.
    scaler->referenceResolution = Vector2(960, 540);
    // The scaler writes its factor to the canvas during the frame, so the canvas is read only
    // after this.
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->rect().width, 960.0f);
}

TEST_F(CanvasTest, GroupAlphasMultiplyDownToTheRenderer) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->transform());
    RectTransform* inner = MakeRect("Inner", outer);
    RectTransform* leaf = MakeRect("Leaf", inner);
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    CanvasGroup* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    auto* renderer = leaf->gameObject()->AddComponent<CanvasRenderer>();
    EXPECT_FLOAT_EQ(renderer->GetInheritedAlpha(), 0.25f);
    // Ignoring the parents cuts the chain at the inner group: the outer 0.5 no longer multiplies
    // in, and the leaf gets 0.5 instead of 0.25.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(renderer->GetInheritedAlpha(), 0.5f);
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(renderer->GetInheritedAlpha(), 0.5f);
}

// Counts its rebuilds and remembers the order they ran in.
class CountingElement : public ICanvasElement {
public:
    CountingElement(std::string name, Transform* t, std::vector<std::string>& log) : m_name(std::move(name)), m_t(t), m_log(log) {}
    // The two phases logged are enough to show order and count; any other phase passed in leaves
    // no entry.
    void Rebuild(CanvasUpdate update) override {
        if (update == CanvasUpdate::Layout) m_log.push_back(m_name + ":layout");
        if (update == CanvasUpdate::PreRender) m_log.push_back(m_name + ":graphic");
    }
    Transform* transform() const override { return m_t; }
    // The elements are locals of the test and outlive the frames that use them, so they can always
    // report themselves alive.
    bool IsDestroyed() const override { return false; }

private:
    std::string m_name;
    Transform* m_t;
    // Shared by reference between elements, so that one list shows their relative order. The
    // vector must outlive them.
    std::vector<std::string>& m_log;
};

TEST_F(CanvasTest, RebuildsRunOncePerFrameLayoutFirstParentsFirst) {
    MakeCanvas();
    RectTransform* parent = MakeRect("Parent");
    RectTransform* child = MakeRect("Child", parent);
    std::vector<std::string> log;
    // The registry is handed pointers to these locals, so nothing may stay queued when the test
    // ends. Step() drains the queues and the last case unregisters.
    CountingElement childElement("child", child, log), parentElement("parent", parent, log);
    for (int i = 0; i < 3; ++i) {
        // Only the first registration returns true; the repeats find the element already queued.
        // The child is also queued for layout ahead of its parent, so the parent coming first in
        // the log is the registry's ordering and not the order of the calls.
        EXPECT_EQ(CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(&childElement), i == 0);
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&childElement);
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&parentElement);
    }
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:layout", "child:layout", "child:graphic"}));
    // Cleared so that the next frame would show any element still left in a queue after its
    // rebuild.
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&childElement);
    // Unregistering before the frame withdraws the pending rebuild, which is what an element must
    // do before it goes away.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(&childElement);
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(CanvasTest, AGraphicRebuildsItsMeshOnceWhenDirtiedOften) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Graphic", canvas->transform());
    rt->SetSizeDelta(Vector2(40, 20));
    auto* graphic = rt->gameObject()->AddComponent<Graphic>();
    // The mesh is built in the frame's rebuild, so the renderer has vertices only after this.
    Step();
    CanvasRenderer* renderer = graphic->canvasRenderer();
    ASSERT_EQ(renderer->vertices().size(), 4u);
    // The quad lies around a centred pivot, so its top right vertex is half the size: 40 x 20
    // gives (20, 10).
    EXPECT_EQ(renderer->vertices()[2].position, Vector3(20, 10, 0));
    EXPECT_EQ(graphic->depth(), 0);
    // The version stands in for a rebuild count: if it is the same after a frame, the renderer was
    // given no new mesh.
    const std::uint64_t version = renderer->version();
    Step();
    EXPECT_EQ(renderer->version(), version);  // nothing changed, nothing rebuilt

    graphic->SetColor(Color::red);
    rt->SetSizeDelta(Vector2(60, 20));
    graphic->SetColor(Color::green);
    // Three changes leave one queued rebuild. The count has to be read before Step(), which
    // empties the queue. The single rebuild uses the latest state: 60 / 2 = 30 for the corner, and
    // green rather than red.
    EXPECT_EQ(CanvasUpdateRegistry::pendingGraphicCount(), 1);
    Step();
    EXPECT_EQ(renderer->vertices()[2].position, Vector3(30, 10, 0));
    EXPECT_EQ(renderer->vertices()[0].color, Color32(0, 255, 0, 255));
}

TEST_F(CanvasTest, TheDrawOrderForgetsRenderersThatWentAway) {
    Canvas* canvas = MakeCanvas();
    auto* first = MakeRect("First", canvas->transform())->gameObject()->AddComponent<Graphic>();
    // A renderer with no graphic beside it still takes its place in the draw order, after its
    // earlier sibling.
    auto* lone = MakeRect("Lone", canvas->transform())->gameObject()->AddComponent<CanvasRenderer>();
    Step();
    ASSERT_EQ(canvas->renderersInOrder().size(), 2u);
    EXPECT_EQ(canvas->renderersInOrder()[1], lone);
    // Only the component is destroyed and its object stays, whereas the second case destroys the
    // whole object. The order holds plain pointers, so an entry left behind in either case would
    // dangle.
    Destroy(lone);
    Step();
    EXPECT_EQ(canvas->renderersInOrder(), (std::vector<CanvasRenderer*>{first->canvasRenderer()}));
    Destroy(first->gameObject());
    Step();
    EXPECT_TRUE(canvas->renderersInOrder().empty());
}

TEST_F(CanvasTest, GraphicRaycastsHonourGroupsThatDoNotBlock) {
    testing::ScriptedTouches screen(200, 200);
    Canvas* canvas = MakeCanvas();
    RectTransform* group = MakeRect("Group", canvas->transform());
    RectTransform* rt = MakeRect("Graphic", group);
    rt->SetSizeDelta(Vector2(50, 50));
    auto* graphic = rt->gameObject()->AddComponent<Graphic>();
    // The canvas's centre is the screen's centre, (100, 100).
    EXPECT_TRUE(graphic->Raycast(Vector2(110, 90), nullptr));
    // The 50 x 50 graphic spans 75 to 125 on both axes, so x = 110 hits and x = 130 misses.
    EXPECT_FALSE(graphic->Raycast(Vector2(130, 90), nullptr));
    // Negative padding grows the target. Ten more pixels on the left and right move the right edge
    // from 125 to 135, which takes in x = 130.
    graphic->raycastPadding = Vector4(-10, 0, -10, 0);
    EXPECT_TRUE(graphic->Raycast(Vector2(130, 90), nullptr));
    group->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // This point hit before the group was added, so the miss comes from the group on the parent
    // and not from the geometry.
    EXPECT_FALSE(graphic->Raycast(Vector2(110, 90), nullptr));
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas).size(), 1u);
    graphic->SetEnabled(false);
    EXPECT_TRUE(GraphicRegistry::GetGraphicsForCanvas(canvas).empty());
}

// Records the events it handles.
class Recorder : public MonoBehaviour, public ISelectHandler, public IDeselectHandler, public ICancelHandler {
public:
    std::vector<std::string> seen;
    void OnSelect(BaseEventData&) override { seen.push_back("select"); }
    void OnDeselect(BaseEventData&) override { seen.push_back("deselect"); }
    void OnCancel(BaseEventData& data) override {
        seen.push_back("cancel");
        // Marks the event as used, which lets the test see that the handler got the very data
        // object it sent.
        data.Use();
    }
};

TEST_F(CanvasTest, EventsReachTheirHandlersAndTheNearestAncestor) {
    EventSystem* system = Make("EventSystem")->AddComponent<EventSystem>();
    GameObject* panel = Make("Panel");
    GameObject* item = Make("Item", panel->transform());
    Recorder* panelRecorder = panel->AddComponent<Recorder>();
    Recorder* itemRecorder = item->AddComponent<Recorder>();

    system->SetSelectedGameObject(item);
    // Moving the selection tells the old object before the test reads its log, so the item has
    // seen one select and one deselect.
    system->SetSelectedGameObject(panel);
    EXPECT_EQ(itemRecorder->seen, (std::vector<std::string>{"select", "deselect"}));
    EXPECT_EQ(system->currentSelectedGameObject(), panel);

    GameObject* leaf = Make("Leaf", item->transform());
    BaseEventData data(system);
    // The leaf has no handler, so the search climbs and returns the object that handled the event.
    // It stops at the item: the panel above has a handler too but gets no cancel.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<ICancelHandler>(leaf, data, ExecuteEvents::cancelHandler), item);
    EXPECT_TRUE(data.used());
    // A disabled component does not count as a handler, so the next search passes the item and
    // ends at the panel.
    itemRecorder->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<ICancelHandler>(leaf), panel);
    // Unlike ExecuteHierarchy, Execute tries just the object it is given, so the leaf fails even
    // though an ancestor could handle the event.
    EXPECT_FALSE(ExecuteEvents::Execute<ICancelHandler>(leaf, data, ExecuteEvents::cancelHandler));
    // GetEventHandler only looks a handler up and runs nothing, so the panel's last entry is still
    // its selection.
    EXPECT_EQ(panelRecorder->seen.back(), "select");
}

TEST_F(CanvasTest, CopiesOfInterfaceObjectsKeepTheirSettings) {
    Canvas* canvas = MakeCanvas();
    canvas->SetSortingOrder(7);
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(12.0f);
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = MakeRect("Image", panel)->gameObject()->AddComponent<Image>();
    image->SetColor(Color::red);
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    auto* text = MakeRect("Label", panel)->gameObject()->AddComponent<Text>();
    text->SetText("Play");
    text->SetFontSize(30);

    // Instantiating the root copies the tree below it. The lookups that follow start from the
    // copy, so they read the copied components and not the originals.
    GameObject* copy = Instantiate(canvas->gameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Canvas>()->sortingOrder(), 7);
    Transform* copiedPanel = copy->transform()->Find("Panel");
    ASSERT_NE(copiedPanel, nullptr);
    ASSERT_NE(copiedPanel->GetComponent<VerticalLayoutGroup>(), nullptr);
    EXPECT_EQ(copiedPanel->GetComponent<VerticalLayoutGroup>()->spacing(), 12.0f);
    ASSERT_NE(copiedPanel->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(copiedPanel->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    auto* copiedImage = copiedPanel->Find("Image")->GetComponent<Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_EQ(copiedImage->color(), Color::red);
    EXPECT_EQ(copiedImage->type(), Image::Type::Filled);
    EXPECT_EQ(copiedImage->fillAmount(), 0.25f);
    auto* copiedText = copiedPanel->Find("Label")->GetComponent<Text>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->text(), "Play");
    EXPECT_EQ(copiedText->fontSize(), 30);
}

} // namespace
} // namespace engine
