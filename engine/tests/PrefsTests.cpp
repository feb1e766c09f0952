// Tests of the preference store and the background writer.
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/DeepJson.h"
#include "engine/testing/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;

// Checks that PreferenceStore keeps its values across restarts, failed writes and damaged files,
// and that BackgroundWriter runs queued writes in order. The fixture gives each test a folder and
// file of its own; what was really saved is judged by opening another store on the same path.
// Write failures are provoked by a directory standing where the temporary file must go. Tests that
// need writes to stay queued first queue a job that blocks the writer, then release it and call
// Flush before looking at the result.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id together keep tests and parallel runs apart. Leftovers of
        // an earlier run with the same id are removed first.
        folder = fs::path(::testing::TempDir()) /
                 ("prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteRaw(const std::string& text) {
        // Binary mode writes the bytes exactly as given, which the corrupt-file cases depend on.
        // The stream closes on return, so a store opened next sees the whole text.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string ReadRaw() {
        return engine::FileSystem::ReadAllText(path).value;
    }

    fs::path folder;
    std::string path;
};

TEST_F(PrefsTest, ValuesSurviveARestartOfTheStore) {
    {
        // The inner scope destroys this store before the file is reopened, so its last write is
        // done by then.
        PreferenceStore store(path);
        store.SetInt("UserCache.CurrentUserId", 42);
        store.SetInt("negative", -7);
        store.SetFloat("volume", 0.1f);
        // JSON has no literal for NaN or infinity, so these two values test the form the store
        // uses for them.
        store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("far", -std::numeric_limits<float>::infinity());
        store.SetString("userslot.3.name", "ünïcødé \"quoted\"\n");
        store.SetString("empty", "");
        store.SetInt("kind", 1);
        store.SetString("kind", "now text"); // a key holds one kind at a time
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved", 9); // written by the destructor
    }
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("UserCache.CurrentUserId"), 42);
    EXPECT_EQ(reopened.GetInt("negative"), -7);
    // Compared exactly: the text in the file must carry enough digits to give back the same float.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    // NaN is not equal to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("broken")));
    EXPECT_EQ(reopened.GetFloat("far"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("userslot.3.name"), "ünïcødé \"quoted\"\n");
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("kind"), "now text");
    // The key now holds text, so reading it as an integer gives the fallback. The same goes for
    // reading an integer as a float on the next line: values are not converted between kinds.
    EXPECT_EQ(reopened.GetInt("kind", -1), -1);
    EXPECT_EQ(reopened.GetFloat("UserCache.CurrentUserId", 2.5f), 2.5f);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("unsaved"), 9);
    EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");

    reopened.DeleteAll();
    ASSERT_TRUE(reopened.Save());
    // Opens the file anew, so this proves that the deletion reached the disk and not only memory.
    EXPECT_FALSE(PreferenceStore(path).HasKey("negative"));
}

TEST_F(PrefsTest, WritesGoThroughATemporaryFileAndAFailedWriteKeepsTheOldFile) {
    PreferenceStore store(path);
    store.SetInt("first", 1);
    ASSERT_TRUE(store.Save());
    // The temporary file must be gone after a successful save, having become the real one.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    const std::string before = ReadRaw();

    // The temporary file cannot be created: the write must fail without
    // touching the existing file.
    fs::create_directory(path + ".tmp");
    // Created after the first save, so only messages from the failing one are counted.
    engine::testing::LogCapture log;
    store.SetInt("second", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Preferences not saved"), 1);
    EXPECT_EQ(ReadRaw(), before);
    // The value is still held by the first store, but a fresh one reads the file and must not find
    // it.
    EXPECT_FALSE(PreferenceStore(path).HasKey("second"));

    // Once the obstacle is gone, the next save writes what was kept in memory.
    fs::remove(path + ".tmp");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(path).GetInt("second"), 2);
}

