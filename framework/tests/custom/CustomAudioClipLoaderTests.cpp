// Tests of the music list: which files are taken, the built-in list, and the watcher's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
#include "engine/testing/SceneTest.h"
#include "framework/custom/CustomAudioClipLoader.h"
#include "framework/custom/CustomContentFolder.h"
#include "framework/custom/NotificationMessages.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// Flattens each notice to its key and arguments, joined by spaces. The display time is added only
// when it is not 3 seconds, so every expected line checks the time too.
class RecordedNotices : public INotificationMessages {
public:
    std::vector<std::string> lines;
    void AddTranslatedMessage(const std::string& key, const std::vector<std::string>& args, float seconds) override {
        std::string line = key;
        for (const std::string& arg : args) line += " " + arg;
        if (seconds != 3.0f) line += " (not 3 s)";
        lines.push_back(line);
    }
};

// "bundle/name" of every reference, in order.
std::vector<std::string> MusicNames(const CustomFileLoader::FileList& files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file->Bundle() + "/" + file->AssetName());
    return names;
}

// An Ogg first page whose packet starts with `codec`, padded to `size` bytes.
std::vector<unsigned char> OggPage(std::uint32_t codec, std::size_t size, bool oggs = true) {
    std::vector<unsigned char> bytes(size, 0);
    // Turning oggs off spoils only the first four bytes, which gives a page with the right codec
    // but the wrong container.
    const char* magic = oggs ? "OggS" : "RIFF";
    for (std::size_t i = 0; i < 4 && i < size; ++i) bytes[i] = static_cast<unsigned char>(magic[i]);
    // The codec is written high byte first from byte 28, where the packet of an Ogg page with one
    // segment entry begins (27 header bytes plus that entry). For kVorbis, bytes 28 to 31 become
    // 01 76 6F 72.
    for (std::size_t i = 0; i < 4 && 28 + i < size; ++i) bytes[28 + i] = static_cast<unsigned char>(codec >> (24 - 8 * i));
    return bytes;
}
// A Vorbis stream opens with the byte 1 and then "vorbis", and an Opus stream with "OpusHead";
// these constants are the first four bytes of each.
constexpr std::uint32_t kVorbis = 0x01766F72u;
constexpr std::uint32_t kOpus = 0x4F707573u;

class MusicList : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        CustomContentFolder::ResetCustomDataPath();
        folder = CustomContentFolder::CUSTOM_DATA_PATH() + "/AudioClips";
        fs::remove_all(folder);
        fs::create_directories(folder + "/deeper");
        // Notices raised through the process-wide INotificationMessages land in this recorder,
        // where a test can compare them.
        engine::ProcessInstance<INotificationMessages>::Install(notices);
    }
    void TearDown() override {
        engine::ProcessInstance<INotificationMessages>::Remove(notices.get());
        SceneTest::TearDown();
    }
    void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before Write returns.
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string folder;
    std::shared_ptr<RecordedNotices> notices = std::make_shared<RecordedNotices>();
};

TEST_F(MusicList, OnlyOggVorbisFilesAreTakenAndEveryOtherFileIsReportedButSystemFiles) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool listed;
        const char* notice;  // empty: silent
    };
    // The first two rows fix the size limit: 64 bytes are too few, 65 are enough. The .OGG and
    // .mp3 rows hold valid Vorbis data, so only their names can get them refused, and the last
    // four rows must be skipped without any notice.
    const Case cases[] = {
        {"short.ogg", OggPage(kVorbis, 64), false, "FileCorrupted short.ogg"},
        {"song.ogg", OggPage(kVorbis, 65), true, ""},
        {"opus.ogg", OggPage(kOpus, 200), false, "FileUnsupported opus.ogg Opus"},
        {"other.ogg", OggPage(0x12345678u, 200), false, "FileUnsupported other.ogg Invalid"},
        {"wave.ogg", OggPage(kVorbis, 200, false), false, "FileCorrupted wave.ogg"},
        {"song.OGG", OggPage(kVorbis, 200), false, "FileUnsupported song.OGG .OGG"},
        {"track.mp3", OggPage(kVorbis, 200), false, "FileUnsupported track.mp3 .mp3"},
        {".DS_Store", {1, 2, 3}, false, ""},
        {"desktop.ini", {1}, false, ""},
        {"Thumbs.db", {1}, false, ""},
        {"cover.xmp", {1}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        // A new loader and an emptied recorder for each row keep one file's outcome from showing
        // up in the next.
        CustomAudioClipLoader loader;
        notices->lines.clear();
        const CustomFileLoader::FileReference reference = loader.AddCustomFile(folder + "/" + c.name);
        EXPECT_EQ(reference != nullptr, c.listed);
        if (reference) {
            // Only song.ogg gets this far. Its reference has an empty bundle and a name without
            // folder or extension.
            EXPECT_EQ(reference->Bundle() + "/" + reference->AssetName(), "/song");
        }
        // An empty notice in the table stands for no message at all, not for one empty line.
        EXPECT_EQ(notices->lines, std::string(c.notice).empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.notice});
        // On a file system that ignores case, song.ogg and song.OGG are the same file, so each one
        // is removed before the next is written.
        fs::remove(folder + "/" + c.name);
    }
}

