// Tests of the track info panels: times, names, charter, difficulty icons,
// the album cover's title, calibration plays and metadata still loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/TranslationProvider.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/Game.h"
#include "play/tests/TrackRulesTestSupport.h"
#include "render/hud/TrackInfoSetter.h"
#include "ui/widgets/MenuAlbumCover.h"

namespace vurn::testing {
namespace {

// Every key translates to "<key>!".
class KeyTranslations : public ITranslationProvider {
public:
    // Registers this object itself as the process-wide provider, which is why copying is deleted:
    // a copy would not be the registered one.
    KeyTranslations() { engine::ProcessInstance<ITranslationProvider>::InstallSelf(this); }
    ~KeyTranslations() override { engine::ProcessInstance<ITranslationProvider>::Remove(this); }
    KeyTranslations(const KeyTranslations&) = delete;
    KeyTranslations& operator=(const KeyTranslations&) = delete;

    int GenerationId() const override { return 7002; }
    SupportedLanguage CurrentLanguage() const override { return SupportedLanguage::English; }
    // Searches keys linearly and returns the position found; an unseen key is appended with its
    // text. Asking for "Artist" twice gives the same index both times and stores "Artist!" once.
    // The bool is ignored.
    TranslationLookup GetTranslationLookup(const std::string& key, bool) override {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return {0, static_cast<int>(i)};
        // Both lists grow together, so a position in keys is also the position of its text.
        keys.push_back(key);
        texts.push_back(key + "!");
        return {0, static_cast<int>(keys.size() - 1)};
    }
    // The index is not range-checked, so the lookup has to come from GetTranslationLookup.
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage) override {
        return texts[static_cast<std::size_t>(lookup.stringIndex)];
    }
    // Copies the pattern out as it stands and ignores the arguments, so placeholders stay
    // unfilled.
    void Format(std::string_view format, std::span<const FormatArgument>, std::string& out) override { out = format; }

private:
    // Static, so the lists outlive each test's instance: an index handed out in one test still
    // names the same text in the next, matching the constant generation id.
    static inline std::vector<std::string> keys, texts;
};

// A usual test calls Info, Play, LoadMetadata and then MakeSetter. Play must come before
// LoadMetadata, which borrows through infoRef, and MakeSetter must come before anything reads the
// panel's pointers. Leaving LoadMetadata until after MakeSetter gives a panel whose metadata is
// still loading.
class TrackInfoSetterTest : public TrackRulesTest {
protected:
    void SetUp() override {
        TrackRulesTest::SetUp();
        engine::ProcessInstance<ITrack>::Install(track.get());
        // The service types are listed before CreateInstance, and the systems installer is set
        // before Game::Create, because both are inputs to those calls.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        Game::SetSystemsInstallerForTests([](Game& game) { game.AddGameSystem<AssetLoadingSystem>(); });
        ASSERT_NE(Game::Create(), nullptr);
        // Takes the installer away again so that a game created later does not get this fixture's
        // system list.
        Game::SetSystemsInstallerForTests({});
        system = AssetLoadingSystem::Instance();
        ASSERT_NE(system, nullptr);
        file = std::make_shared<chart_testing::TrackListFile>();
    }
    void TearDown() override {
        // Gives back the borrow taken by LoadMetadata before the base fixture is torn down. The
        // pointer is null in a test that loaded no metadata.
        if (metadata) system->ReturnHandle(metadata.get());
        metadata.reset();
        track->playStates.clear();
        TrackRulesTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // The track's info in the custom file; the play's charts of the difficulty and type.
    TrackInfo& Info(TrackType type = TrackType::Song) {
        auto made = std::make_unique<TrackInfo>("Track A");
        made->title = "Hold The Line";
        made->artistName = "Vurn";
        made->trackType = type;
        // The raw pointer is taken before the move hands ownership to the file. The returned
        // reference lets a test change the info before it is loaded, as the tutorial test does
        // with its title.
        info = made.get();
        file->infos["Track A"] = std::move(made);
        return *info;
    }
    // Builds the given number of one-note charts as segments, wraps the result in a chart handle
    // and makes it the track's only play. It can be called again within a test to swap the play;
    // the panel then needs SetInfo to show the new one.
    PlayState& Play(TrackType chartType = TrackType::Song,
                    TrackData::DifficultyType difficulty = TrackData::DifficultyType::Normal, int songs = 1) {
        std::vector<TrackData*> charts;
        for (int i = 0; i < songs; ++i) charts.push_back(Chart({MakeNote(5.0f)}, difficulty, chartType));
        SetSegments(charts);
        // "Track A" has to match the key Info stores under. All segments share this one reference,
        // which is also the one LoadMetadata borrows through.
        auto reference = std::make_shared<TrackInfoAssetReference>("CUSTOM", "Track A");
        reference->SetCustomFile(file);
        for (auto& segment : setup.trackDataSegments) segment.trackInfoRef = reference;
        handle = std::make_shared<FakeChartHandle>();
        handle->chart = Build();
        handle->LoadIfNeeded();
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(handle));
        infoRef = reference;
        return *track->playStates.front();
    }
    // The metadata loaded, and kept borrowed by the test.
    void LoadMetadata() {
        // The borrow is held until TearDown, so tests can edit the loaded metadata and refill the
        // panel from it.
        metadata = system->BorrowHandle<MetadataHandle>(*infoRef);
        metadata->LoadIfNeeded();
        // Runs single frames until the load completes, at most 20 of them, or a third of a second
        // of game time. The loop stops as soon as the metadata is there, so it adds no further
        // frame for a waiting panel.
        for (int i = 0; i < 20 && !LoadingHandleHelpers::IsLoaded(metadata); ++i) Tick(1, 1.0f / 60.0f);
        ASSERT_TRUE(LoadingHandleHelpers::IsLoaded(metadata));
    }

