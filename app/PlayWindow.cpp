// PlayWindow: the window, the pacing of real-time frames, the silent device's clock and frame captures.
#include "app/PlayWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/display/Display.h"
#include "engine/display/SdlDisplayBackend.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Time.h"

namespace vurn {

namespace {

// Wraps each engine frame in a window between BeginFrame and EndFrame, which share m_frameStart:
// the first stamps it, the second sleeps relative to it. Between them EndFrame brings the silent
// audio device up to real time, writes a capture that is due and shows the picture. Captures stay
// off until StartPlayClock sets their zero, and m_nextCapture then walks the sorted times once.
// Byte clamps a colour channel to 0..1 and rounds it, so 0.5 is stored as 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

engine::Result<std::unique_ptr<PlayWindow>> PlayWindow::Open() {
    using R = engine::Result<std::unique_ptr<PlayWindow>>;
    // Read before anything opens, so a malformed request fails without a window flashing up. An
    // unset or empty variable leaves the list of times empty, which turns captures off.
    CaptureRequest capture;
    if (const char* text = std::getenv("VURN_CAPTURE_FRAMES"); text && *text) {
        auto parsed = ParseCaptureRequest(text);
        if (!parsed) return R::Failure(parsed.status);
        capture = std::move(parsed.value);
    }
    if (!engine::SdlDisplayBackend::DisplayAvailable())
        return R::Failure(engine::ErrorCode::Unsupported, "no display");
    auto display = std::make_unique<engine::Display>(std::make_unique<engine::SdlDisplayBackend>());
    if (engine::Status opened = display->Open(engine::WindowSettings{}); !opened)
        return R::Failure(opened.error, "no window: " + opened.message);
    // Started only once the display is open, since it draws with the window's context. On failure
    // the local display is destroyed on return and closes the window.
    auto renderer = engine::FrameRenderer::Start();
    if (!renderer) return R::Failure(renderer.status.error, "nothing can be drawn: " + renderer.status.message);
    std::unique_ptr<PlayWindow> window(new PlayWindow());
    window->m_display = std::move(display);
    window->m_renderer = std::move(renderer.value);
    window->m_capture = std::move(capture);
    window->m_frameStart = std::chrono::steady_clock::now();
    return R::Success(std::move(window));
}

PlayWindow::~PlayWindow() {
    // The renderer ends before the window's context closes.
    m_renderer.reset();
    m_display.reset();
}

engine::Result<PlayWindow::CaptureRequest> PlayWindow::ParseCaptureRequest(const std::string& text) {
    using R = engine::Result<CaptureRequest>;
    // The last '@' divides the text, so a folder may contain one itself: "a@b@2,3.5" gives the
    // folder "a@b" and the times 2 and 3.5.
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size())
        return R::Failure(engine::ErrorCode::InvalidArgument,
                          "VURN_CAPTURE_FRAMES is FOLDER@SECONDS[,SECONDS...], not \"" + text + "\"");
    CaptureRequest request;
    request.folder = text.substr(0, at);
    std::size_t from = at + 1;
    // The "<=" lets a trailing comma produce one more, empty item, which is refused: in "a@2,"
    // from reaches 4, the text's size. Without the comma, "a@2" leaves from at 4, past its size of
    // 3, and the loop ends.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        char* end = nullptr;
        const double seconds = std::strtod(item.c_str(), &end);
        // The number must fill the whole item, so "2s" is refused. Writing the range test as a
        // negation also refuses NaN, which compares false with everything.
        if (item.empty() || end != item.c_str() + item.size() || !(seconds >= 0.0) || !std::isfinite(seconds))
            return R::Failure(engine::ErrorCode::InvalidArgument,
                              "VURN_CAPTURE_FRAMES has a time that is not a number of seconds: \"" + item + "\"");
        request.seconds.push_back(seconds);
        from = comma + 1;
    }
    // CaptureIfDue only looks at the next time and never goes back, so the times must ascend
    // whatever order they were given in.
    std::sort(request.seconds.begin(), request.seconds.end());
    return R::Success(std::move(request));
}

