// Display: opening the window, pumping its events into input and presenting frames.
#include "engine/display/Display.h"

#include "engine/ProcessInstance.h"
#include "engine/application/Screen.h"

namespace engine {

// Runs one window through its backend and publishes it as the process's current display while it
// is open. Pump, called before a frame, collects the backend's events, picks out quit and resize,
// then feeds the input state; Present follows the drawing. Screen facts are copied from the
// backend on opening, on a resize and after a full-screen change.
Display::Display(std::unique_ptr<DisplayBackend> backend) : m_backend(std::move(backend)) {}

Display::~Display() { Close(); }

Display* Display::Current() { return ProcessInstance<Display>::Get(); }

Status Display::Open(const WindowSettings& settings) {
    if (!m_backend) return Status::Failure(ErrorCode::InvalidArgument, "a display needs a backend");
    if (m_backend->IsOpen()) return Status::Failure(ErrorCode::AlreadyExists, "the window is already open");
    if (Display* other = Current(); other && other != this)
        return Status::Failure(ErrorCode::AlreadyExists, "another window is open");
    // Nothing here changes until the backend has opened, so a failed attempt leaves the input,
    // facts and current display as they were.
    if (Status s = m_backend->Open(settings); !s) return s;
    m_closeRequested = false;
    m_input.Clear();
    RefreshFacts();
    ProcessInstance<Display>::InstallSelf(this);
    return {};
}

void Display::Close() {
    if (m_backend && m_backend->IsOpen()) m_backend->Close();
    m_input.Clear();
    // Destroying a display that was never opened must not clear the resolutions of the one that
    // is.
    if (Current() == this) {
        ProcessInstance<Display>::Remove(this);
        Screen::SetResolutions({});
    }
}

bool Display::IsOpen() const { return m_backend && m_backend->IsOpen(); }

void Display::RefreshFacts() {
    m_facts = m_backend->facts();
    Screen::SetResolutions(m_facts.modes);
}

void Display::Pump() {
    m_events.clear();
    if (IsOpen()) m_backend->PollEvents(m_events);
    bool resized = false;
    for (const DisplayEvent& e : m_events) {
        if (e.kind == DisplayEventKind::QuitRequested) m_closeRequested = true;
        if (e.kind == DisplayEventKind::Resized) resized = true;
    }
    // Several resizes in one batch need a single refresh, done before the input state sees the
    // events.
    if (resized) RefreshFacts();
    // Runs without a window too, with an empty list.
    m_input.BeginFrame(m_events);
}

void Display::Present() {
    if (IsOpen()) m_backend->Present();
}

Status Display::SetFullscreen(bool fullscreen) {
    if (!IsOpen()) return Status::Failure(ErrorCode::Failed, "no window is open");
    if (Status s = m_backend->SetFullscreen(fullscreen); !s) return s;
    RefreshFacts();
    return {};
}

} // namespace engine
