// The authored reward cards, conditions, header, dialogs and medal row: their
// references survive reading and copying, and a level's reward list (a track
// card and an item card) with a medal row of 5 medals drawn offscreen matches
// its golden image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "chart/metadata/MetadataHandle.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "progression/cards/ItemUnlockedDialog.h"
#include "progression/cards/LevelRewardHeader.h"
#include "progression/cards/LevelUnlockConditionsDisplay.h"
#include "progression/cards/LevelUpDialog.h"
#include "progression/cards/UnlockRewardContents.h"
#include "progression/tests/cards/CardTestSupport.h"
#include "tour/cards/MedalDisplay.h"
#include "tour/cards/TourDifficultyDisplay.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

using progression_testing::Grant;
using progression_testing::MakeTable;

// Each test reads an asset file, copies the resulting template and checks the copy, so a null part
// means that the reference was lost in reading or in copying. The same authored files feed the
// reference test and the picture test.
class RewardCardsContentTest : public card_testing::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // The second entry pairs a track grant with an energy grant, because the picture needs one
        // card of each kind. The first entry has a track only.
        UseTable(MakeTable({{100, {Grant(UnlockType::NEW_TRACK, 0)}},
                            {100, {Grant(UnlockType::NEW_TRACK, 0), Grant(UnlockType::GET_ENERGY, 5)}}}));
        UseLevelUpTracks(2);
    }

    // A copy of the authored template under `parent`.
    engine::GameObject* Authored(const std::string& name, engine::Transform* parent) {
        // The path is relative to the working directory, so the tests must run from a directory
        // that has `assets` beside it. A file that can't be opened gives an empty text here rather
        // than an error.
        std::ifstream file("../assets/common/menus_b/" + name + ".json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << name << ": " << read.status.message;
        // A fatal gtest assertion can't be used in a function that returns a value, so a failed
        // read is recorded and null is returned. Callers need their own null check.
        if (!read.status.Ok()) return nullptr;
        // The template is stored before it is instantiated, so it outlives this call. Growth of
        // the vector moves only the owning pointers, and the templates themselves keep their
        // addresses.
        templates.push_back(std::move(read.value));
        return engine::Instantiate(templates.back().get(), parent);
    }

    // A list, since one test loads several templates. It is destroyed with the fixture, which
    // gtest does after TearDown.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

TEST_F(RewardCardsContentTest, TheAuthoredTemplatesKeepTheirPartsAndClips) {
    engine::GameObject* rewards = Authored("Level Rewards", nullptr);
    ASSERT_NE(rewards, nullptr);
    auto* list = rewards->GetComponentInChildren<UnlockRewardContents>(true);
    ASSERT_NE(list, nullptr);
    UnlockItemObject* card = list->unlockItemUITemplate.Get();
    ASSERT_NE(card, nullptr);
    // The card held by the list is a pattern and not one of the rewards, so it must not be active
    // in the authored tree.
    EXPECT_FALSE(card->gameObject()->activeInHierarchy());
    // The parts have different component types and are gathered as base pointers so that one loop
    // can check them. A failure prints the position in this list, for example 5 for playButton.
    const std::vector<const engine::Object*> parts = {
        card->canvasGroup.Get(),      card->trackShadow.Get(),   card->trackTitle.Get(),
        card->trackRewardDescription.Get(), card->trackCover.Get(), card->playButton.Get(),
        card->itemShadow.Get(),       card->amountText.Get(),    card->oldAmountText.Get(),
        card->changeAmountText.Get(), card->rewardIcon3d.Get(),  card->otherRewardName.Get()};
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NE(parts[i], nullptr) << i;
    ASSERT_NE(card->trackUnlockAnimation.Get(), nullptr);
    // The clips are looked up through the card class's own name constants, so renaming a clip in
    // the asset alone makes this fail.
    EXPECT_NE((*card->trackUnlockAnimation)[UnlockItemObject::LockedStateClip], nullptr);
    EXPECT_NE((*card->trackUnlockAnimation)[UnlockItemObject::UnlockedStateClip], nullptr);

    engine::GameObject* conditions = Authored("Level Unlock Conditions", nullptr);
    auto* display = conditions->GetComponent<LevelUnlockConditionsDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->levelConditionBacking.Get(), nullptr);
    EXPECT_NE(display->coinUnlockCondition.Get(), nullptr);
    EXPECT_EQ(display->levelTexts.size(), 2u);

    auto* header = Authored("Level Reward Header", nullptr)->GetComponent<LevelRewardHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_NE(header->levelNumText.Get(), nullptr);

    auto* levelUp = Authored("Level Up Dialog", nullptr)->GetComponent<LevelUpDialog>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_NE(levelUp->animation.Get(), nullptr);
    EXPECT_NE((*levelUp->animation)["LevelUpIn"], nullptr);
    EXPECT_NE((*levelUp->animation)["LevelUpOut"], nullptr);
    auto* unlocked = Authored("Item Unlocked Dialog", nullptr)->GetComponent<ItemUnlockedDialog>();
    ASSERT_NE(unlocked, nullptr);
    // Fatal, because the next check indexes item 0.
    ASSERT_EQ(unlocked->uiItems.size(), 1u);
    EXPECT_NE(unlocked->uiItems[0].buttonText.Get(), nullptr);
    EXPECT_NE((*unlocked->animation)["UnlockTrackIn"], nullptr);
    EXPECT_NE((*unlocked->animation)["UnlockTrackOut"], nullptr);

    auto* row = Authored("Difficulty Display", nullptr)->GetComponent<TourDifficultyDisplay>();
    ASSERT_NE(row, nullptr);
    // Nine is the number of medal places authored in the row, while the picture test below earns
    // only five medals.
    EXPECT_EQ(row->medalDisplayInstances.size(), 9u);
    EXPECT_NE(row->medalDisplayInstances[0]->medalImage.Get(), nullptr);
}

