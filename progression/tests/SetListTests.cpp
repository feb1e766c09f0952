// Career set lists: unlocks, the mix and its weights, picks and the seen
// marker, the requirements over play states.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "play/tests/TrackRulesTestSupport.h"
#include "progression/career/SetList.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn {
namespace {

using Pair = SetList::PotentialTrackAndDifficulty;
// Track ids for the tests. They must not be 0, which is what an unpicked section reads as.
constexpr int A = 11, B = 12;

class SetListTest : public progression_testing::ProgressionTest {
protected:
    // Each section allows the same checkpoints, which become the difficulties a track can be drawn
    // with; by default 0 and 1.
    std::unique_ptr<SetList> Make(int id, int sectionCount, std::vector<int> checkpoints = {0, 1}) {
        auto list = std::make_unique<SetList>("Set List " + std::to_string(id));
        list->setListId = id;
        for (int s = 0; s < sectionCount; ++s) list->sections.push_back({checkpoints});
        return list;
    }
    // Writes the stored choice directly, without a draw, so a test can fix what another list uses.
    static void Pick(SetList& list, int section, int id, int difficulty) {
        auto values = list.PlayerValues();
        PlayerValueHelper::SetValue(values->TrackIds[static_cast<std::size_t>(section)], id);
        PlayerValueHelper::SetValue(values->TrackDifficulties[static_cast<std::size_t>(section)], difficulty);
    }
};

TEST_F(SetListTest, WithoutRequirementsAListIsUnlockedAndTheCountWaitsForTheCareer) {
    auto list = Make(1, 1);
    EXPECT_TRUE(list->IsUnlocked());
    // Five medals are asked for and no medal count exists, so the list stays locked; an unknown
    // count does not pass as met.
    list->unlockRequirements = {{SetList::UnlockRequirementType::MedalType2, 5}};
    EXPECT_FALSE(list->IsUnlocked());  // no primary track list: no medals
    EXPECT_EQ(CareerSetLists::UnlockedSetListCount(), 0);
    EXPECT_EQ(CareerSetLists::AllSetLists(), nullptr);
}

TEST_F(SetListTest, TheMixWeighsPairsUsedByOtherListsAndAPickedOption) {
    auto list = Make(1, 1);
    auto other = Make(2, 2);
    auto candidates = list->CandidatesForSection(0, {A, B}, {});
    ASSERT_EQ(candidates.options.size(), 4u);
    // Tracks form the outer order and difficulties the inner one, so two tracks with two
    // difficulties give these four in turn. The weights below are read by the same positions.
    const std::vector<std::pair<int, int>> expected{{A, 0}, {A, 1}, {B, 0}, {B, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(candidates.options[i].TrackId, expected[i].first);
        EXPECT_EQ(candidates.options[i].TrackDifficulty, expected[i].second);
    }
    Pick(*other, 0, A, 1);
    candidates = list->CandidatesForSection(0, {A, B}, {other.get()});
    // The other list uses track A at difficulty 1. That exact pair drops to 0.25, the same track
    // at the other difficulty to 0.4375, and track B keeps its full weight.
    EXPECT_FLOAT_EQ(candidates.chanceValues[0], 0.4375f);
    EXPECT_FLOAT_EQ(candidates.chanceValues[1], 0.25f);
    EXPECT_FLOAT_EQ(candidates.chanceValues[2], 1.0f);
    EXPECT_FLOAT_EQ(candidates.chanceValues[3], 1.0f);
    Pick(*other, 1, A, 1);
    candidates = list->CandidatesForSection(0, {A, B}, {other.get()});
    // A second use multiplies again: 0.25 * 0.25 = 0.0625.
    EXPECT_FLOAT_EQ(candidates.chanceValues[1], 0.0625f);

    // A picked option's weight is multiplied by 0.25; a draw equal to the total takes the last option.
    OptionPicker<Pair> picker;
    picker.AddOption({A, 0});
    picker.AddOption({B, 0});
    // Both options weigh 1, so a draw of 0.5 falls within the first. Its weight then drops to 0.25
    // and the total to 1.25, which is the next draw.
    EXPECT_EQ(picker.PickOption(0.5f).TrackId, A);
    EXPECT_FLOAT_EQ(picker.chanceValues[0], 0.25f);
    EXPECT_EQ(picker.PickOption(1.25f).TrackId, B);
    // With nothing to choose from, the picker returns an invalid option, which callers can test
    // for.
    EXPECT_FALSE(OptionPicker<Pair>().PickOption(0.0f).IsValid());
}

TEST_F(SetListTest, PicksStayUntilClearedAndATrackServesOneSection) {
    auto list = Make(1, 2, {0});
    list->PickSelectionForSection(0, {A, B}, {}, 0.0f);
    EXPECT_EQ(list->TrackIdOf(0), A);
    // Section 0 already holds A, so B is all that remains for section 1.
    EXPECT_EQ(list->GetPotentialTrackIdsForSection(1, {A, B}), std::vector<int>{B});
    list->PickSelectionForSection(1, {A, B}, {}, 0.0f);
    EXPECT_EQ(list->TrackIdOf(1), B);
    // Picking a picked section changes nothing.
    list->PickSelectionForSection(0, {A, B}, {}, 1.0f);
    EXPECT_EQ(list->TrackIdOf(0), A);
    list->ClearPickedTrackAndDifficulty();
    // The clear freed both tracks, so the draw of 1.0 that was ignored above now takes effect and
    // lands on B.
    list->PickSelectionForSection(0, {A, B}, {}, 1.0f);
    EXPECT_EQ(list->TrackIdOf(0), B);
    // No candidate: unpicked.
    auto empty = Make(3, 1);
    empty->PickSelectionForSection(0, {}, {}, 0.0f);
    // Zero is the stored form of no choice.
    EXPECT_EQ(empty->TrackIdOf(0), 0);
    EXPECT_EQ(list->GetPotentialTrackIdsForSection(5, {A}), std::vector<int>{});
}

TEST_F(SetListTest, TheSeenMarkerIsDataButNoPick) {
    auto list = Make(4, 2, {0});
    EXPECT_FALSE(SetListHelper::HasAnyData(list.get()));
    EXPECT_FALSE(SetListHelper::HasSeenUnlock(list.get()));
    SetListHelper::SetHasSeenUnlock(list.get());
    auto stored = PlayerServiceManager::Instance()->GetValue("CareerData.4.TrackIds.0");
    // The marker shares its place with the first section's track id; -1 there means seen but not
    // picked.
    EXPECT_EQ(PlayerValueHelper::GetValue(stored.get(), 0), -1);
    EXPECT_TRUE(SetListHelper::HasSeenUnlock(list.get()));
    EXPECT_TRUE(SetListHelper::HasAnyData(list.get()));
    EXPECT_FALSE(SetListHelper::AreTracksPicked(list.get()));
    list->PickSelectionForSection(0, {A, B}, {}, 0.0f);
    // The pick has replaced the marker in section 0, but a list counts as picked when each of its
    // sections is, and section 1 is still open.
    EXPECT_FALSE(SetListHelper::AreTracksPicked(list.get()));
    list->PickSelectionForSection(1, {A, B}, {}, 0.0f);
    EXPECT_TRUE(SetListHelper::AreTracksPicked(list.get()));
    EXPECT_FALSE(SetListHelper::HasAnyData(nullptr));
    // A pick of a track the primary list does not hold gives no set-up.
    EXPECT_FALSE(list->CreateSetup().has_value());
}

class SetListRequirementTest : public testing::TrackRulesTest {};

TEST_F(SetListRequirementTest, RequirementsOverAPlayState) {
    // Has to exist before the loop, since the last case logs the error that is counted afterwards.
    engine::testing::LogCapture log;
    PlayState& p = PlaySongs({{10, 20}});
    using T = SetListRequirementType;
    struct Case {
        T type;
        int value;
        int score;
        int percentage;
        bool completed;
        bool achieved;
    };
    // Score and percentage are met at the exact value: 50 of 50 passes and 49 does not. The
    // percentage case ignores the completed flag and Complete looks at nothing else. Streak,
    // AccumulatedFans and the unknown type 9 fail however good the play is.
    for (const Case& c : {Case{T::Score, 50, 49, 0, false, false}, Case{T::Score, 50, 50, 0, false, true},
                          Case{T::CompletionPercentage, 40, 0, 39, true, false},
                          Case{T::CompletionPercentage, 40, 0, 40, false, true}, Case{T::Complete, 0, 0, 0, true, true},
                          Case{T::Complete, 0, 0, 100, false, false}, Case{T::Streak, 1, 0, 0, true, false},
                          Case{T::AccumulatedFans, 0, 999, 100, true, false},
                          Case{static_cast<T>(9), 0, 999, 100, true, false}}) {
        // One play state serves all cases, so each pass sets the flag, the percentage and the
        // score anew; a value left over from the previous case would blur the result.
        p.completed = c.completed;
        p.currentPercentage = c.percentage;
        p.ResumeScoreAt(c.score, 0, 0, 0);
        SetListRequirement requirement;
        requirement.requirements = {{c.type, c.value}};
        EXPECT_EQ(requirement.HasBeenAchieved(p), c.achieved) << static_cast<int>(c.type) << " " << c.value;
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "type 9 is not a requirement type"), 1);
    // An empty list of requirements counts as met.
    EXPECT_TRUE(SetListRequirement().HasBeenAchieved(p));
}

} // namespace
} // namespace vurn
