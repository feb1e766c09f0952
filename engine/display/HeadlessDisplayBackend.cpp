// HeadlessDisplayBackend: opening without a window and reporting the scripted events.
#include "engine/display/HeadlessDisplayBackend.h"

namespace engine {

// Imitates a window in memory: opening turns the settings into the reported facts, and queued
// events wait until the next poll, which hands them over in order and empties the queue.
Status HeadlessDisplayBackend::Open(const WindowSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0)
        return Status::Failure(ErrorCode::InvalidArgument, "a window needs a positive size");
    m_open = true;
    // The dpi and modes given earlier through SetFacts survive opening; the fields assigned here
    // are overwritten.
    m_facts.width = settings.width;
    m_facts.height = settings.height;
    m_facts.safeArea = Rect(0.0f, 0.0f, static_cast<float>(settings.width), static_cast<float>(settings.height));
    m_facts.fullscreen = settings.fullscreen;
    m_facts.vsync = settings.vsync;
    return {};
}

void HeadlessDisplayBackend::PollEvents(std::vector<DisplayEvent>& out) {
    out.insert(out.end(), m_queued.begin(), m_queued.end());
    m_queued.clear();
}

Status HeadlessDisplayBackend::SetFullscreen(bool fullscreen) {
    if (!m_open) return Status::Failure(ErrorCode::Failed, "no window is open");
    m_facts.fullscreen = fullscreen;
    return {};
}

} // namespace engine