    engine::RichTextUI* Label(const std::string& name, engine::Transform* parent) {
        return engine::GameObject::Create(name, parent, engine::TransformKind::Rect)->AddComponent<engine::RichTextUI>();
    }
    // The full panel with five difficulty icons and an album cover, filled once.
    TrackInfoSetter& MakeSetter() {
        engine::GameObject* object = engine::GameObject::Create("Panel", nullptr, engine::TransformKind::Rect);
        engine::Transform* root = object->transform();
        icons = engine::GameObject::Create("Icons", root, engine::TransformKind::Rect)->transform();
        // ActiveIcon reports positions among these children, so five icons give the indices 0 to
        // 4.
        for (int i = 0; i < 5; ++i) engine::GameObject::Create("Icon", icons, engine::TransformKind::Rect);
        engine::GameObject* coverObject = engine::GameObject::Create("Cover", root, engine::TransformKind::Rect);
        cover = coverObject->AddComponent<MenuAlbumCover>();
        cover->title = Label("Title", coverObject->transform());
        cover->subtitle = Label("Subtitle", coverObject->transform());
        cover->coverImage = coverObject->AddComponent<engine::Image>();
        energy = engine::GameObject::Create("Energy", root);
        setter = object->AddComponent<TrackInfoSetter>();
        // The difficulty label is not an argument of Setup, so it is assigned first; Setup already
        // does a fill and would otherwise find no label.
        setter->difficulty = Label("Difficulty", root);
        setter->Setup(Label("Name", root), Label("Time", root), Label("Artist", root), Label("Charter", root), icons,
                      true, cover, energy);
        return *setter;
    }
    // Returns the index of the single active icon, -1 when none is active and 99 when several are.
    // With icons 1 and 3 active, found becomes 1 and then 99, which matches no real index and
    // fails the comparison.
    int ActiveIcon() const {
        int found = -1;
        for (int i = 0; i < icons->childCount(); ++i)
            if (icons->GetChild(i)->gameObject()->activeSelf()) found = found < 0 ? i : 99;
        return found;
    }

