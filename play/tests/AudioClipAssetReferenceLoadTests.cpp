// Tests of music clip loading: the built-in song, the Ogg route and unloading during a decode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chart/AudioClipAssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/LogCapture.h"
#include "framework/custom/CustomContentFolder.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/VorbisAudioClip.h"
#include "play/tests/PlayAudioTestSupport.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using State = AudioClipAssetReferenceLoad::AssetLoadState;
using RawState = AudioClipAssetReferenceLoad::LoadState;

// Drives one AudioClipAssetReferenceLoad at a time through its life: start, poll until it leaves
// Loading, borrow a clip, read raw samples, unload. Two routes share that polling: StartLoading
// gives an engine clip, StartLoadingOggAudioClip a Vorbis clip that VorbisAudioClip also keeps in
// a registry shared by the tests. Names with an empty bundle are looked up in the custom folder
// made during set-up and in the music list, so tests that use a custom file write it before they
// bring the list up to date. The registry is emptied after each test, so no clip reaches the next
// one.
class MusicClips : public testing::PlayAudioTest {
protected:
    void SetUp() override {
        PlayAudioTest::SetUp();
        // The paths are reset before the folder is asked for, so customFolder is resolved anew for
        // this test rather than taken from an earlier one.
        AudioClipAssetReferenceLoad::ResetRawFilePaths();
        customFolder = AudioClipAssetReferenceLoad::EXTERNAL_RAW_FILE_PATH();
        std::filesystem::create_directories(customFolder);
    }
    void TearDown() override {
        // begin() is asked for again on each pass, because an unload may erase the entry an
        // iterator would point at. The loop ends only when the registry is empty.
        while (!VorbisAudioClip::VorbisAudioClipRefs().empty())
            VorbisAudioClip::UnloadVorbisClip(VorbisAudioClip::VorbisAudioClipRefs().begin()->first);
        PlayAudioTest::TearDown();
    }
    static std::shared_ptr<AudioClipAssetReference> Reference(std::string bundle, std::string assetName) {
        auto reference = std::make_shared<AudioClipAssetReference>();
        reference->bundle = std::move(bundle);
        reference->assetName = std::move(assetName);
        return reference;
    }
    static std::shared_ptr<AudioClipAssetReference> BuiltInSong() { return Reference("common/music_b", "Built In Song"); }
    // The result of WaitFor is dropped: if it gives up, the state returned is still Loading, and
    // the caller's comparison with Loaded or a failure reports it.
    static State LoadToTheEnd(AudioClipAssetReferenceLoad& load) {
        WaitFor([&load] { return load.CheckIfLoaded() != State::Loading; });
        return load.m_assetLoadState();
    }

    std::string customFolder;
};

TEST_F(MusicClips, TheBuiltInSongMapsToItsFileAndIsLoadedOnlyOnceItsSamplesAreResident) {
    EXPECT_EQ(AudioClipAssetReferenceLoad::GetInternalRawFilePath(AudioClipAssetReferenceLoad::BuiltInClipFile(
                  "common/music_b", "Built In Song")),
              BuiltInSongPath());
    auto reference = BuiltInSong();
    AudioClipAssetReferenceLoad load(reference);
    ASSERT_EQ(load.StartLoading(), State::Loading) << load.loadError();
    EXPECT_EQ(load.StartLoading(), State::Loading);  // starts nothing more
    EXPECT_EQ(load.CheckIfLoaded(), State::Loading);  // the clip is there, its samples are not
    auto* source = Make("music")->AddComponent<engine::AudioSource>();
    engine::AudioClip* borrowed = nullptr;
    // A borrow before the samples are resident is refused and leaves the pointer null.
    EXPECT_FALSE(load.BorrowAudioClip(borrowed));
    EXPECT_EQ(borrowed, nullptr);
    EXPECT_FALSE(load.IsUsedByAudioSource(source));
    // The length appears on the reference only with the Loaded state, so a reader of the reference
    // can't see a length for a clip that is still loading.
    EXPECT_FALSE(reference->loadedClipLength.has_value());

    ASSERT_EQ(LoadToTheEnd(load), State::Loaded) << load.loadError();
    ASSERT_NE(load.asset(), nullptr);
    EXPECT_EQ(load.asset()->loadState(), engine::AudioDataLoadState::Loaded);
    EXPECT_NEAR(reference->LoadedClipLengthOrZero(), load.asset()->length(), 1e-6);
    ASSERT_TRUE(load.BorrowAudioClip(borrowed));
    EXPECT_EQ(borrowed, load.asset());  // engine clips are shared
    source->SetClip(borrowed);
    EXPECT_TRUE(load.IsUsedByAudioSource(source));
    EXPECT_FALSE(load.IsUsedByAudioSource(nullptr));

    // A decompressed clip gives its samples at once.
    const AudioClipAssetReferenceLoad::AudioData raw = load.RawData();
    ASSERT_TRUE(raw.IsLoaded);
    EXPECT_EQ(raw.Channels, 2);
    EXPECT_EQ(raw.Frequency, 48000);
    // Samples counts per channel while Data holds both channels, so one second at 48000 Hz would
    // be 96000 values.
    EXPECT_EQ(raw.Data.size(), static_cast<std::size_t>(raw.Samples) * 2);
    EXPECT_EQ(reference->rawDataSamples, raw.Samples);
    // Only the raw samples go here. The count on the reference goes with them, while the clip
    // stays loaded, which is why the next RawData call can fill the data again.
    load.UnloadRawData();
    EXPECT_EQ(load.loadState(), RawState::Unloaded);
    EXPECT_FALSE(reference->rawDataSamples.has_value());
    EXPECT_FALSE(load.RawData().Data.empty());  // asked again: loaded again

    // The raw samples were just loaded again, so this unload has both the clip and the raw data to
    // drop, and both values on the reference to clear.
    load.Unload();
    EXPECT_EQ(load.m_assetLoadState(), State::None);
    EXPECT_FALSE(reference->loadedClipLength.has_value());
    EXPECT_FALSE(reference->rawDataSamples.has_value());
    // Without a loaded clip RawData has nothing to read from, so it reports not loaded instead of
    // starting over.
    EXPECT_FALSE(load.RawData().IsLoaded);
}

