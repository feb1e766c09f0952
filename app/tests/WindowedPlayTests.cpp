// Tests of the play in a window: the game command under Xvfb, its captured frames and its result.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "app/PlayWindow.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VirtualPad.h"
#include "judging/WheelInputFrameState.h"
#include "playmenus/itemselect/ItemSelectMenu.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

struct Ppm {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Ppm ReadPpm(const fs::path& path) {
    Ppm image;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> image.width >> image.height >> max;
    in.get();
    if (magic != "P6" || max != 255) return {};
    image.rgb.assign(std::istreambuf_iterator<char>(in), {});
    return image;
}

// The command's standard output, and its exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// Pixels of the box (x0, y0, x1, y1) whose colours differ clearly between the two frames.
int DifferingPixels(const Ppm& a, const Ppm& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = y0; y < std::min(y1, a.height); ++y)
        for (int x = x0; x < std::min(x1, a.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k]));
            n += d > 90;
        }
    return n;
}

TEST(CaptureRequestTest, ReadsAFolderAndSortedTimesAndRefusesTheRest) {
    auto read = PlayWindow::ParseCaptureRequest("/tmp/x@3,2.5");
    ASSERT_TRUE(read) << read.status.message;
    EXPECT_EQ(read.value.folder, "/tmp/x");
    EXPECT_EQ(read.value.seconds, (std::vector<double>{2.5, 3.0}));
    for (const char* bad : {"", "/tmp/x", "@2", "/tmp/x@", "/tmp/x@2,", "/tmp/x@two", "/tmp/x@-1", "/tmp/x@nan"})
        EXPECT_FALSE(PlayWindow::ParseCaptureRequest(bad)) << bad;
}

// Starts the game ("$1") with the play arguments ("$3") in the background, its result in "$2/out.json";
// once the result line is out, the results screen shows for a few seconds before the window is closed
// (SIGTERM, which the display takes as the window's close). Prints "exit N" with the game's status.
void WriteResultsDriver(const fs::path& script) {
    std::ofstream out(script);
    out << "#!/bin/sh\n"
           "LIBGL_ALWAYS_SOFTWARE=1 \"$1\" $3 > \"$2/out.json\" 2> \"$2/err.log\" &\n"
           "pid=$!\n"
           "for i in $(seq 1 3600); do grep -q result \"$2/out.json\" 2>/dev/null && break; "
           "kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
           "sleep 15\n"
           "kill -0 $pid 2>/dev/null && echo still-on-results\n"
           "kill -TERM $pid 2>/dev/null\n"
           "for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done\n"
           "kill -0 $pid 2>/dev/null && { echo still-running; kill -9 $pid; }\n"
           "wait $pid; echo \"exit $?\"\n";
}

// The latest frame captured into the folder, by its time.
fs::path LatestFrame(const fs::path& folder) {
    fs::path latest;
    long best = -1;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame-", 0) != 0) continue;
        const long ms = std::atol(name.c_str() + 6);
        if (ms > best) best = ms, latest = entry.path();
    }
    return latest;
}

