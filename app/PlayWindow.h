#pragma once
// A play's window: the display with its OpenGL frame renderer, frames paced to
// the target rate on the real clock, the silent audio device stepped by the
// real time that passed (the sound card mixes on its own thread), and frames
// captured from the backbuffer when VURN_CAPTURE_FRAMES asks:
// "FOLDER@SECONDS,SECONDS,..." writes frame-<ms>.ppm there at the first frame
// at or after each time since the play screen opened (on the item select menu).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Status.h"

namespace engine {
class Display;
class FrameRenderer;
} // namespace engine

namespace vurn {

class PlayWindow {
public:
    // The window and its renderer; the reason when there is no display or no window opens.
    static engine::Result<std::unique_ptr<PlayWindow>> Open();
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // The window's events become this frame's input; false once the window is asked to close.
    bool BeginFrame();
    // After the engine's frame: the audio clock, a capture that is due, the frame shown, then the wait to the next.
    void EndFrame();
    // Captures count from here (the play screen opened).
    void StartPlayClock();

    // The silent device mixed by the real time since the last call; the sound card needs nothing.
    static void StepSilentDeviceByRealTime();

    struct CaptureRequest {
        std::string folder;
        std::vector<double> seconds;
    };
    // Reads "FOLDER@2,3.5"; the reason when the text does not read.
    static engine::Result<CaptureRequest> ParseCaptureRequest(const std::string& text);

private:
    PlayWindow() = default;
    void CaptureIfDue();

    std::unique_ptr<engine::Display> m_display;
    std::unique_ptr<engine::FrameRenderer> m_renderer;
    std::chrono::steady_clock::time_point m_frameStart;
    std::chrono::steady_clock::time_point m_playStart;
    bool m_playStarted = false;
    CaptureRequest m_capture;
    std::size_t m_nextCapture = 0;
};

} // namespace vurn
