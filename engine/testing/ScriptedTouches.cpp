// ScriptedTouches: queueing finger and mouse records and running frames with them.
#include "engine/testing/ScriptedTouches.h"

namespace engine::testing {

ScriptedTouches::ScriptedTouches(int width, int height, float dpi) {
    auto backend = std::make_unique<HeadlessDisplayBackend>();
    // The display takes ownership on the next line; this plain pointer stays for queueing and is
    // valid only while m_display holds the backend.
    m_backend = backend.get();
    m_display = std::make_unique<Display>(std::move(backend));
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    // A display that does not open leaves the object built but without a screen or a first frame;
    // IsOpen() tells the test.
    if (!m_display->Open(settings)) return;
    SetScreen(width, height, dpi);
    // Delivers the resize queued by SetScreen, so the size is in effect before the test queues its
    // first record.
    Frame();
}

ScriptedTouches::~ScriptedTouches() { m_display->Close(); }

void ScriptedTouches::SetScreen(int width, int height, float dpi) {
    // Starts from the current facts so that those not set here keep their values.
    DisplayFacts facts = m_backend->facts();
    facts.width = width;
    facts.height = height;
    facts.dpi = dpi;
    // The safe area is the whole screen, without notches or insets.
    facts.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    m_backend->SetFacts(facts);
    DisplayEvent resized;
    resized.kind = DisplayEventKind::Resized;
    resized.width = width;
    resized.height = height;
    m_backend->Queue(resized);
}

void ScriptedTouches::Queue(DisplayEventKind kind, int finger, double time, Vector2 position) {
    DisplayEvent e;
    e.kind = kind;
    e.device = finger;
    e.time = time;
    e.position = position;
    // Set on touch records too, since they share this path; the mouse calls need it to mean the
    // left button.
    e.mouseButton = 1;
    m_backend->Queue(e);
}

void ScriptedTouches::Down(int finger, double time, Vector2 position) {
    Queue(DisplayEventKind::TouchDown, finger, time, position);
}
void ScriptedTouches::Move(int finger, double time, Vector2 position) {
    Queue(DisplayEventKind::TouchMove, finger, time, position);
}
void ScriptedTouches::Up(int finger, double time, Vector2 position) {
    Queue(DisplayEventKind::TouchUp, finger, time, position);
}
void ScriptedTouches::Cancel(int finger, double time, Vector2 position) {
    Queue(DisplayEventKind::TouchCancel, finger, time, position);
}

void ScriptedTouches::Stroke(int finger, double fromTime, Vector2 from, double time, Vector2 to, int steps) {
    // Zero or a negative count becomes a single move straight to the end point.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        Move(finger, fromTime + (time - fromTime) * f, from + (to - from) * f);
    }
}

void ScriptedTouches::MouseDown(double time, Vector2 position) {
    Queue(DisplayEventKind::MouseDown, 0, time, position);
}
void ScriptedTouches::MouseMove(double time, Vector2 position) {
    Queue(DisplayEventKind::MouseMove, 0, time, position);
}
void ScriptedTouches::MouseUp(double time, Vector2 position) {
    Queue(DisplayEventKind::MouseUp, 0, time, position);
}

void ScriptedTouches::Queue(const DisplayEvent& event) { m_backend->Queue(event); }

void ScriptedTouches::Key(KeyCode key, bool down) {
    // Key records carry no time or position; those fields keep the event's defaults.
    DisplayEvent e;
    e.kind = down ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
    e.key = key;
    m_backend->Queue(e);
}

void ScriptedTouches::Frame() { m_display->Pump(); }

} // namespace engine::testing