bool PlayWindow::BeginFrame() {
    m_frameStart = std::chrono::steady_clock::now();
    m_display->Pump();
    return !m_display->closeRequested();
}

void PlayWindow::StartPlayClock() {
    // Calling this again moves the zero but does not bring back captures already passed.
    m_playStart = std::chrono::steady_clock::now();
    m_playStarted = true;
}

void PlayWindow::StepSilentDeviceByRealTime() {
    // Both statics belong to the process, not to a window: time counts from the first call,
    // whoever makes it, and that call mixes next to nothing.
    static const auto start = std::chrono::steady_clock::now();
    static std::int64_t buffersMixed = 0;
    if (engine::NullAudioBackend* silent = engine::AudioSettings::nullBackend()) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Counted from the total time rather than per call, so the fraction of a buffer cut off
        // here is made up later. At 48000 Hz with 1024-sample buffers, 1.0 s gives 46 (46.875) and
        // 1.1 s gives 51 (51.56), so the later call mixes 5.
        const auto due = static_cast<std::int64_t>(elapsed * engine::AudioSettings::outputSampleRate() /
                                                   std::max(1, silent->bufferSize()));
        if (due > buffersMixed) silent->Step(static_cast<int>(due - buffersMixed));
        // Never lowered: if a changed rate or buffer size makes due smaller, nothing is mixed
        // until due passes the old count.
        buffersMixed = std::max(buffersMixed, due);
    }
    engine::AudioSettings::Update();
}

void PlayWindow::CaptureIfDue() {
    if (!m_playStarted || m_nextCapture >= m_capture.seconds.size()) return;
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_playStart).count();
    if (since < m_capture.seconds[m_nextCapture]) return;
    // Kept before the index moves, because the file is named after the time asked for. Times that
    // passed within one frame share one picture: with 2 and 2.01 asked and a frame at 2.02, only
    // frame-2000.ppm is written. The index moves before the pixels are read, so a failed capture
    // is not tried again.
    const double asked = m_capture.seconds[m_nextCapture];
    while (m_nextCapture < m_capture.seconds.size() && m_capture.seconds[m_nextCapture] <= since) ++m_nextCapture;
    engine::RenderBackend* backend = engine::Graphics::backend();
    const int w = m_display->facts().width, h = m_display->facts().height;
    if (!backend || w <= 0 || h <= 0) return;
    auto pixels = backend->ReadPixels(nullptr, engine::RectInt(0, 0, w, h));
    if (!pixels) {
        engine::Log::Warning("Vurn: no frame captured: " + pixels.status.message);
        return;
    }
    // Binary PPM, top row first (the backbuffer's rows start at the bottom).
    const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(bytes.size() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const engine::Color& c = pixels.value[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                                  static_cast<std::size_t>(x)];
            bytes.push_back(Byte(c.r));
            bytes.push_back(Byte(c.g));
            bytes.push_back(Byte(c.b));
        }
    std::error_code ignored;
    std::filesystem::create_directories(m_capture.folder, ignored);
    const std::string path =
        (std::filesystem::path(m_capture.folder) / ("frame-" + std::to_string(std::lround(asked * 1000.0)) + ".ppm")).string();
    if (engine::Status written = engine::FileSystem::WriteAllBytes(path, bytes); !written)
        engine::Log::Warning("Vurn: the frame capture " + path + " was not written: " + written.message);
    else
        engine::Log::Info("Vurn: captured the frame at " + std::to_string(since) + " s of play in " + path);
}

void PlayWindow::EndFrame() {
    StepSilentDeviceByRealTime();
    // Must come before Present, as the backbuffer's content cannot be relied on after the swap.
    CaptureIfDue();
    m_display->Present();
    const int target = engine::Time::targetFrameRate();
    // Sleeping until a point counted from the frame's start takes the work off the wait: at 60
    // frames a second, 5 ms of work leaves about 11.7 ms. A late frame does not wait at all.
    if (!m_display->facts().vsync && target > 0)
        std::this_thread::sleep_until(m_frameStart + std::chrono::duration<double>(1.0 / target));
}

} // namespace vurn