TEST_F(MusicClips, TheOggRouteLendsAClipPerBorrowerAndDecodesRawSamplesOnAWorker) {
    AudioClipAssetReferenceLoad load(BuiltInSong());
    ASSERT_EQ(load.StartLoadingOggAudioClip(), State::Loading) << load.loadError();
    ASSERT_EQ(LoadToTheEnd(load), State::Loaded) << load.loadError();
    ASSERT_NE(load.vorbisAudioClip(), nullptr);
    engine::AudioClip* a = nullptr;
    engine::AudioClip* b = nullptr;
    ASSERT_TRUE(load.BorrowAudioClip(a));
    // The first clip has not been returned yet, so the second borrower must get another one. Once
    // `a` is handed back, the next borrow reuses it.
    ASSERT_TRUE(load.BorrowAudioClip(b));
    EXPECT_NE(a, b);
    auto* source = Make("music")->AddComponent<engine::AudioSource>();
    // The source holds the second clip lent, so the check has to recognise any clip on loan, not
    // just the first.
    source->SetClip(b);
    EXPECT_TRUE(load.IsUsedByAudioSource(source));
    load.ReturnAudioClip(a);
    engine::AudioClip* again = nullptr;
    ASSERT_TRUE(load.BorrowAudioClip(again));
    EXPECT_EQ(again, a);

    // The first call starts the decode and returns without data. The same call is then the poll:
    // it is repeated until the worker's result is there.
    EXPECT_FALSE(load.RawData().IsLoaded);
    EXPECT_EQ(load.loadState(), RawState::Loading);
    ASSERT_TRUE(WaitFor([&load] { return load.RawData().IsLoaded; }));
    const auto raw = load.RawData();
    EXPECT_EQ(raw.Data.size(), static_cast<std::size_t>(load.vorbisAudioClip()->lengthSamples()) * 2);
    EXPECT_EQ(load.loadState(), RawState::Loaded);
}

TEST_F(MusicClips, UnloadingWhileTheRawSamplesDecodeIsSafeAndDropsTheirResult) {
    // The rounds wait 0, 40 and 80 ms after the unload, so the result is asked for both at once
    // and after the worker has had time to finish. A decode that ends late must not bring the
    // samples back.
    for (int round = 0; round < 3; ++round) {
        AudioClipAssetReferenceLoad load(BuiltInSong());
        ASSERT_EQ(load.StartLoadingOggAudioClip(), State::Loading);
        ASSERT_EQ(LoadToTheEnd(load), State::Loaded);
        (void)load.RawData();
        load.Unload();  // the file goes while the worker may still decode
        // The registry entry is gone as soon as Unload returns, whether or not the decode has
        // ended.
        EXPECT_TRUE(VorbisAudioClip::VorbisAudioClipRefs().empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 40));
        EXPECT_FALSE(load.RawData().IsLoaded);
        EXPECT_EQ(load.loadState(), RawState::Unloaded);
    }
}