TEST_F(PrefsTest, ABackgroundSaveWritesTheStateOfItsTurnAndAFailedOneIsRetried) {
    PreferenceStore store(path);
    store.SetInt("a", 1);
    store.SaveInBackground();
    // Waits for the queued write; without it the file might be read too early.
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 1);

    fs::create_directory(path + ".tmp");
    engine::testing::LogCapture log;
    store.SetInt("a", 2);
    store.SaveInBackground();
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Preferences not saved"), 1);
    // The file must still hold the value of the last write that worked.
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 1);

    // The failed write left the values to write: a save at once writes them.
    fs::remove(path + ".tmp");
    store.SetString("b", "x");
    // Queues a background save and then saves at once. Whichever runs first, the file must end up
    // with both the new text and the 2 left over from the failed write.
    store.SaveInBackground();
    EXPECT_TRUE(store.Save());
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "x");
}

TEST_F(PrefsTest, ChangesWhileABackgroundSaveWaitsAreWrittenByItAndLaterOnesByTheNextSave) {
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    // Holds the writer: the store's save stays queued while frames go on changing it.
    engine::BackgroundWriter::Queue("hold", [&] {
        std::unique_lock lock(mutex);
        release.wait(lock, [&] { return released; });
    });
    PreferenceStore store(path);
    // Fifty saves are requested while the writer is blocked. The queued write must take the values
    // when it runs, not when it was queued, or the file would hold 1 instead of 50.
    for (int frame = 1; frame <= 50; ++frame) {
        store.SetInt("frame", frame);
        store.SaveInBackground();
    }
    {
        // The flag changes under the lock, so the waiting job cannot check it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();
    // Also makes sure the holding job has finished, since it refers to local variables of this
    // test.
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(PreferenceStore(path).GetInt("frame"), 50) << "the one queued write took every change";

    // If the store still believed a save was queued, this request would be dropped and 51 would
    // not reach the file.
    store.SetInt("frame", 51);
    store.SaveInBackground();
    engine::BackgroundWriter::Flush();
    EXPECT_EQ(PreferenceStore(path).GetInt("frame"), 51) << "a change after the write ran queues the next";
}

TEST(BackgroundWriter, RunsWritesInOrderAndANewerWriteOfAKeyReplacesAQueuedOne) {
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        // The name is copied because the returned job outlives the call that made it; the mutex
        // and the list are used by reference and live until the end of the test.
        return [&, name] {
            std::lock_guard lock(mutex);
            // Jobs run on the writer's side while the test owns the list, so adding to it is
            // locked.
            ran.push_back(name);
        };
    };
    // Holds the writer so that the writes behind it stay queued.
    engine::BackgroundWriter::Queue("hold", [&] {
        std::unique_lock lock(mutex);
        release.wait(lock, [&] { return released; });
    });
    engine::BackgroundWriter::Queue("a", record("a1"));
    engine::BackgroundWriter::Queue("b", record("b1"));
    engine::BackgroundWriter::Queue("a", record("a2"));
    // The holding job cannot have finished yet, so the writer must count as busy.
    EXPECT_FALSE(engine::BackgroundWriter::IsIdle());
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();
    engine::BackgroundWriter::Flush();
    EXPECT_TRUE(engine::BackgroundWriter::IsIdle());
    // a2 takes over the place of a1 in the queue instead of joining at the end, so it runs before
    // b1, and a1 never runs.
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b1"}));
}

// `{"a":` then `depth` brackets, closed, then a sibling member.
std::string DeeplyNested(int depth) {
    // A depth of 2 gives {"a":[[]],"b":0}.
    return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"b":0})";
}

TEST_F(PrefsTest, DeeplyNestedFilesAreMovedAsideAndNestingBelowTheBoundIsSkipped) {
    // Beside the sections, and inside one as an entry that is no preference.
    const std::pair<int, std::string (*)(const std::string&)> places[] = {
        {1, [](const std::string& deep) { return R"({"deep":)" + deep + R"(,"ints":{"x":1}})"; }},
        {2, [](const std::string& deep) { return R"({"ints":{"deep":)" + deep + R"(,"x":1}})"; }},
    };
    // The number is how many objects already enclose the deep value: one beside the sections, two
    // inside "ints". The accepted depth depends on it.
    for (const auto& [levels, text] : places) {
        for (const auto& c : engine::testing::DeepJsonCases(levels)) {
            SCOPED_TRACE(c.label + " at level " + std::to_string(levels));
            // A file moved aside by the previous case would spoil the check for this one.
            fs::remove_all(folder);
            fs::create_directories(folder);
            WriteRaw(text(c.value));
            engine::testing::LogCapture log;
            PreferenceStore store(path);
            // An accepted file gives x = 1 although the deep entry beside it is skipped. A refused
            // file leaves the store empty, so x reads as the default 0.
            EXPECT_EQ(store.GetInt("x"), c.accepted ? 1 : 0);
            EXPECT_EQ(fs::exists(folder / "prefs_unreadable.json"), !c.accepted);
            EXPECT_EQ(log.CountContaining(LogLevel::Warning, engine::testing::DeepJsonRefusal()), c.accepted ? 0 : 1);
        }
    }
}

