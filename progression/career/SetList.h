#pragma once
// Career set lists: fixed sequences of sections, each played with a track and
// difficulty picked at random ("mixed") from the list's allowed tracks, with
// medal unlock requirements and once-only gold rewards for requirements
// achieved in a play. The picks and rewards live in the player's values
// under "CareerData.{id}".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/TranslationReference.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "playerdata/BasePlayerValuesCollection.h"
#include "progression/career/OptionPicker.h"

namespace vurn {

class PlayState;

enum class SetListRequirementType : std::int32_t {
    Complete = 0,
    Streak = 1,
    Score = 2,
    FullCombo = 3,
    CompletionPercentage = 4,
    PerfectFullCombo = 5,
    AccumulatedFans = 6,
};

class SetListRequirement {
public:
    struct SubRequirement {
        SetListRequirementType type = SetListRequirementType::Complete;
        int value = 0;
        // The 0-based difficulty index as the chart's difficulty type (Easy is 2).
        int Difficulty() const { return value + 2; }
        int DescriptionValue() const { return value; }
        // A type outside the enumeration is invalid data: not achieved, logged once per call.
        bool HasBeenAchieved(const PlayState& playState) const;
        static void DescribeFields(engine::FieldList<SubRequirement>& f) {
            f.Add("type", &SubRequirement::type);
            f.Add("value", &SubRequirement::value);
        }
    };

    TranslationReference translation;
    std::vector<SubRequirement> requirements;

    bool HasBeenAchieved(const PlayState& playState) const;
    std::string Description();

    static void DescribeFields(engine::FieldList<SetListRequirement>& f) {
        f.Add("translation", &SetListRequirement::translation);
        f.Add("requirements", &SetListRequirement::requirements);
    }
};

class SetListPlayerValues : public PlayerValuesCollection<SetListPlayerValues> {
public:
    PlayerValuePtr BestScore, TimesAttempted, BestPercentage;
    std::vector<PlayerValuePtr> RewardHasReceived, TrackIds, TrackDifficulties;

    std::string GetBaseCollectionName() const override { return "CareerData"; }

