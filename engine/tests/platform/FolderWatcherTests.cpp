// Tests of the folder watcher: events of the top level, renames paired, the name pattern, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/FolderWatcher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What the worker reported, in order, as "kind path" lines.
class WatcherEventLog {
public:
    // Runs on the watcher's worker thread while the test waits on its own, so the lines are
    // touched only under the lock.
    void Add(std::string line) {
        std::lock_guard<std::mutex> hold(lock);
        lines.push_back(std::move(line));
        wake.notify_all();
    }
    // Waits until `count` lines have arrived; false after two seconds.
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> hold(lock);
        // The condition is checked before sleeping and after each wake, so lines that came earlier
        // count and a spurious wake does not end the wait.
        return wake.wait_for(hold, std::chrono::seconds(2), [&] { return lines.size() >= count; });
    }
    // Waiting for a certain line suits tests where the number of change events is not fixed.
    bool WaitForLine(const std::string& line) {
        std::unique_lock<std::mutex> hold(lock);
        return wake.wait_for(hold, std::chrono::seconds(2),
                             [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
    }
    // Returns a copy, so the caller can walk it while the worker goes on adding lines.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> hold(lock);
        return lines;
    }

private:
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::string> lines;
};

// The handlers capture the fixture and write to its log. Watchers are locals of the test bodies,
// so they are destroyed before TearDown removes the folder and before the log goes.
class FolderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. The extra level gives tests a parent that is
        // not watched but is still removed by TearDown.
        folder = fs::temp_directory_path() / ("vurn_watch_" + std::to_string(::getpid())) / "folder";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }

    std::unique_ptr<FolderWatcher> Watch(const std::string& pattern) {
        auto watcher = std::make_unique<FolderWatcher>(
            folder.string(), pattern,
            NotifyFilters::FileName | NotifyFilters::Attributes | NotifyFilters::Size | NotifyFilters::LastWrite);
        // Builds one handler per kind; the kind is a string literal, so the captured pointer stays
        // valid.
        auto line = [this](const char* kind) {
            return [this, kind](const FileSystemEventArgs& e) { log.Add(std::string(kind) + " " + e.name); };
        };
        watcher->OnCreated(line("created"));
        watcher->OnDeleted(line("deleted"));
        watcher->OnChanged(line("changed"));
        watcher->OnRenamed([this](const RenamedEventArgs& e) {
            log.Add("renamed " + fs::path(e.oldFullPath).filename().string() + " " +
                    fs::path(e.fullPath).filename().string());
        });
        watcher->OnError([this](const std::string&) { log.Add("error"); });
        // The handlers are set before the start so that no early event is missed. This is EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(watcher->Start().Ok());
        return watcher;
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path folder;
    WatcherEventLog log;
};

TEST_F(FolderWatcherTest, ReportsTopLevelFilesOfThePatternWithRenamesPaired) {
    // Made before the watch starts, so creating the folder raises no event of its own.
    fs::create_directories(folder / "Autosave");
    fs::create_directories(folder.parent_path() / "outside");
    auto watcher = Watch("*.qvbn");

    Write(folder / "a.qvbn", "x");
    Write(folder / "ignored.txt", "x");
    Write(folder / "Autosave" / "a.qvbn", "x");
    fs::rename(folder / "a.qvbn", folder / "b.qvbn");
    // The new name leaves the pattern, so this is expected as a deletion of b.qvbn and not as a
    // rename.
    fs::rename(folder / "b.qvbn", folder / "b.txt");
    Write(folder / "c.qvbn", "x");
    // A move out of the folder has no second half to pair with and counts as a deletion; the move
    // back in counts as a creation.
    fs::rename(folder / "c.qvbn", folder.parent_path() / "outside" / "c.qvbn");
    fs::rename(folder.parent_path() / "outside" / "c.qvbn", folder / "d.qvbn");
    fs::remove(folder / "d.qvbn");
    // This is the last event caused, so once it is logged the earlier ones are too.
    ASSERT_TRUE(log.WaitForLine("deleted d.qvbn"));

    std::vector<std::string> lines;
    // Writing a file may raise any number of changes; their order among the rest is what counts.
    for (const std::string& line : log.Lines())
        if (lines.empty() || line != lines.back()) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"created a.qvbn", "changed a.qvbn", "renamed a.qvbn b.qvbn",
                                               "deleted b.qvbn", "created c.qvbn", "changed c.qvbn",
                                               "deleted c.qvbn", "created d.qvbn", "deleted d.qvbn"}));
}

TEST_F(FolderWatcherTest, NoHandlerRunsAfterDisposeOrDetach) {
    auto watcher = Watch("*");
    watcher->DetachHandlers();
    Write(folder / "a.qvbn", "x");
    watcher->Dispose();
    EXPECT_FALSE(watcher->IsWatching());
    Write(folder / "b.qvbn", "x");
    // No line is expected, so this waits the full two seconds.
    EXPECT_FALSE(log.WaitFor(1));
}

TEST_F(FolderWatcherTest, AMissingFolderIsRefusedAndARemovedOneIsAnError) {
    FolderWatcher missing((folder / "none").string(), "*", NotifyFilters::FileName);
    EXPECT_FALSE(missing.Start().Ok());

    auto watcher = Watch("*");
    fs::remove_all(folder);
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.Lines().back(), "error");
}

TEST_F(FolderWatcherTest, ALostEventQueueIsReportedAsAnError) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    int limit = 0;
    // The test makes one file per queue place and 5000 more, so a very large limit would take too
    // long. A limit of 16384 means 21384 files.
    if (!(limitFile >> limit) || limit <= 0 || limit > 100000) GTEST_SKIP() << "no usable inotify queue limit";

    // The first event holds the worker while the kernel's queue fills past its limit.
    std::mutex gate;
    FolderWatcher watcher(folder.string(), "*", NotifyFilters::FileName);
    bool first = true;
    watcher.OnCreated([&](const FileSystemEventArgs&) {
        // Only the first event blocks; the rest of the backlog then runs through quickly.
        if (!first) return;
        first = false;
        std::lock_guard<std::mutex> wait(gate);
    });
    watcher.OnError([this](const std::string&) { log.Add("error"); });
    // Closed only now: handlers run under the watcher's lock, so none is set while the gate is held.
    gate.lock();
    ASSERT_TRUE(watcher.Start().Ok());
    // The surplus of 5000 covers events the worker has already read out of the queue before it
    // stops at the gate.
    for (int i = 0; i < limit + 5000; ++i) std::ofstream(folder / ("f" + std::to_string(i)));
    gate.unlock();
    ASSERT_TRUE(log.WaitFor(1));
    // The created handler logs nothing, so the lost queue is the one source of lines here.
    EXPECT_EQ(log.Lines().front(), "error");
}

} // namespace
} // namespace engine
