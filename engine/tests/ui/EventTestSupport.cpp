// The event tests' screen, canvases, images and handlers.
#include "engine/tests/ui/EventTestSupport.h"

#include "engine/scene/Time.h"

namespace engine::uitest {

// Runs the event tests' headless screen and turns their scripted input into engine frames. Key()
// and Wheel() build display events and hand them to Queue(); they wait there until Frame()
// delivers them and steps the engine. The move handler stores direction and time together, so both
// lists share an index.
void Navigation::OnMove(AxisEventData& d) {
    Note("move");
    moves.push_back(d.moveDir);
    moveTimes.push_back(Time::unscaledTime());
}

void EventTest::SetUp() {
    SceneTest::SetUp();
    // The log is one static list shared by all tests, so it is emptied on both sides of each.
    Log().clear();
    input = std::make_unique<testing::ScriptedTouches>(800, 600);
    GameObject* events = Make("EventSystem");
    system = events->AddComponent<EventSystem>();
    module = events->AddComponent<StandaloneInputModule>();
    canvas = MakeCanvas("Canvas");
    // The module takes over in the first frame; the canvases lay out and order their graphics.
    Frame();
}

void EventTest::TearDown() {
    // The scene goes first, while the screen still exists; the log is cleared last to drop
    // anything noted on the way.
    SceneTest::TearDown();
    input.reset();
    Log().clear();
}

void EventTest::Frame(double seconds) {
    // Input must arrive before the step, or the engine would see it a frame late.
    input->Frame();
    Step(1, seconds);
    now += seconds;
}

void EventTest::Queue(const DisplayEvent& e) {
    // The cast is unchecked and relies on the scripted screen running on the headless backend.
    static_cast<HeadlessDisplayBackend&>(input->display().backend()).Queue(e);
}

void EventTest::Key(KeyCode key, bool down) {
    DisplayEvent e;
    e.kind = down ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
    e.key = key;
    Queue(e);
}

void EventTest::Wheel(Vector2 steps) {
    DisplayEvent e;
    e.kind = DisplayEventKind::MouseWheel;
    e.scroll = steps;
    Queue(e);
}

Canvas* EventTest::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = MakeRect(name)->gameObject();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return c;
}

Image* EventTest::MakeImage(const std::string& name, Transform* parent, Rect screenRect) {
    RectTransform* rect = MakeRect(name, parent);
    // Anchored at the canvas's bottom left, which an overlay puts at the screen's.
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.0f, 0.0f));
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(Vector2(screenRect.width, screenRect.height));
    rect->SetAnchoredPosition(Vector2(screenRect.x, screenRect.y));
    return rect->gameObject()->AddComponent<Image>();
}

} // namespace engine::uitest
