// The medal row of a track card: how many medals show and are earned for a
// track's medals and attempts, the spacers, the difficulty label, and a medal
// that keeps its look while its state is unchanged.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "chart/lists/TrackListHelpers.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerValueHelper.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/cards/MedalDisplay.h"
#include "tour/cards/TourDifficultyDisplay.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {
namespace {

// Two different colours, so a test can tell from the image alone which visual state was applied.
const engine::Color kEarned = engine::Color::white;
const engine::Color kNotEarned = engine::Color::gray;

// Gives each test one track, id 7, in an installed primary list, and builds medals and rows by
// hand from bare objects. The tests change the track's stored record and then read back what the
// row displays.
class MedalRowTest : public chart_testing::TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        AddTrack(*primary, "Song", 7, 0, "Song");
        InstallPrimary();
        TrackListManager::AddTrackList(primary.get());
        Step(2);
        track = TrackListHelpers::GetTrackById(primary.get(), 7);
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->TrackInfoMetadata(), nullptr);
    }
    void TearDown() override {
        // The track handle is let go before the base fixture takes down the lists it came from.
        track.reset();
        TrackListTest::TearDown();
    }

    // Writes straight into the track's stored values and does not touch existing rows. A row picks
    // the record up at SetTrack, so call this first.
    void SetRecord(int attempts, std::array<int, 3> medals) {
        auto values = track->PlayerValues();
        PlayerValueHelper::SetValue(values->TotalTimesAttempted.get(), attempts);
        for (int i = 0; i < 3; ++i) PlayerValueHelper::SetValue(values->Medals[static_cast<std::size_t>(i)].get(), medals[i]);
    }

    // Each state holds a colour, the image scale and the backing scale. The two scales of the
    // unearned state differ, 0.8 and 0.9, so swapping them would be noticed.
    static MedalDisplay* MakeMedal(engine::Transform* parent) {
        engine::RectTransform* rect = MakeRect("Medal", parent);
        auto* medal = rect->gameObject()->AddComponent<MedalDisplay>();
        medal->backing = MakeRect("Backing", rect)->gameObject()->AddComponent<engine::Image>();
        engine::GameObject* icon = MakeRect("Medal Image", rect)->gameObject();
        auto* raw = icon->AddComponent<engine::RawImage>();
        medal->medalImage = icon->AddComponent<SetRawImageFromRenderTexture>();
        medal->medalImage->rawImage = raw;
        medal->visualStateEarned = {kEarned, 1.0f, 1.0f};
        medal->visualStateNotEarned = {kNotEarned, 0.8f, 0.9f};
        return medal;
    }
    TourDifficultyDisplay* MakeRow(bool showNothingWhenNotPlayed) {
        engine::Transform* templates = MakeRect("Templates");
        // The template sits under an inactive parent, so it is never displayed itself and serves
        // only as the source for the row's medals.
        templates->gameObject()->SetActive(false);
        MedalDisplay* original = MakeMedal(templates);
        engine::RectTransform* root = MakeRect("Difficulty Display");
        // The root is off while the component is added and its fields are filled, and is switched
        // on at the end. The row's start-up code then finds the template, container and label in
        // place.
        root->gameObject()->SetActive(false);
        auto* row = root->gameObject()->AddComponent<TourDifficultyDisplay>();
        row->medalDisplayTemplate = original;
        row->medalContainer = MakeRect("Medals", root);
        row->showNothingWhenNotPlayed = showNothingWhenNotPlayed;
        // Points at the mark of the row made last, so tests that build several rows must check it
        // before making the next.
        played = MakeRect("Played Mark", root)->gameObject();
        row->objectsToEnableWhenTrackHasBeenPlayed = {played};
        engine::RichTextUI* text = MakeRect("Label", root)->gameObject()->AddComponent<engine::RichTextUI>();
        row->translation = text->gameObject()->AddComponent<TranslatedRichTextUI>();
        row->translation->text = text;
        root->gameObject()->SetActive(true);
        return row;
    }
    static int ShownMedals(const TourDifficultyDisplay* row) {
        int n = 0;
        for (const auto& medal : row->medalDisplayInstances) n += medal->gameObject()->activeSelf();
        return n;
    }
    // Counts earned medals only among those shown, so an earned flag left on a hidden medal does
    // not change the result.
    static int EarnedMedals(const TourDifficultyDisplay* row) {
        int n = 0;
        for (const auto& medal : row->medalDisplayInstances)
            n += medal->gameObject()->activeSelf() && medal->stateValues.hasEarnedMedal;
        return n;
    }
    static int ShownSpacers(const TourDifficultyDisplay* row) {
        int n = 0;
        for (const auto& spacer : row->medalSpacers) n += spacer->activeSelf();
        return n;
    }

    std::shared_ptr<MetadataHandle> track;
    engine::GameObject* played = nullptr;
};

