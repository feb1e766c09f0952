// Tests of the file system, worker threads and the platform helpers.
#include "engine/bundles/CurlLibrary.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/Stopwatch.h"
#include "engine/platform/Thread.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using engine::ErrorCode;
using engine::FileSystem;

// Runs the platform helpers against the real system: files in a temporary folder, a worker thread,
// a timer, the process arguments and libraries loaded at run time. File and library calls hand
// failures back as a status with a message, so the tests compare values and catch no exceptions.
// The fixture gives each test a fresh folder named after the process and the test, and Path places
// a bare name inside it. The worker is given no handle to wait on, so its test polls the log
// instead.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vurn_fs_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken-off run with the same process id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    fs::path folder;
};

TEST_F(FileSystemTest, RoundTripsAndReportsFailuresAsValues) {
    // The two escaped bytes are one accented letter in UTF-8; they must come back unchanged, with
    // no conversion on the way.
    ASSERT_TRUE(FileSystem::WriteAllText(Path("a.txt"), "h\xc3\xa9llo"));
    auto text = FileSystem::ReadAllText(Path("a.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text.value, "h\xc3\xa9llo");

    // A zero byte would cut the data short if it were handled as a C string, and 255 is the
    // largest byte value.
    const std::vector<std::uint8_t> bytes{0, 1, 255};
    ASSERT_TRUE(FileSystem::WriteAllBytes(Path("b.bin"), bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(Path("b.bin")).value, bytes);

    auto missing = FileSystem::ReadAllText(Path("none.txt"));
    EXPECT_EQ(missing.status.error, ErrorCode::NotFound);
    EXPECT_FALSE(missing.status.message.empty());
    EXPECT_EQ(FileSystem::ReadAllText(folder.string()).status.error, ErrorCode::IsADirectory);
    // Writing does not create missing parent folders.
    EXPECT_EQ(FileSystem::WriteAllText(Path("no/such/folder.txt"), "x").error, ErrorCode::NotFound);
    EXPECT_EQ(FileSystem::ReadAllText("").status.error, ErrorCode::InvalidArgument);
    // Deleting a file that is not there counts as success, so callers need not check for it first.
    EXPECT_TRUE(FileSystem::Delete(Path("none.txt")));
}

TEST_F(FileSystemTest, ReplaceAtomicallyKeepsABackupAndLeavesNoTemporary) {
    ASSERT_TRUE(FileSystem::WriteAllText(Path("save.json"), "old"));
    ASSERT_TRUE(FileSystem::ReplaceAtomically(Path("save.json"), "new", Path("save.bak")));
    EXPECT_EQ(FileSystem::ReadAllText(Path("save.json")).value, "new");
    EXPECT_EQ(FileSystem::ReadAllText(Path("save.bak")).value, "old");
    // The new text goes through a file named after the target with .tmp added, which must be gone
    // once the replacement is done.
    EXPECT_FALSE(FileSystem::FileExists(Path("save.json.tmp")));

    // The first write has nothing to back up.
    ASSERT_TRUE(FileSystem::ReplaceAtomically(Path("fresh.json"), "1", Path("fresh.bak")));
    EXPECT_FALSE(FileSystem::FileExists(Path("fresh.bak")));

    // A failed write leaves the old file as it was.
    EXPECT_FALSE(FileSystem::ReplaceAtomically(Path("gone/save.json"), "x"));
}

TEST_F(FileSystemTest, AFailedBackupIsReportedButDoesNotStopTheWrite) {
    ASSERT_TRUE(FileSystem::WriteAllText(Path("save.json"), "old"));
    // A plain file takes the name of the backup's parent folder, so nothing can be created below
    // it and the backup must fail.
    ASSERT_TRUE(FileSystem::WriteAllText(Path("blocker"), "a file where the backup folder should be"));
    FileSystem::ReplaceNotes notes;
    // The result speaks for the write alone; what went wrong beside it is told only through the
    // notes.
    ASSERT_TRUE(FileSystem::ReplaceAtomically(Path("save.json"), "new", Path("blocker/save.bak"), &notes));
    EXPECT_FALSE(notes.backup);
    EXPECT_TRUE(notes.folderFlush);
    EXPECT_EQ(FileSystem::ReadAllText(Path("save.json")).value, "new");
}

TEST_F(FileSystemTest, MoveEnumerateAndWriteTime) {
    ASSERT_TRUE(FileSystem::WriteAllText(Path("one.qvbn"), "1"));
    ASSERT_TRUE(FileSystem::WriteAllText(Path("two.qvbn"), "2"));
    ASSERT_TRUE(FileSystem::WriteAllText(Path("three.txt"), "3"));
    ASSERT_TRUE(FileSystem::CreateDirectory(Path("sub/deeper")));
    ASSERT_TRUE(FileSystem::WriteAllText(Path("sub/deeper/four.qvbn"), "4"));

    auto flat = FileSystem::EnumerateFiles(folder.string(), "*.qvbn");
    ASSERT_TRUE(flat);
    // Comparing vectors also fixes the order, here by name. The search stays in the top folder
    // unless the third argument is true, so four.qvbn is missing here and makes the count 3 in the
    // next check.
    EXPECT_EQ(flat.value, (std::vector<std::string>{Path("one.qvbn"), Path("two.qvbn")}));
    EXPECT_EQ(FileSystem::EnumerateFiles(folder.string(), "*.qvbn", true).value.size(), 3u);
    EXPECT_EQ(FileSystem::EnumerateFiles(Path("none")).status.error, ErrorCode::NotFound);

    // The refused move must leave its source in place, since the next line moves the same file
    // again with overwriting allowed.
    EXPECT_EQ(FileSystem::Move(Path("one.qvbn"), Path("two.qvbn")).error, ErrorCode::AlreadyExists);
    ASSERT_TRUE(FileSystem::Move(Path("one.qvbn"), Path("two.qvbn"), true));
    EXPECT_EQ(FileSystem::ReadAllText(Path("two.qvbn")).value, "1");
    // The successful move took one.qvbn away, so the same source is now missing.
    EXPECT_EQ(FileSystem::Move(Path("one.qvbn"), Path("x")).error, ErrorCode::NotFound);

    auto written = FileSystem::GetLastWriteTimeUtc(Path("two.qvbn"));
    ASSERT_TRUE(written);
    // Five minutes forgive coarse file times and clock differences, while a time counted from a
    // wrong epoch would be off by far more.
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - written.value), std::chrono::minutes(5));
    EXPECT_EQ(FileSystem::GetLastWriteTimeUtc(Path("none")).status.error, ErrorCode::NotFound);
}

TEST(Thread, AThrowingBodyIsLoggedAndTheProcessCarriesOn) {
    engine::testing::LogCapture log;
    std::atomic<int> stage{0};
    ASSERT_TRUE(engine::Thread::Start([&] {
        // Set before the throw, so a value of 1 shows that the body really ran. The log line
        // follows it, so the value is in place once the message is found.
        stage = 1;
        throw std::runtime_error("boom");
    }, "test worker"));
    // Gives up after five seconds, so a missing message fails the checks below and does not hang
    // the run.
    engine::Stopwatch watch = engine::Stopwatch::StartNew();
    while (log.CountContaining(engine::LogLevel::Error, "test worker failed: boom") == 0 &&
           watch.ElapsedMilliseconds() < 5000)
        engine::Thread::Sleep(1);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "test worker failed: boom"), 1);
}

