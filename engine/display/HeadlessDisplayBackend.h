#pragma once
// A display without a window whose events and facts tests script.
#include <vector>

#include "engine/display/DisplayBackend.h"

namespace engine {

// No window: tests script the events it reports, one Queue at a time, and set
// the facts it answers.
class HeadlessDisplayBackend final : public DisplayBackend {
public:
    Status Open(const WindowSettings& settings) override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    void PollEvents(std::vector<DisplayEvent>& out) override;
    void Present() override { ++m_presented; }
    Status SetFullscreen(bool fullscreen) override;
    DisplayFacts facts() const override { return m_facts; }

    void Queue(const DisplayEvent& event) { m_queued.push_back(event); }
    void SetFacts(const DisplayFacts& facts) { m_facts = facts; }
    int presentedFrames() const { return m_presented; }

private:
    bool m_open = false;
    int m_presented = 0;
    DisplayFacts m_facts;
    std::vector<DisplayEvent> m_queued;
};

} // namespace engine