TEST_F(MusicClips, AMissingCustomFilePlaysTheDefaultThisRunAndKeepsThePlayersChoice) {
    auto reference = Reference("", "my own song");
    engine::testing::LogCapture log;
    // Both routes use the same reference. Had the first pass written the default song into it, the
    // second would no longer be asking for the missing file.
    for (bool ogg : {false, true}) {
        AudioClipAssetReferenceLoad load(reference);
        ASSERT_EQ(ogg ? load.StartLoadingOggAudioClip() : load.StartLoading(), State::Loading) << load.loadError();
        ASSERT_EQ(LoadToTheEnd(load), State::Loaded) << load.loadError();
        if (ogg) {
            EXPECT_EQ(load.vorbisAudioClip()->filePath(), BuiltInSongPath());
        }
        // The fallback changes what this load plays, not the stored choice, so the player's song
        // is used again once its file is back.
        EXPECT_EQ(reference->bundle, "");
        EXPECT_EQ(reference->assetName, "my own song");
    }
    // One capture spans both passes, so this asks for at least one message in total, not one from
    // each route.
    EXPECT_FALSE(log.Messages().empty());  // the player is told
}

TEST_F(MusicClips, ACustomFileIsFoundInTheCustomFolderAndABadOneFailsTheLoadWithItsReason) {
    std::vector<unsigned char> bytes = ReadBytes(BuiltInSongPath());
    WriteBytes(AudioClipAssetReferenceLoad::GetExternalRawFilePath("mine"), bytes);
    CustomAudioClipLoader& music = StartMusicList();
    // The file is on disk before the list is updated; a name the list does not hold would play the
    // default song.
    music.UpdateDataService();
    {
        // Nothing unloads this clip explicitly, so the empty registry expected at the end of the
        // test also relies on the load letting go of it when this scope closes.
        AudioClipAssetReferenceLoad load(Reference("", "mine"));
        ASSERT_EQ(load.StartLoadingOggAudioClip(), State::Loading);
        ASSERT_EQ(LoadToTheEnd(load), State::Loaded);
        EXPECT_EQ(load.vorbisAudioClip()->filePath(), AudioClipAssetReferenceLoad::GetExternalRawFilePath("mine"));
    }
    // Keeps the first two thirds, 3000 bytes becoming 2000, so the file starts as a proper Ogg
    // file and breaks off early.
    bytes.resize(bytes.size() * 2 / 3);
    WriteBytes(AudioClipAssetReferenceLoad::GetExternalRawFilePath("cut"), bytes);
    // The list has to take in the new file before it is loaded. Were "cut" unlisted, the default
    // song would play, and the load would end as Loaded instead of failing.
    music.WatcherFile_Error();
    music.UpdateDataService();
    engine::testing::LogCapture log;
    for (bool ogg : {true, false}) {
        AudioClipAssetReferenceLoad load(Reference("", "cut"));
        (void)(ogg ? load.StartLoadingOggAudioClip() : load.StartLoading());
        // What the start call returned is not looked at, because only the end state matters here,
        // whichever step notices the damage.
        EXPECT_EQ(LoadToTheEnd(load), State::FailedAssetNotFound) << ogg;
        EXPECT_FALSE(load.loadError().empty());
        engine::AudioClip* clip = nullptr;
        EXPECT_FALSE(load.BorrowAudioClip(clip));
    }
    EXPECT_TRUE(VorbisAudioClip::VorbisAudioClipRefs().empty());
}

TEST_F(MusicClips, OnlyAPlainNameTheMusicListHoldsNamesAFileElsewhereTheDefaultPlays) {
    const std::vector<unsigned char> bytes = ReadBytes(BuiltInSongPath());
    // A song just outside the custom music folder, which "../outside" would reach.
    WriteBytes(customFolder + "/../outside.ogg", bytes);
    struct Case {
        const char* bundle;
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"", "../outside", "not a plain file name"},
        {"music_", "../outside", "not a plain file name"},
        {"", "a/b", "not a plain file name"},
        {"", "..", "not a plain file name"},
        // On disk, yet not in the list: the list was made before the file came.
        {"", "unlisted", "not in the music list"},
    };
    StartMusicList().UpdateDataService();
    WriteBytes(AudioClipAssetReferenceLoad::GetExternalRawFilePath("unlisted"), bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + "|" + c.name);
        // A new capture for each case keeps the count of one warning from including those of
        // earlier cases.
        engine::testing::LogCapture log;
        AudioClipAssetReferenceLoad load(Reference(c.bundle, c.name));
        ASSERT_EQ(load.StartLoadingOggAudioClip(), State::Loading) << load.loadError();
        ASSERT_EQ(LoadToTheEnd(load), State::Loaded) << load.loadError();
        // The files beside and inside the custom folder are copies of a playable song, so
        // following the name would end as Loaded too. Only the path shows that the default was
        // chosen.
        EXPECT_EQ(load.vorbisAudioClip()->filePath(), BuiltInSongPath());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, c.logged), 1);
    }
}

} // namespace
} // namespace vurn
