// Tests of the play in a window: the game command under Xvfb, its captured frames and its result.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PlayWindow.h"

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

TEST(CaptureRequestTest, ReadsAFolderAndSortedTimesAndRefusesTheRest) {
    auto read = PlayWindow::ParseCaptureRequest("/tmp/x@3,2.5");
    ASSERT_TRUE(read) << read.status.message;
    EXPECT_EQ(read.value.folder, "/tmp/x");
    EXPECT_EQ(read.value.seconds, (std::vector<double>{2.5, 3.0}));
    for (const char* bad : {"", "/tmp/x", "@2", "/tmp/x@", "/tmp/x@2,", "/tmp/x@two", "/tmp/x@-1", "/tmp/x@nan"})
        EXPECT_FALSE(PlayWindow::ParseCaptureRequest(bad)) << bad;
}

// The built-in Easy chart played by the computer player in a window under Xvfb, frames captured at 2 s and
// 3 s of play: the result is the same line as the headless play's, and the frames show the play moving.
TEST(WindowedPlayTest, UnderXvfbTheComputerPlayersPlayDrawsMovingFramesAndEndsAsHeadless) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (tools/install-packages.sh installs it)";
    const fs::path folder = fs::temp_directory_path() / ("vurn-windowed-play-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string game = VURN_APP_BINARY;
    const std::string play = " --play --computer-player --difficulty Easy 2>/dev/null";
    const auto [headless, headlessStatus] = RunCommand(game + " --headless" + play);
    ASSERT_EQ(headlessStatus, 0);
    const auto [windowed, windowedStatus] =
        RunCommand("VURN_CAPTURE_FRAMES=" + folder.string() + "@2,3 xvfb-run -a -s '-screen 0 640x360x24' env LIBGL_ALWAYS_SOFTWARE=1 " +
            game + play);
    ASSERT_EQ(windowedStatus, 0);
    EXPECT_NE(headless.find("\"result\":\"completed\""), std::string::npos) << headless;
    EXPECT_EQ(windowed, headless) << "the window's play ends as the headless one";

    const Ppm first = ReadPpm(folder / "frame-2000.ppm"), second = ReadPpm(folder / "frame-3000.ppm");
    ASSERT_GT(first.width, 0) << "no frame captured at 2 s";
    ASSERT_EQ(first.rgb.size(), static_cast<std::size_t>(first.width) * first.height * 3);
    ASSERT_EQ(second.rgb.size(), first.rgb.size());
    fs::remove_all(folder);
    bool oneColour = true;
    for (std::size_t i = 3; i < first.rgb.size() && oneColour; ++i) oneColour = first.rgb[i] == first.rgb[i % 3];
    EXPECT_FALSE(oneColour) << "the frame at 2 s is blank";
    EXPECT_NE(first.rgb, second.rgb) << "the frame one second later is the same";
}

} // namespace
} // namespace vurn