TEST_F(MusicList, TheBuiltInMusicIsEveryOggOfTheMusicFolderButTheExcludedTutorial) {
    const std::string builtIn = engine::Application::streamingAssetsPath() + "/music";
    CustomAudioClipLoader loader;
    ASSERT_TRUE(loader.LoadInbuiltFileList());
    std::vector<std::string> expected;
    for (const auto& entry : fs::directory_iterator(builtIn))
        if (entry.path().extension() == ".ogg" && entry.path().stem() != "Tutorial 2019 QZ")
            expected.push_back("music_/" + entry.path().stem().string());
    // A directory iterator gives no fixed order, so the expected names are sorted. The loader's
    // own list is compared as it stands, which means it has to come out sorted by name.
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(MusicNames(loader.InBuiltFiles), expected);

    // The excluded name goes however it came in.
    loader.AddInbuiltFile("music_", "Tutorial 2019 QZ");
    // The second load has to drop the name added by hand and must not double the entries of the
    // first load.
    ASSERT_TRUE(loader.LoadInbuiltFileList());
    EXPECT_EQ(MusicNames(loader.InBuiltFiles), expected);
}

TEST_F(MusicList, TheListFollowsTheFolderTopLevelThroughItsWatcher) {
    Write("first.ogg", OggPage(kVorbis, 100));
    Write("deeper/hidden.ogg", OggPage(kVorbis, 100));
    Write("copper_sky.ogg", OggPage(kVorbis, 100));
    CustomAudioClipLoader loader;
    // The three files exist before watching starts, so the first update has to find them without
    // any change event.
    loader.InitDataService();
    ASSERT_TRUE(loader.IsWatching());
    std::vector<std::string> told;
    loader.UpdateDataService();
    // The number of shipped tracks is read from the loader, so the sums below hold however many
    // there are.
    const std::size_t builtIns = loader.InBuiltFiles.size();
    ASSERT_EQ(loader.AllFiles.size(), builtIns + 2) << "the sub-folder's file is not listed";
    EXPECT_TRUE(loader.ListsCustomFile("first"));
    EXPECT_FALSE(loader.ListsCustomFile("hidden"));

    // A listener registered late hears the list at once.
    loader.RegisterFileChangeCallback([&](const auto& files) { told = MusicNames(files); });
    EXPECT_EQ(told.size(), builtIns + 2);

    // Deleting the custom copper_sky keeps the built-in one of that name.
    fs::remove(folder + "/copper_sky.ogg");
    Write("second.ogg", OggPage(kVorbis, 100));
    // Real watcher events arrive at a time of their own, so the loop polls until both changes
    // show. It gives up after 400 turns of 5 ms, about 2 seconds of sleep, and the checks below
    // then fail.
    for (int frame = 0; frame < 400 && !(loader.ListsCustomFile("second") && !loader.ListsCustomFile("copper_sky"));
         ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        loader.UpdateDataService();
    }
    EXPECT_TRUE(loader.ListsCustomFile("second"));
    EXPECT_FALSE(loader.ListsCustomFile("copper_sky"));
    // Built-in and custom entries differ in their bundle, so the two can share the name copper_sky
    // and the deletion must take only the one with the empty bundle.
    EXPECT_EQ(std::count(told.begin(), told.end(), "music_/copper_sky"), 1);
    EXPECT_EQ(std::count(told.begin(), told.end(), "/second"), 1);

    // A created event for a file already listed leaves it listed once; an error rescans once.
    loader.WatcherFile_Changed(CustomFileLoader::WatcherChange::Created, folder + "/first.ogg");
    // Both events wait for the same update, so the rescan has to cope with a file that was just
    // reported as created.
    loader.WatcherFile_Error();
    loader.UpdateDataService();
    EXPECT_EQ(std::count(told.begin(), told.end(), "/first"), 1);
    // One custom file went and another came, so the total is still the built-ins plus two.
    EXPECT_EQ(told.size(), builtIns + 2);

    // Shutting down ends the watching only; the lists gathered so far can still be read.
    loader.ShutDownDataService();
    EXPECT_FALSE(loader.IsWatching());
    EXPECT_EQ(loader.AllFiles.size(), builtIns + 2) << "the lists stay";
}

} // namespace
} // namespace vurn