TEST_F(MedalRowTest, TheRowHoldsNineMedalsInThreeGroupsWithTwoSpacers) {
    TourDifficultyDisplay* row = MakeRow(false);
    ASSERT_EQ(row->medalDisplayInstances.size(), 9u);
    ASSERT_EQ(row->medalSpacers.size(), 2u);
    engine::Transform* container = row->medalContainer.Get();
    // Nine medals and two spacers make 11 children: medals at 0 to 2, a spacer at 3, medals at 4
    // to 6, a spacer at 7 and medals at 8 to 10.
    ASSERT_EQ(container->childCount(), 11);
    EXPECT_EQ(container->GetChild(3)->gameObject()->GetName(), "Spacer");
    EXPECT_EQ(container->GetChild(7)->gameObject()->GetName(), "Spacer");
    auto* spacer = static_cast<engine::RectTransform*>(container->GetChild(3));
    EXPECT_FLOAT_EQ(spacer->sizeDelta().x, 5.0f);
    for (std::size_t d = 0; d < 9; ++d)
        EXPECT_EQ(row->medalDisplayInstances[d]->transform()->parent(), container) << d;
}

// Medals of 3, 2 and 0 trace the rule: one complete group plus the next gives two groups, so 6 are
// shown, and the total of 5 fills them from the left. Stored counts above 3 are cut to 3, and the
// row stops at nine medals.
TEST_F(MedalRowTest, EveryCompleteGroupAndTheNextShowAndTheTotalFillsFromTheFirstMedal) {
    struct Case {
        const char* what;
        bool showNothingWhenNotPlayed;
        int attempts;
        std::array<int, 3> medals;
        int shown, earned, spacers;
        bool playedMark;
    };
    const Case cases[] = {
        {"never attempted, nothing shown", true, 0, {0, 0, 0}, 0, 0, 0, false},
        {"never attempted, shown anyway", false, 0, {0, 0, 0}, 3, 0, 1, false},
        {"attempted without medals", true, 1, {0, 0, 0}, 3, 0, 1, true},
        {"3 easy and 2 normal", true, 2, {3, 2, 0}, 6, 5, 2, true},
        {"all nine", true, 4, {3, 3, 3}, 9, 9, 2, true},
        {"a stored 4 counts as 3", true, 1, {4, 0, 0}, 6, 3, 2, true},
        {"more than nine", true, 9, {5, 5, 5}, 9, 9, 2, true},
    };
    // A new row is built for every case because showNothingWhenNotPlayed has to be set before the
    // row is activated. The track is shared, so SetRecord overwrites both attempts and medals each
    // time.
    for (const Case& c : cases) {
        SetRecord(c.attempts, c.medals);
        TourDifficultyDisplay* row = MakeRow(c.showNothingWhenNotPlayed);
        row->SetTrack(track);
        EXPECT_EQ(ShownMedals(row), c.shown) << c.what;
        EXPECT_EQ(EarnedMedals(row), c.earned) << c.what;
        EXPECT_EQ(ShownSpacers(row), c.spacers) << c.what;
        EXPECT_EQ(played->activeSelf(), c.playedMark) << c.what;
        // The type depends on position alone, 0, 0, 0, 1, 1, 1, 2, 2, 2, and is checked for hidden
        // medals too.
        for (std::size_t d = 0; d < 9; ++d)
            EXPECT_EQ(row->medalDisplayInstances[d]->stateValues.medalType, static_cast<int>(d) / 3) << c.what;
    }
}

TEST_F(MedalRowTest, TheLabelNamesTheStartingDifficultyAndNoTrackClearsTheRow) {
    struct Case {
        std::array<int, 3> medals;
        const TranslationReference& name;
    };
    const Case cases[] = {{{0, 0, 0}, Strings::DifficultyEasy},
                          {{3, 0, 0}, Strings::DifficultyNormal},
                          {{3, 3, 0}, Strings::DifficultyHard}};
    // One row is used throughout, so setting the same track again must read the changed record and
    // not stop because the track is the same.
    TourDifficultyDisplay* row = MakeRow(false);
    for (const Case& c : cases) {
        SetRecord(1, c.medals);
        row->SetTrack(track);
        EXPECT_EQ(row->translation->translation.key, c.name.key);
    }
    // Clearing the track gives the look of an unplayed one: three unearned medals, since this row
    // does not hide them, the easy label and no played mark.
    row->SetTrack(nullptr);
    EXPECT_EQ(row->trackToDisplayFor(), nullptr);
    EXPECT_EQ(ShownMedals(row), 3);
    EXPECT_EQ(EarnedMedals(row), 0);
    EXPECT_FALSE(played->activeSelf());
    EXPECT_EQ(row->translation->translation.key, Strings::DifficultyEasy.key);
}

TEST_F(MedalRowTest, AMedalKeepsItsLookWhileItsStateIsUnchanged) {
    engine::Transform* parent = MakeRect("Parent");
    MedalDisplay* medal = MakeMedal(parent);
    Step();
    engine::RawImage* raw = medal->medalImage->rawImage.Get();
    medal->SetState({1, true});
    EXPECT_TRUE(medal->hasSetUpOnce);
    EXPECT_EQ(raw->color(), kEarned);
    // Red belongs to neither state, so it reveals whether SetState wrote the colour. It must
    // survive the repeated state and be replaced once the earned flag changes, even though the
    // medal type stays at 1.
    raw->SetColor(engine::Color::red);
    medal->SetState({1, true});
    EXPECT_EQ(raw->color(), engine::Color::red) << "an unchanged state touches nothing";
    medal->SetState({1, false});
    EXPECT_EQ(raw->color(), kNotEarned);
    EXPECT_FLOAT_EQ(medal->medalImage->transform()->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(medal->backing->transform()->localScale().x, 0.9f);
}

} // namespace
} // namespace vurn
