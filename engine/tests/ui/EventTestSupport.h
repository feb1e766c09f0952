#pragma once
// A headless screen with an event system, overlay canvases and images, and
// handler components that note the events they get, for the event tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace engine::uitest {

// Every handler appends "<object>:<event>" here, in the order sent.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Noter : public MonoBehaviour {
protected:
    void Note(const char* what) { Log().push_back(name() + ":" + what); }
};

class Clicks : public Noter, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<int> clickCounts;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& d) override {
        Note("click");
        clickCounts.push_back(d.clickCount);
    }
};

class Hover : public Noter, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

class Drags : public Noter,
              public IInitializePotentialDragHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    bool useDragThreshold = true;
    Vector2 lastDelta;
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Note("potential");
        d.useDragThreshold = useDragThreshold;
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        lastDelta = d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class Drops : public Noter, public IDropHandler {
public:
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

class Scrolls : public Noter, public IScrollHandler {
public:
    Vector2 total;
    void OnScroll(PointerEventData& d) override { total += d.scrollDelta; }
};

class Navigation : public Noter,
                   public IMoveHandler,
                   public ISubmitHandler,
                   public ICancelHandler,
                   public IUpdateSelectedHandler {
public:
    std::vector<MoveDirection> moves;
    std::vector<float> moveTimes;
    int updates = 0;
    void OnMove(AxisEventData& d) override;
    void OnSubmit(BaseEventData&) override { Note("submit"); }
    void OnCancel(BaseEventData&) override { Note("cancel"); }
    void OnUpdateSelected(BaseEventData&) override { ++updates; }
};

// An 800 x 600 headless screen, an event system with the standalone module,
// and an overlay canvas with a graphic raycaster.
class EventTest : public testing::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The input queued since the last frame arrives, then one engine frame runs.
    void Frame(double seconds = 1.0 / 60.0);
    void Key(KeyCode key, bool down);
    void Wheel(Vector2 steps);
    void Queue(const DisplayEvent& e);

    // An overlay canvas with a raycaster; sorting order as given.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An image covering the screen rectangle (pixels, origin bottom left).
    Image* MakeImage(const std::string& name, Transform* parent, Rect screenRect);

    std::unique_ptr<testing::ScriptedTouches> input;
    EventSystem* system = nullptr;
    StandaloneInputModule* module = nullptr;
    Canvas* canvas = nullptr;
    double now = 1.0;
};

} // namespace engine::uitest