    // Being a member, it is installed before SetUp runs and removed only after TearDown has
    // finished.
    KeyTranslations translations;
    AssetLoadingSystem* system = nullptr;
    std::shared_ptr<chart_testing::TrackListFile> file;
    // The reference made by the latest Play; null before the first one.
    std::shared_ptr<TrackInfoAssetReference> infoRef;
    std::shared_ptr<MetadataHandle> metadata;
    // Points into file->infos, which owns the object; another call to Info replaces it.
    TrackInfo* info = nullptr;
    // This and the pointers below stay null until MakeSetter runs.
    TrackInfoSetter* setter = nullptr;
    MenuAlbumCover* cover = nullptr;
    engine::Transform* icons = nullptr;
    engine::GameObject* energy = nullptr;
};

// Fractions are cut, not rounded: 75.4 s gives 01:15, and 3599.9 s stays 59:59. A negative time
// counts as zero. Minutes do not roll over into hours, so 6000 s reads 100:00.
TEST(TrackInfoTimeText, MinutesAndSecondsOfTheElapsedAndTotalTimes) {
    struct Case {
        float elapsed, total;
        const char* expected;
    } cases[] = {
        {75.4f, 192.0f, "01:15 / 03:12"},
        {250.0f, 192.0f, "03:12 / 03:12"},  // past the total: the total on both sides
        {-3.0f, 60.0f, "00:00 / 01:00"},
        {0.0f, 0.0f, "00:00 / 00:00"},
        {3599.9f, 6000.0f, "59:59 / 100:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrackInfoSetter::TimeText(c.elapsed, c.total), c.expected) << c.elapsed;
}

TEST_F(TrackInfoSetterTest, WhileTheMetadataLoadsTheLabelsStayEmptyAndTheNextFrameTriesAgain) {
    Info();
    Play();
    MakeSetter();
    // Setup has already tried to fill the panel here, but the metadata has not been loaded.
    EXPECT_FALSE(setter->IsFilled());
    EXPECT_EQ(setter->trackName->text(), "");
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_EQ(ActiveIcon(), -1);

    LoadMetadata();
    // No SetInfo is called: the panel has to retry by itself during this frame.
    Tick(1, 1.0f / 60.0f);
    EXPECT_TRUE(setter->IsFilled());
    // The exclamation marks show what was translated. The heading went through the provider, while
    // the title was only put in capitals; the artist below is shown as written.
    EXPECT_EQ(setter->trackName->text(), "<size=70%>TRACK!</size><br><b>HOLD THE LINE</b>");
    EXPECT_EQ(setter->trackArtist->text(), "<size=70%>Artist!</size><br>Vurn");
    EXPECT_EQ(setter->difficulty->text(), "DifficultyNormal!");
    EXPECT_TRUE(cover->gameObject()->activeSelf());
}

TEST_F(TrackInfoSetterTest, TheCharterHeadingShowsOnlyWithACharter) {
    Info();
    Play();
    LoadMetadata();
    MakeSetter();
    EXPECT_EQ(setter->charter->text(), "");
    info->charter = "Ann";
    // The name is set in both the file's entry and the loaded metadata, so the two agree when the
    // panel is refilled.
    metadata->TrackInfoMetadata()->charter = "Ann";
    setter->SetInfo();
    EXPECT_EQ(setter->charter->text(), "<b>Charter!</b> Ann");
}

TEST_F(TrackInfoSetterTest, OneDifficultyIconForSongsAndTutorialsAndNoneForOtherTracks) {
    using D = TrackData::DifficultyType;
    // The first five rows map the difficulties to icons 0 to 4. A tutorial track still shows its
    // difficulty's icon, but the Tutorial difficulty has none, and calibration and editor tracks
    // show none even at Normal, which is icon 1 for a song.
    struct Case {
        TrackType type;
        D difficulty;
        int icon;
    } cases[] = {
        {TrackType::Song, D::Easy, 0},      {TrackType::Song, D::Normal, 1},   {TrackType::Song, D::Hard, 2},
        {TrackType::Song, D::Expert, 3},    {TrackType::Song, D::QZ, 4},       {TrackType::Tutorial, D::Hard, 2},
        {TrackType::Song, D::Tutorial, -1}, {TrackType::Calibration, D::Normal, -1},
        {TrackType::Editor, D::Normal, -1},
    };
    Info();
    Play();
    LoadMetadata();
    MakeSetter();
    for (const Case& c : cases) {
        // Only the metadata's type changes; the chart stays a Song. The track type that decides
        // about the icons is therefore the metadata's, while the difficulty comes from the play.
        metadata->TrackInfoMetadata()->trackType = c.type;
        Play(TrackType::Song, c.difficulty);
        setter->SetInfo();
        // The same icons serve every row, so one left on from the row before would make ActiveIcon
        // return 99.
        EXPECT_EQ(ActiveIcon(), c.icon) << static_cast<int>(c.type) << " " << static_cast<int>(c.difficulty);
    }
}

TEST_F(TrackInfoSetterTest, ACalibrationPlayHidesTheTime) {
    Info(TrackType::Calibration);
    Play(TrackType::Calibration);
    LoadMetadata();
    MakeSetter();
    EXPECT_FALSE(setter->trackTime->gameObject()->activeSelf());
    // The metadata still says Calibration, so the time reappearing shows that its visibility
    // follows the play's chart type.
    Play(TrackType::Song);
    setter->SetInfo();
    EXPECT_TRUE(setter->trackTime->gameObject()->activeSelf());
}

TEST_F(TrackInfoSetterTest, SeveralCheckpointsTimeTheCurrentCheckpoint) {
    Info();
    Play(TrackType::Song, TrackData::DifficultyType::Normal, 2);
    LoadMetadata();
    MakeSetter();
    // With a single section this test would not reach the case it is about.
    ASSERT_GT(track->FirstChart()->CheckpointSections().size(), 1u);
    const std::string checkpointTime =
        TrackInfoSetter::TimeText(track->timeIntoCurrentCheckpoint(), track->currentCheckpointDuration());
    EXPECT_EQ(setter->trackTime->text(), checkpointTime);
    // Without this difference, the equality above could not tell the checkpoint's time from the
    // whole track's.
    EXPECT_NE(checkpointTime,
              TrackInfoSetter::TimeText(track->currentTrackTimeWithOffset(), track->chosenTrackDuration()));
}

TEST_F(TrackInfoSetterTest, ATutorialShowsItsTranslatedTitleOverTheCoverAndASongDoesNot) {
    // The title doubles as a translation key and must be set before the metadata is loaded.
    Info(TrackType::Tutorial).title = "TutorialSpins";
    Play(TrackType::Tutorial);
    LoadMetadata();
    MakeSetter();
    EXPECT_TRUE(cover->title->gameObject()->activeSelf());
    EXPECT_EQ(cover->title->text(), "TutorialSpins!");

    // The title text is left alone, so the type alone makes the cover hide both labels.
    metadata->TrackInfoMetadata()->trackType = TrackType::Song;
    setter->SetInfo();
    EXPECT_FALSE(cover->title->gameObject()->activeSelf());
    EXPECT_FALSE(cover->subtitle->gameObject()->activeSelf());
}

TEST_F(TrackInfoSetterTest, TheCompactPanelShowsASongsNameAndNothingForOtherTracks) {
    Info();
    Play();
    LoadMetadata();
    engine::GameObject* object = engine::GameObject::Create("Compact", nullptr, engine::TransformKind::Rect);
    auto* panel = object->AddComponent<TrackInfoPanelSetter>();
    engine::Image* art = engine::GameObject::Create("Art", object->transform(), engine::TransformKind::Rect)
                             ->AddComponent<engine::Image>();
    // The metadata is already loaded, so Setup fills the panel at once and no frame has to pass.
    panel->Setup(Label("Name", object->transform()), Label("Time", object->transform()),
                 Label("Artist", object->transform()), false, art);
    EXPECT_TRUE(panel->IsFilled());
    // Unlike the full panel, this one passes the title through the translations and keeps its
    // case; the artist is not translated.
    EXPECT_EQ(panel->trackName->text(), "Hold The Line!");
    EXPECT_EQ(panel->trackArtist->text(), "Vurn");
    EXPECT_TRUE(art->enabled());
    metadata->TrackInfoMetadata()->trackType = TrackType::Tutorial;
    panel->SetInfo();
    // The song's texts must be cleared, not left over from the previous fill.
    EXPECT_EQ(panel->trackName->text(), "");
    EXPECT_EQ(panel->trackArtist->text(), "");
}

} // namespace
} // namespace vurn::testing