    static void DescribeFields(engine::FieldList<SetListPlayerValues>& f) {
        f.Add("BestScore", &SetListPlayerValues::BestScore);
        f.Add("TimesAttempted", &SetListPlayerValues::TimesAttempted);
        f.Add("BestPercentage", &SetListPlayerValues::BestPercentage);
        f.Add("RewardHasReceived", &SetListPlayerValues::RewardHasReceived);
        f.Add("TrackIds", &SetListPlayerValues::TrackIds);
        f.Add("TrackDifficulties", &SetListPlayerValues::TrackDifficulties);
    }
};

class SetList : public engine::Asset,
                public IPlayerValueContext<SetListPlayerValues>,
                public IPlayerValuesArrayCountGetter {
public:
    enum class UnlockRequirementType : std::int32_t { MedalType1 = 0, MedalType2 = 1, MedalType3 = 2 };

    struct UnlockRequirement {
        UnlockRequirementType type = UnlockRequirementType::MedalType1;
        int amount = 0;
        static void DescribeFields(engine::FieldList<UnlockRequirement>& f) {
            f.Add("type", &UnlockRequirement::type);
            f.Add("amount", &UnlockRequirement::amount);
        }
    };

    struct Section {
        std::vector<int> allowedCheckpoints;
        static void DescribeFields(engine::FieldList<Section>& f) { f.Add("allowedCheckpoints", &Section::allowedCheckpoints); }
    };

    struct RequirementAndReward {
        int gold = 0;
        SetListRequirement requirement;
        static void DescribeFields(engine::FieldList<RequirementAndReward>& f) {
            f.Add("gold", &RequirementAndReward::gold);
            f.Add("requirement", &RequirementAndReward::requirement);
        }
    };

    struct PotentialTrackAndDifficulty : IOptionMatches<PotentialTrackAndDifficulty> {
        int TrackId = 0;
        int TrackDifficulty = 0;
        PotentialTrackAndDifficulty() = default;
        PotentialTrackAndDifficulty(int id, int difficulty) : TrackId(id), TrackDifficulty(difficulty) {}
        bool IsValid() const { return TrackId > 0; }
        float MatchPercentage(const PotentialTrackAndDifficulty& other) const override;
    };

    SetList() = default;
    explicit SetList(std::string name) : engine::Asset(std::move(name)) {}

    int setListId = 0;
    TranslationReference title;
    std::vector<int> allowedTrackInfoIndices;
    std::vector<UnlockRequirement> unlockRequirements;
    std::vector<Section> sections;
    std::vector<RequirementAndReward> requirementsAndRewards;
    int difficulty = 0;

    // Every requirement's difficulty index has at least its amount of medals in the primary list.
    bool IsUnlocked() const;
    std::shared_ptr<SetListPlayerValues> PlayerValues();
    // The value of a section's array (0 when missing) and its setter.
    int TrackIdOf(int section);
    int TrackDifficultyOf(int section);

    void PickTrackAndDifficultyToUse();
    // The "mix" among the allowed tracks, less likely for pairs the other set lists picked.
    void PickSelectionForSection(int sectionIndex);
    // The same over given allowed track ids and other set lists; `draw` in [0, 1] stands for the random draw.
    void PickSelectionForSection(int sectionIndex, const std::vector<int>& allowedTrackIds,
                                 const std::vector<SetList*>& others, std::optional<float> draw = std::nullopt);
    // The weighted candidates of a section: (track, difficulty) pairs of the allowed tracks not
    // picked by another section of this list.
    OptionPicker<PotentialTrackAndDifficulty> CandidatesForSection(int sectionIndex, const std::vector<int>& allowedTrackIds,
                                                                   const std::vector<SetList*>& others);
    std::vector<int> GetPotentialTrackIdsForSection(int sectionIndex);
    std::vector<int> GetPotentialTrackIdsForSection(int sectionIndex, const std::vector<int>& allowedTrackIds);
    bool HasPickedTracksAndDifficultyToUse();
    void ClearPickedTrackAndDifficulty();
    // One segment per section at its picked difficulty, a career play with user data of this list;
    // none when a section is unpicked or its track is not loaded.
    std::optional<PlayableTrackDataSetup> CreateSetup();

    // The ids of the allowed tracks that are loaded, unlocked and purchased, in the list's order.
    std::vector<int> AllowedTrackIds() const;

    std::string GetPlayerValueItemName() const override { return std::to_string(setListId); }
    std::shared_ptr<SetListPlayerValues> InternalPlayerValues() const override { return m_values; }
    void InternalPlayerValues(std::shared_ptr<SetListPlayerValues> values) override { m_values = std::move(values); }
    int GetCountForValueName(const std::string& valueName) override;

    static void DescribeFields(engine::FieldList<SetList>& f) {
        f.Base<engine::Asset>();
        f.Add("setListId", &SetList::setListId);
        f.Add("title", &SetList::title);
        f.Add("allowedTrackInfoIndices", &SetList::allowedTrackInfoIndices);
        f.Add("unlockRequirements", &SetList::unlockRequirements);
        f.Add("sections", &SetList::sections);
        f.Add("requirementsAndRewards", &SetList::requirementsAndRewards);
        f.Add("difficulty", &SetList::difficulty);
    }

private:
    std::shared_ptr<SetListPlayerValues> m_values;
};

struct SetListHelper {
    static bool HasAnyData(SetList* setList);
    static bool AreTracksPicked(SetList* setList);
    static bool HasSeenUnlock(SetList* setList);
    static void SetHasSeenUnlock(SetList* setList);
    static float GetDifficultyFillAmount(SetList* setList);
};

// What progression resolves of the career references: their set lists, loaded from their bundle.
struct CareerSetLists {
    // Loaded set lists in the references' order; none without references.
    static const std::vector<SetList*>* AllSetLists();
    // 0 while the career is locked.
    static int UnlockedSetListCount();
    static SetList* GetSetListById(int id);
};

inline const engine::RegisterType<SetList, engine::Asset> setListType{"vurn::SetList"};

} // namespace vurn