TEST_F(RewardCardsContentTest, ALevelsRewardsAndAMedalRowOfFiveDrawnOffscreen) {
    testing::OffscreenGl gl;
    // Without a GL context the test is skipped rather than failed, so such a run tells nothing
    // about the picture.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 160, height = 120;
    engine::testing::ScriptedTouches screen(width, height);
    SetLevels(2, 2);
    engine::RectTransform* root = MakeRect("Screen");
    root->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The reference size has the same 4:3 shape as the 160 by 120 target, so both axes give one
    // scale: 160 / 960 = 120 / 720 = 1/6. The offset of 120 units below therefore becomes 20
    // pixels.
    scaler->referenceResolution = {960.0f, 720.0f};
    engine::GameObject* rewards = Authored("Level Rewards", root);
    ASSERT_NE(rewards, nullptr);
    static_cast<engine::RectTransform*>(rewards->transform())->SetAnchoredPosition({0.0f, 120.0f});
    engine::GameObject* medals = Authored("Difficulty Display", root);
    ASSERT_NE(medals, nullptr);
    static_cast<engine::RectTransform*>(medals->transform())->SetAnchoredPosition({0.0f, -220.0f});
    // A frame runs between building the tree and giving its components their data.
    Step();

    auto* list = rewards->GetComponentInChildren<UnlockRewardContents>();
    ASSERT_NE(list, nullptr);
    list->SetLevel(2);
    std::shared_ptr<MetadataHandle> track = UnlockItemObject::GetMetadataForIndex(0);
    ASSERT_NE(track, nullptr);
    auto values = track->PlayerValues();
    // The values are in place before SetTrack hands the track to the row. Medals of 3 and 2 add up
    // to the five in the picture.
    PlayerValueHelper::SetValue(values->TotalTimesAttempted.get(), 2);
    PlayerValueHelper::SetValue(values->Medals[0].get(), 3);
    PlayerValueHelper::SetValue(values->Medals[1].get(), 2);
    medals->GetComponent<TourDifficultyDisplay>()->SetTrack(track);
    // The golden image holds the state after exactly this many steps, so another count can change
    // the picture.
    Step(40);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    // The target has to be active for both the clear and the camera pass, since both draw into
    // whatever is active. The clear comes first because a new target's contents are not defined.
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    // The target is released before it is read back, so later drawing doesn't land in it.
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    const char* golden = "tests/golden/reward_cards_and_medals_160x120.ppm";
    // The variable only has to exist, whatever its value. The golden is then overwritten before
    // the comparison, so that run compares the picture with itself.
    if (std::getenv("VURN_WRITE_GOLDEN")) testing::WritePpm(golden, pixels, width, height);
    // Written on every run, before the comparison, so a mismatch leaves the drawn picture in the
    // temp directory to look at.
    testing::WritePpm(::testing::TempDir() + "reward_cards_and_medals_160x120.ppm", pixels, width, height);
    EXPECT_EQ(testing::CompareWithGolden(golden, pixels, width, height), 0);
}

} // namespace
} // namespace vurn