TEST_F(PrefsTest, CorruptFilesAreMovedAsideWholeAndTheStoreStartsEmpty) {
    // The second case passes its length, 3 + 7 = 10 bytes, because the leading NUL would otherwise
    // end the string at once.
    const std::string cases[] = {
        R"({"ints":{"a":1)",          // cut off mid-write by an older writer
        std::string("\x00\xff\x13garbage", 10),
        // The parser would stop at the NUL and keep what came before it.
        std::string(R"({"ints":{"a":1}})") + std::string(1, '\0') + "garbage",
        DeeplyNested(100000),
        "[1,2,3]",
        "",
    };
    for (const auto& text : cases) {
        // Only the first 40 characters are shown, as the nested case alone has over 200,000, and
        // unprintable bytes are escaped.
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)));
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteRaw(text);
        engine::testing::LogCapture log;
        {
            PreferenceStore store(path);
            EXPECT_FALSE(store.HasKey("a"));
            // Makes the store write a new file on destruction, which must leave the one moved
            // aside untouched.
            store.SetInt("new", 1);
        }
        const std::string aside = (folder / "prefs_unreadable.json").string();
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is corrupt"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "kept as " + aside), 1);
        // The kept file must match byte for byte, including what follows a NUL.
        EXPECT_EQ(engine::FileSystem::ReadAllText(aside).value, text);
        EXPECT_EQ(PreferenceStore(path).GetInt("new"), 1);
    }
    // A second unreadable file does not replace the first one kept.
    WriteRaw("{");
    // The last round of the loop left its kept file in the folder, so this one has to take the
    // next free name.
    PreferenceStore again(path);
    EXPECT_EQ(engine::FileSystem::ReadAllText((folder / "prefs_unreadable_0.json").string()).value, "{");
}

TEST_F(PrefsTest, MalformedEntriesAreSkippedAndTheRestIsKept) {
    // Numbers follow the content model: out of range for the kind is skipped,
    // never wrapped (to -1) or widened to an infinity.
    WriteRaw(R"({"ints":{"a":"x","b":3,"big":99999999999,"wide":4294967296,"huge":18446744073709551615,"c":4.0},)"
             R"("floats":{"f":true,"g":0.5,"far":123e45,"edge":3.5e38,"inf":"Infinity"},"strings":{"s":"ok","n":1}})");
    engine::testing::LogCapture log;
    {
        PreferenceStore store(path);
        // In the data above, 4294967296 is 2^32 and would wrap to 0, and 18446744073709551615 is
        // 2^64 - 1 and would wrap to -1. The float 3.5e38 fits a double but is just above the
        // largest float, about 3.403e38.
        EXPECT_EQ(store.GetInt("b"), 3);
        // Written as 4.0 but a whole number, so it counts as an integer.
        EXPECT_EQ(store.GetInt("c"), 4);
        EXPECT_EQ(store.GetFloat("g"), 0.5f);
        // Infinity is accepted when spelled out as text; only a number too large for a float is
        // skipped.
        EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(store.GetString("s"), "ok");
        for (const char* key : {"a", "big", "wide", "huge", "f", "far", "edge", "n"})
            EXPECT_FALSE(store.HasKey(key)) << key;
        // The eight are a, big, wide and huge among the integers, f, far and edge among the
        // floats, and n among the strings. They are reported in one message.
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "skipped 8 malformed entries"), 1);
        // Changing a value makes the destructor write the file again, which the checks below need
        // to see the skipped entries gone.
        store.SetInt("b", 4);
    }
    EXPECT_EQ(ReadRaw().find("huge"), std::string::npos);
    EXPECT_EQ(ReadRaw().find("far"), std::string::npos);
}

} // namespace