// The built-in Easy chart played by the computer player in a window under Xvfb, frames captured at 2 s and
// 3 s of play and every 5 s after: the result is the same line as the headless play's, the frames show the
// play moving, and the play ends on the results screen, which stays until the window is closed.
TEST(WindowedPlayTest, UnderXvfbTheComputerPlayersPlayEndsAsHeadlessOnTheResultsScreen) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (tools/install-packages.sh installs it)";
    const fs::path folder = fs::temp_directory_path() / ("vurn-windowed-play-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string game = VURN_APP_BINARY;
    const std::string play = " --play --computer-player --difficulty Easy";
    const auto [headless, headlessStatus] = RunCommand(game + " --headless" + play + " 2>/dev/null");
    ASSERT_EQ(headlessStatus, 0);
    std::string times = "2,3";
    for (int t = 5; t <= 300; t += 5) times += "," + std::to_string(t);
    const fs::path script = folder / "drive.sh";
    WriteResultsDriver(script);
    fs::permissions(script, fs::perms::owner_all);
    const auto [log, status] = RunCommand("VURN_CAPTURE_FRAMES=" + folder.string() + "@" + times +
                                          " xvfb-run -a -s '-screen 0 640x360x24' " + script.string() + " " + game +
                                          " " + folder.string() + " '" + play + "'");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("still-on-results"), std::string::npos) << "the window closed by itself after the play";
    EXPECT_EQ(log.find("still-running"), std::string::npos) << "closing the window did not end the run";
    EXPECT_NE(log.find("exit 0"), std::string::npos) << log;
    std::ifstream resultFile(folder / "out.json");
    const std::string windowed((std::istreambuf_iterator<char>(resultFile)), {});
    EXPECT_NE(headless.find("\"result\":\"completed\""), std::string::npos) << headless;
    // The window's play is its track's tour play: the tour's health rules apply, the notes are judged the same.
    const auto withoutHealth = [](std::string line) {
        for (const char* field : {"\"health\":", "\"maxHealth\":"}) {
            const std::size_t at = line.find(field);
            if (at != std::string::npos) line.erase(at, line.find(',', at) - at);
        }
        return line;
    };
    EXPECT_EQ(withoutHealth(windowed), withoutHealth(headless)) << "the window's play ends as the headless one";
    std::ifstream errors(folder / "err.log");
    const std::string err((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_NE(err.find("the results screen shows until Home"), std::string::npos) << err;

    const Ppm first = ReadPpm(folder / "frame-2000.ppm"), second = ReadPpm(folder / "frame-3000.ppm");
    const Ppm results = ReadPpm(LatestFrame(folder));
    ASSERT_GT(first.width, 0) << "no frame captured at 2 s";
    ASSERT_EQ(first.rgb.size(), static_cast<std::size_t>(first.width) * first.height * 3);
    ASSERT_EQ(second.rgb.size(), first.rgb.size());
    ASSERT_EQ(results.rgb.size(), first.rgb.size());
    if (const char* keep = std::getenv("VURN_KEEP_RESULTS_FRAME")) fs::copy_file(LatestFrame(folder), keep,
                                                                                 fs::copy_options::overwrite_existing);
    fs::remove_all(folder);
    bool oneColour = true;
    for (std::size_t i = 3; i < first.rgb.size() && oneColour; ++i) oneColour = first.rgb[i] == first.rgb[i % 3];
    EXPECT_FALSE(oneColour) << "the frame at 2 s is blank";
    EXPECT_NE(first.rgb, second.rgb) << "the frame one second later is the same";
    EXPECT_NE(results.rgb, first.rgb) << "the results screen looks like the play";
}

// A new player's play in a window under Xvfb: keys sent to the window (xdotool) reach the game through
// the keyboard mapping. Return starts the play from the item select menu, Right held from about 1 s to
// 4.5 s turns the drawn wheel (the frames at 1.5 s and 4 s differ around the wheel), Escape pauses, and
// Q, which acts only while paused, quits.
TEST(WindowedPlayTest, UnderXvfbKeysSentToTheWindowTurnTheWheelAndEscapePauses) {
    if (!HaveXvfb() || !HaveXdotool()) GTEST_SKIP() << "xvfb-run or xdotool is missing (tools/install-packages.sh installs them)";
    const fs::path folder = fs::temp_directory_path() / ("vurn-windowed-keys-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "drive.sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\n"
               "VURN_CAPTURE_FRAMES=\"$2@0.5,1.5,4\" LIBGL_ALWAYS_SOFTWARE=1 \"$1\" --play --difficulty Easy "
               "> \"$2/out.json\" 2> \"$2/err.log\" &\n"
               "pid=$!\n"
               // The first frame marks the opening of the play screen, on the item select menu.
               "for i in $(seq 1 1200); do [ -f \"$2/frame-500.ppm\" ] && break; sleep 0.05; done\n"
               "w=$(xdotool search --name Vurn | head -1)\n"
               "xdotool windowfocus --sync \"$w\"\n"
               "sleep 0.3; xdotool key Return; sleep 0.2; xdotool keydown Right; sleep 3.5; xdotool keyup Right\n"
               "xdotool key Escape; sleep 1; xdotool key q\n"
               // Left from the pause panel, the play shows its results until the window closes.
               "for i in $(seq 1 100); do grep -q result \"$2/out.json\" && break; sleep 0.05; done\n"
               "kill -TERM $pid 2>/dev/null\n"
               "for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done\n"
               "kill -0 $pid 2>/dev/null && { echo still-running; kill $pid; }\n"
               "wait $pid; echo \"exit $?\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const auto [log, status] = RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' " + script.string() + " " +
                                          std::string(VURN_APP_BINARY) + " " + folder.string());
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("still-running"), std::string::npos) << "closing the window did not end the run";
    EXPECT_NE(log.find("exit 0"), std::string::npos) << log;
    std::ifstream resultFile(folder / "out.json");
    const std::string result((std::istreambuf_iterator<char>(resultFile)), {});
    EXPECT_NE(result.find("\"result\":\"unfinished\""), std::string::npos) << result;

    const Ppm before = ReadPpm(folder / "frame-1500.ppm"), during = ReadPpm(folder / "frame-4000.ppm");
    ASSERT_GT(before.width, 0) << "no frame captured at 1.5 s";
    // The wheel sits at the bottom middle of the screen.
    const int x0 = before.width * 34 / 100, x1 = before.width * 66 / 100, y0 = before.height * 57 / 100,
              y1 = before.height * 78 / 100;
    EXPECT_GT(DifferingPixels(before, during, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 50)
        << "the wheel did not turn while Right was held";
    fs::remove_all(folder);
}

// A new player's play in a window under Xvfb opens on the item select menu and waits there: the frames
// at 1.5 s and 3 s show the menu, the same, and the play has not begun. A press and drag of the mouse on
// the wheel (xdotool) starts it: the menu's widgets fade away, Escape then shows the pause panel, and Q
// quits. VURN_KEEP_ITEM_SELECT_FRAMES names a folder to keep the frames in.
TEST(WindowedPlayTest, UnderXvfbThePlayWaitsOnTheItemSelectMenuUntilTheMouseDragsTheWheel) {
    if (!HaveXvfb() || !HaveXdotool()) GTEST_SKIP() << "xvfb-run or xdotool is missing (tools/install-packages.sh installs them)";
    const fs::path folder = fs::temp_directory_path() / ("vurn-windowed-item-select-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "drive.sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\n"
               "VURN_CAPTURE_FRAMES=\"$2@0.1,1.5,3,7,9\" LIBGL_ALWAYS_SOFTWARE=1 \"$1\" --play --difficulty Easy "
               "> \"$2/out.json\" 2> \"$2/err.log\" &\n"
               "pid=$!\n"
               "for i in $(seq 1 1200); do [ -f \"$2/frame-3000.ppm\" ] && break; sleep 0.05; done\n"
               "w=$(xdotool search --name Vurn | head -1)\n"
               "xdotool windowfocus --sync \"$w\"\n"
               "eval $(xdotool getwindowgeometry --shell \"$w\")\n"
               // On the wheel, at the bottom middle of the window: pressed, dragged to the right, let go.
               "xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 68 / 100)); sleep 0.2; xdotool mousedown 1\n"
               "for s in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove_relative 8 0; sleep 0.03; done; xdotool mouseup 1\n"
               "sleep 4; xdotool key Escape; sleep 2.5; xdotool key q\n"
               "for i in $(seq 1 100); do grep -q result \"$2/out.json\" && break; sleep 0.05; done\n"
               "kill -TERM $pid 2>/dev/null\n"
               "for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done\n"
               "kill -0 $pid 2>/dev/null && { echo still-running; kill $pid; }\n"
               "wait $pid; echo \"exit $?\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const auto [log, status] = RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' " + script.string() + " " +
                                          std::string(VURN_APP_BINARY) + " " + folder.string());
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("still-running"), std::string::npos) << "closing the window did not end the run";
    EXPECT_NE(log.find("exit 0"), std::string::npos) << log;
    std::ifstream errors(folder / "err.log");
    const std::string err((std::istreambuf_iterator<char>(errors)), {});
    // The play begins (its seams are listed) only after the frame at 3 s, on the menu.
    const std::size_t menu = err.find("the item select menu is open");
    const std::size_t waited = err.find("frame-3000.ppm");
    const std::size_t began = err.find("seams still empty in the play");
    ASSERT_NE(menu, std::string::npos) << err;
    ASSERT_NE(waited, std::string::npos) << err;
    ASSERT_NE(began, std::string::npos) << "the drag did not start the play";
    EXPECT_LT(menu, waited);
    EXPECT_LT(waited, began) << "the play began before the drag";
    std::ifstream resultFile(folder / "out.json");
    const std::string result((std::istreambuf_iterator<char>(resultFile)), {});
    EXPECT_NE(result.find("\"result\":\"unfinished\""), std::string::npos) << result;

    const Ppm opening = ReadPpm(folder / "frame-100.ppm"), shown = ReadPpm(folder / "frame-1500.ppm"),
              still = ReadPpm(folder / "frame-3000.ppm"), playing = ReadPpm(folder / "frame-7000.ppm"),
              paused = ReadPpm(folder / "frame-9000.ppm");
    ASSERT_GT(shown.width, 0) << "no frame captured at 1.5 s";
    for (const Ppm* frame : {&opening, &still, &playing, &paused}) ASSERT_EQ(frame->rgb.size(), shown.rgb.size());
    if (const char* keep = std::getenv("VURN_KEEP_ITEM_SELECT_FRAMES"))
        for (const char* name : {"frame-100.ppm", "frame-1500.ppm", "frame-3000.ppm", "frame-7000.ppm", "frame-9000.ppm"})
            fs::copy_file(folder / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    fs::remove_all(folder);
    // The section panel: above the track in the upper middle of the screen.
    const int x0 = shown.width * 37 / 100, x1 = shown.width * 63 / 100, y0 = shown.height * 26 / 100,
              y1 = shown.height * 38 / 100;
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(DifferingPixels(opening, shown, x0, y0, x1, y1), area / 50) << "the menu's widgets did not fade in";
    EXPECT_LT(DifferingPixels(shown, still, x0, y0, x1, y1), area / 50) << "the menu did not wait";
    EXPECT_GT(DifferingPixels(shown, playing, x0, y0, x1, y1), area / 50) << "the menu stayed in the play";
    EXPECT_GT(DifferingPixels(playing, paused, 0, 0, shown.width, shown.height), shown.width * shown.height / 20)
        << "Escape did not show the pause panel";
}

// The signed shortest turn from b to a, in degrees.
float TurnBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Run inside Xvfb by the test below: a play in a real window with a virtual pad plugged in.
TEST(WindowedPadPlayInner, AVirtualPadsStickTurnsTheWheelAndItsATaps) {
    if (!std::getenv("VURN_WINDOWED_PAD_INNER")) GTEST_SKIP() << "run by UnderXvfbAVirtualPadTurnsTheWheel";
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.windowed = true;
    options.record = true;
    // The start on the item select menu is the player's; this test is about the pad in the play.
    options.itemSelectFrame = [] {
        ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
        if (menu && menu->CanStartGame() && menu->isTrackAtRightTime) menu->StartGame();
    };
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    auto pad = engine::testing::VirtualPad::Attach();
    ASSERT_TRUE(pad) << pad.status.message;
    auto lastFrame = [&] {
        const auto frames = session.RecordedFrames();
        return frames.empty() ? WheelInputFrameState() : frames.back();
    };
    for (int i = 0; i < 30; ++i) session.StepFrame();
    // Held at full right for a while: the push is aimed at the notes, so the largest turn of a few holds.
    float turned = 0.0f;
    for (int hold = 0; hold < 6; ++hold) {
        const float before = lastFrame().cursorAngle;
        pad.value->SetAxis(engine::ControllerAxis::LeftX, 1.0f);
        for (int i = 0; i < 30; ++i) session.StepFrame();
        turned = std::max(turned, std::abs(TurnBetween(lastFrame().cursorAngle, before)));
        pad.value->SetAxis(engine::ControllerAxis::LeftX, 0.0f);
        for (int i = 0; i < 15; ++i) session.StepFrame();
    }
    EXPECT_GT(turned, 1.0f) << "the pad's stick did not turn the wheel";
    pad.value->SetButton(engine::ControllerButton::A, true);
    bool tapped = false;
    for (int i = 0; i < 5 && !tapped; ++i) {
        session.StepFrame();
        tapped = lastFrame().state.tappedWheel;
    }
    EXPECT_TRUE(tapped) << "the pad's A did not tap the wheel";
}

// A virtual game pad plugged into a play in a window under Xvfb turns the wheel with its stick and taps with A
// (the test above, run in this executable inside Xvfb).
TEST(WindowedPlayTest, UnderXvfbAVirtualPadTurnsTheWheel) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (tools/install-packages.sh installs it)";
    const fs::path folder = fs::temp_directory_path() / ("vurn-windowed-pad-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto [out, status] = RunCommand(
        "VURN_WINDOWED_PAD_INNER=1 VURN_CAPTURE_FRAMES=" + folder.string() +
        "@3 xvfb-run -a -s '-screen 0 1280x720x24' env LIBGL_ALWAYS_SOFTWARE=1 " + self +
        " --gtest_filter=WindowedPadPlayInner.* 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    EXPECT_GT(ReadPpm(folder / "frame-3000.ppm").width, 0) << "no frame captured in the pad's play";
    fs::remove_all(folder);
}

} // namespace
} // namespace vurn