TEST(Stopwatch, CountsOnlyWhileRunning) {
    engine::Stopwatch watch = engine::Stopwatch::StartNew();
    engine::Thread::Sleep(20);
    watch.Stop();
    const auto stopped = watch.ElapsedMilliseconds();
    // Only a lower bound is checked, because a sleep may last longer than asked on a busy machine.
    EXPECT_GE(stopped, 20);
    engine::Thread::Sleep(10);
    EXPECT_EQ(watch.ElapsedMilliseconds(), stopped);
    watch.Reset();
    // Reset both clears the time and leaves the watch stopped.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    EXPECT_FALSE(watch.IsRunning());
}

TEST(CommandLine, ArgumentsFromMainReadBackAsTokens) {
    const char* argv[] = {"/opt/vurn", "custom_path", "/sd card/x", ""};
    engine::CommandLine::Set(4, argv);
    EXPECT_EQ(engine::CommandLine::Args().size(), 4u);
    // Arguments are joined by spaces, so the one holding a space needs quotes to stay one token,
    // and the empty one needs them to be seen at all.
    EXPECT_EQ(engine::CommandLine::Text(), "/opt/vurn custom_path \"/sd card/x\" \"\"");
}

// A library loaded at run time that cannot be loaded, or lacks a function, is
// a failure that says which library and why, never a crash on the first call;
// the process's own copy loads once.
TEST(RuntimeLibraries, AMissingLibraryOrFunctionIsAFailureNamingIt) {
    // The two loaders return different types; this common shape lets one loop check both. The last
    // field tells whether a function pointer was filled in.
    struct Loaded {
        bool ok;
        std::string message;
        bool firstFound;
    };
    auto curl = [](const std::string& name) {
        auto loaded = engine::CurlLibrary::Load(name);
        return Loaded{loaded.Ok(), loaded.status.message, loaded.value.easy_init != nullptr};
    };
    auto sdl = [](const std::string& name) {
        auto loaded = engine::SdlLibrary::Load(name);
        return Loaded{loaded.Ok(), loaded.status.message, loaded.value.InitSubSystem != nullptr};
    };
    struct Case {
        std::function<Loaded(const std::string&)> load;
        std::string what;
        std::string library;
        std::string reason;
    };
    // Each loader fails in two ways: a library that does not exist, where the reason names the
    // library, and the C library, which loads but lacks the functions, where the reason names the
    // missing function.
    const Case cases[] = {
        {curl, "The download client", "libvurn-no-such-client.so.0", "libvurn-no-such-client.so.0"},
        {curl, "The download client", "libc.so.6", "curl_global_init"},
        {sdl, "the desktop library", "libvurn-no-such-desktop.so.0", "libvurn-no-such-desktop.so.0"},
        {sdl, "the desktop library", "libc.so.6", "SDL_InitSubSystem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what + " " + c.library);
        const Loaded loaded = c.load(c.library);
        ASSERT_FALSE(loaded.ok);
        const std::string lead = c.what + " (" + c.library + ") could not be loaded: ";
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with this text.
        EXPECT_EQ(loaded.message.rfind(lead, 0), 0u) << loaded.message;
        // The search starts after the lead, because the lead already holds the library's name and
        // would match by itself.
        EXPECT_NE(loaded.message.find(c.reason, lead.size()), std::string::npos) << loaded.message;
        // A failed load must not hand out a function pointer, even when the library itself could
        // be opened.
        EXPECT_FALSE(loaded.firstFound);
    }
    auto client = engine::CurlLibrary::Process();
    ASSERT_TRUE(client) << client.status.message;
    EXPECT_NE(client.value->free, nullptr);
    auto desktop = engine::SdlLibrary::Process();
    ASSERT_TRUE(desktop) << desktop.status.message;
    EXPECT_NE(desktop.value->JoystickInstanceID, nullptr);
    // The same pointer on a second call shows that the process's copy is shared and not loaded
    // again.
    EXPECT_EQ(engine::SdlLibrary::Process().value, desktop.value);
}

} // namespace
