// A writer process is killed at random moments while it rewrites the save file
// in a loop; after each kill the file must load whole, as the last or the one
// but last state the writer completed.
//
// The writer is this test binary started again with VURN_SAVE_KILL_WRITER set:
// it then loops writing before the first test and never returns. It writes at
// once, or (VURN_SAVE_KILL_BACKGROUND set) one frame at a time through the
// background writer, as the game does during play.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/scene/Engine.h"
#include "playerdata/tests/save/SaveTestSupport.h"
#include "engine/testing/Results.h"

extern char** environ;

namespace vurn::testing {
namespace {

using engine::testing::Take;

constexpr const char* WriterPathVariable = "VURN_SAVE_KILL_WRITER";
constexpr const char* WriterReportVariable = "VURN_SAVE_KILL_REPORT_FD";
constexpr const char* WriterBackgroundVariable = "VURN_SAVE_KILL_BACKGROUND";
constexpr int Blobs = 6;

// Every record of one state names the state, so a mix of two states shows.
std::string BlobText(int counter, int blob) {
    std::string text = "state " + std::to_string(counter) + " blob " + std::to_string(blob) + ":";
    const char fill = static_cast<char>('a' + (counter + blob) % 26);
    text.append(8 * 1024, fill);
    return text;
}

[[noreturn]] void RunWriter(const std::string& path, int reportFd, bool background) {
    if (background && !engine::Engine::Boot()) std::_Exit(3);
    TestSaveFile file(path);
    int counter = 0;
    if (auto stored = file.GetLargeStringOrJson("counter"); !stored->Value().empty())
        counter = std::atoi(stored->Value().c_str());
    for (;;) {
        ++counter;
        file.GetLargeStringOrJson("counter")->Value(std::to_string(counter));
        for (int blob = 0; blob < Blobs; ++blob)
            file.GetLargeStringOrJson("blob" + std::to_string(blob))->Value(BlobText(counter, blob));
        bool written = false;
        if (background) {
            engine::Engine::StepFrame(1.0 / 60.0);
            written = file.WriteToDiskInBackgroundIfDirty();
            engine::BackgroundWriter::Flush();
            written = written && file.FailedWrites() == 0;
        } else {
            written = file.WriteToDiskIfDirty(true);
        }
        if (written && ::write(reportFd, &counter, sizeof counter) != sizeof counter) std::_Exit(3);
    }
}

// The writer starts before the first test, once every static of the program
// exists (the background writer boots the engine).
class WriterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* path = std::getenv(WriterPathVariable);
        const char* report = std::getenv(WriterReportVariable);
        if (path && report) RunWriter(path, std::atoi(report), std::getenv(WriterBackgroundVariable) != nullptr);
    }
};
::testing::Environment* const writerEnvironment = ::testing::AddGlobalTestEnvironment(new WriterEnvironment);
const bool writerMode = std::getenv(WriterPathVariable) && std::getenv(WriterReportVariable);

// The counter of the state the file holds; -1 when it is not one whole state.
int LoadedState(const std::string& path, std::string& why) {
    TestSaveFile file(path);
    const std::string counterText = file.GetLargeStringOrJson("counter")->Value();
    if (counterText.empty()) {
        why = "no state";
        return -1;
    }
    const int counter = std::atoi(counterText.c_str());
    for (int blob = 0; blob < Blobs; ++blob)
        if (file.GetLargeStringOrJson("blob" + std::to_string(blob))->Value() != BlobText(counter, blob)) {
            why = "blob " + std::to_string(blob) + " is not of state " + counterText;
            return -1;
        }
    return counter;
}

bool ParsesWhole(const std::string& path) {
    auto text = engine::FileSystem::ReadAllText(path);
    engine::Json json;
    std::string error;
    return text && Take(engine::ParseJson(text.value), json, error);
}

void KillWritersRepeatedly(bool background, int kills) {
    ASSERT_FALSE(writerMode);
    TempFolder folder;
    const std::string path = folder.File("offline_save_data.sav");
    const std::string backup = folder.File("Previous Saves/offline_save_data.sav");
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int lastLoaded = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<std::string> variables{std::string(WriterPathVariable) + "=" + path,
                                           std::string(WriterReportVariable) + "=" + std::to_string(fds[1])};
        if (background) variables.push_back(std::string(WriterBackgroundVariable) + "=1");
        std::vector<char*> environment;
        for (const auto& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
        for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
        environment.push_back(nullptr);
        char program[] = "/proc/self/exe";
        char* arguments[] = {program, nullptr};

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            ::execve(program, arguments, environment.data());
            std::_Exit(127);
        }
        ::close(fds[1]);

        // Killed only once it has completed a state of its own.
        int reported = -1;
        pollfd ready{fds[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the writer never wrote";
        ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int next = 0; ::read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);) reported = next;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        if (engine::FileSystem::FileExists(backup)) {
            ASSERT_TRUE(ParsesWhole(backup));
        }
        std::string why;
        const int loaded = LoadedState(path, why);
        ASSERT_GE(loaded, 0) << why;
        // An unreadable main file would have been moved aside by the load.
        ASSERT_FALSE(engine::FileSystem::FileExists(folder.File("offline_save_data_unreadable.sav")));
        ASSERT_TRUE(loaded == reported || loaded == reported + 1)
            << "loaded state " << loaded << ", last reported " << reported;
        ASSERT_GT(loaded, lastLoaded);
        lastLoaded = loaded;
    }
}

TEST(SaveFileKill, AKilledWriterLeavesTheLastOrThePreviousWholeState) { KillWritersRepeatedly(false, 200); }

TEST(SaveFileKill, AWriterKilledWhileItsBackgroundWriterWritesLeavesAWholeState) {
    KillWritersRepeatedly(true, 100);
}

} // namespace
} // namespace vurn::testing
