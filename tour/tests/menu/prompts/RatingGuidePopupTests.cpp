// Tests of the rating prompt: which panel the hearts lead to, the hearts
// fixed by the first tap, the records of each step, and the store page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/application/OpenURL.h"
#include "engine/content/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "progression/tests/ProgressionFixture.h"
#include "tour/menu/options/DeploymentSettings.h"
#include "tour/menu/prompts/RatingGuidePopup.h"

namespace vurn::progression_testing {
namespace {

using Stage = IAnalyticsFront::RatingPopupStage;
using Action = IAnalyticsFront::RatingPopupAction;

// Drives a hand-built rating prompt through taps and button presses, and checks the panels, the
// analytics records and the store launch. SetUp installs a recording analytics front, deployment
// settings and a URL launcher, then wires the popup and shows it, so each test starts on the
// hearts panel. Tests that look at a later step clear the recorded events first and compare what
// follows exactly, order included. Waits of 24 steps let panel changes and the popup's destruction
// finish.
class RatingAnalytics : public IAnalyticsFront {
public:
    std::vector<std::pair<Stage, Action>> events;
    void logRatingPopup(RatingPopupStage stage, RatingPopupAction action) override { events.emplace_back(stage, action); }
};

// Builds the popup from plain objects instead of the authored template, so these tests depend on
// the popup's code and not on asset contents.
class RatingGuidePopupTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The popup's first record is made during ShowRatingGuide, so the recorder has to be in
        // place before that call. Only a pointer is handed over; the fixture keeps the object.
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&analytics);
        deployment = engine::CreateAsset<DeploymentSettings>();
        deployment->storePageAddress = "https://play.example.org/store/vurn";
        engine::ProcessInstance<DeploymentSettings>::Install(deployment.get());
        // The launcher keeps the arguments instead of starting a program. It captures this, so
        // TearDown must replace it before the fixture goes away.
        engine::SetURLLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return engine::Status{};
        });
        engine::GameObject* object = engine::GameObject::Create("Rating Guide");
        popup = object->AddComponent<RatingGuidePopup>();
        popup->Dim = Child("Dim", object);
        popup->RatingMover = Panel("Rating", object);
        popup->FeedbackMover = Panel("Feedback", object);
        popup->HighRatingMover = Panel("HighRating", object);
        popup->FeedBackBtn = Child("FeedBack", popup->FeedbackMover.Get()->gameObject())->AddComponent<engine::Button>();
        popup->GoToRatingBtn = Child("GoToRating", popup->HighRatingMover.Get()->gameObject())->AddComponent<engine::Button>();
        engine::GameObject* hearts = Child("Hearts", popup->RatingMover.Get()->gameObject());
        popup->HeartGroup = hearts->transform();
        popup->heartCanvasGroup = hearts->AddComponent<engine::CanvasGroup>();
        // Only toggles are added here. Tap later fetches a RatingHeartTrigger from each heart, so
        // that component has to be there by the time the popup has been shown.
        for (int i = 0; i < 5; ++i) Child("Heart", hearts)->AddComponent<engine::Toggle>();
        // Called last, once all references and the five hearts are in place; the wait after it
        // lets the opening finish before a test acts.
        popup->ShowRatingGuide();
        Seconds(0.4);
    }
    // The launcher, settings and analytics are withdrawn while the fixture's members still exist,
    // since all three refer to them. The base TearDown comes last, mirroring SetUp.
    void TearDown() override {
        engine::SetURLLauncher({});
        engine::ProcessInstance<DeploymentSettings>::Clear();
        engine::ProcessInstance<IAnalyticsFront>::Remove(&analytics);
        ProgressionTest::TearDown();
    }
    static engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // A panel with its close button where the prompt looks for it.
    static engine::Transform* Panel(const char* name, engine::GameObject* parent) {
        engine::GameObject* panel = Child(name, parent);
        // The inner call runs first, giving the path TourPopupBackground/CloseButton below the
        // panel.
        Child("CloseButton", Child("TourPopupBackground", panel))->AddComponent<engine::Button>();
        // Panels start inactive, so one found active later was shown by the popup.
        panel->SetActive(false);
        return panel->transform();
    }
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Takes a zero-based index, so Tap(2) is the third heart. It calls the trigger directly, which
    // goes round the canvas group's interactable flag; a repeated tap therefore tests the popup's
    // own handling.
    void Tap(int heart) {
        engine::Transform* group = popup->HeartGroup.Get();
        group->GetChild(heart)->gameObject()->GetComponent<RatingHeartTrigger>()->onClick();
    }
    // Reads the toggles in heartList order, the first heart at index 0.
    std::vector<bool> HeartsOn() const {
        std::vector<bool> on;
        for (const auto& heart : popup->heartList()) on.push_back(heart.Get()->isOn());
        return on;
    }
    void CheckTap(int heart, bool high, Action action);
    bool Shown(const engine::Handle<engine::Transform>& mover) const { return mover.Get()->gameObject()->activeSelf(); }

    RatingAnalytics analytics;
    std::unique_ptr<DeploymentSettings> deployment;
    std::vector<std::vector<std::string>> launched;
    // Not owned here. Some tests end with the popup destroyed, after which this pointer must not
    // be used.
    RatingGuidePopup* popup = nullptr;
};

// The toggles themselves are not interactable while their canvas group is, so a heart lights
// through its trigger rather than by toggling itself. The exact event list also shows that opening
// is recorded once.
TEST_F(RatingGuidePopupTest, InitialisingTurnsTheHeartsOffAndShowsTheHearts) {
    ASSERT_EQ(popup->heartList().size(), 5u);
    EXPECT_EQ(HeartsOn(), std::vector<bool>(5, false));
    for (const auto& heart : popup->heartList()) EXPECT_FALSE(heart.Get()->interactable());
    EXPECT_TRUE(popup->heartCanvasGroup.Get()->interactable());
    EXPECT_TRUE(Shown(popup->RatingMover));
    EXPECT_TRUE(popup->Dim.Get()->activeSelf());
    EXPECT_EQ(analytics.events, (std::vector<std::pair<Stage, Action>>{{Stage::heart, Action::show}}));
}

// One tap: the record, the lit hearts held against a second tap, and the panel it leads to.
void RatingGuidePopupTest::CheckTap(int heart, bool high, Action action) {
    analytics.events.clear();
    Tap(heart);
    EXPECT_EQ(analytics.events, (std::vector<std::pair<Stage, Action>>{{Stage::heart, action}}));
    // A second tap on the first heart would leave one heart lit if it were accepted. The later
    // count of two events shows that it adds no record either.
    Tap(0);
    std::vector<bool> lit(5, false);
    // Every heart up to the tapped one is lit: heart 2 gives on, on, on, off, off.
    for (int i = 0; i <= heart; ++i) lit[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(HeartsOn(), lit) << "the first tap holds";
    EXPECT_FALSE(popup->heartCanvasGroup.Get()->interactable());
    Seconds(0.4);
    EXPECT_FALSE(Shown(popup->RatingMover));
    EXPECT_EQ(Shown(popup->HighRatingMover), high);
    EXPECT_EQ(Shown(popup->FeedbackMover), !high);
    ASSERT_EQ(analytics.events.size(), 2u);
    // The second event belongs to the panel that opened: score for the high rating, feedback
    // otherwise.
    EXPECT_EQ(analytics.events[1], std::make_pair(high ? Stage::score : Stage::feedback, Action::show));
}

// Together with the next test this pins the boundary: index 2, three hearts, leads to feedback,
// and index 3, four hearts, to the high rating panel.
TEST_F(RatingGuidePopupTest, ThreeHeartsLeadToTheFeedbackPanel) { CheckTap(2, false, Action::heart_3); }

TEST_F(RatingGuidePopupTest, FourHeartsLeadToTheHighRatingPanel) { CheckTap(3, true, Action::heart_4); }

TEST_F(RatingGuidePopupTest, GoingToTheStoreRecordsRatesAndOpensTheStorePage) {
    // Five hearts open the high rating panel, whose button is pressed below once the change has
    // had 24 steps.
    Tap(4);
    Seconds(0.4);
    analytics.events.clear();
    popup->GoToRatingBtn.Get()->Press();
    // Checked without a step in between, so the record, the rated mark and the launch must all
    // happen within the press itself.
    EXPECT_EQ(analytics.events, (std::vector<std::pair<Stage, Action>>{{Stage::score, Action::of_course}}));
    EXPECT_EQ(Value(Store().PlayerHasRated), 1);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://play.example.org/store/vurn"}));
    // The handle is taken while the popup still exists. Its Get turns null once the popup is
    // destroyed, which the raw pointer could not show.
    const engine::Handle<RatingGuidePopup> held(popup);
    Seconds(0.4);
    EXPECT_EQ(held.Get(), nullptr) << "destroyed after the close";
}

TEST_F(RatingGuidePopupTest, ACloseButtonRecordsCancelWithTheStageAndDestroysThePopup) {
    analytics.events.clear();
    popup->closeButtonOf(popup->RatingMover.Get())->Press();
    // The stage recorded with cancel is that of the panel being closed, here the hearts. The empty
    // launch list at the end confirms that no page was opened.
    EXPECT_EQ(analytics.events, (std::vector<std::pair<Stage, Action>>{{Stage::heart, Action::cancel}}));
    const engine::Handle<RatingGuidePopup> held(popup);
    Seconds(0.4);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_TRUE(launched.empty());
}

TEST_F(RatingGuidePopupTest, TheFeedbackButtonRecordsFeedbackAndDestroysThePopup) {
    // A single heart is the lowest rating and leads to the feedback panel. Clearing the events
    // afterwards leaves only the record made by the button.
    Tap(0);
    Seconds(0.4);
    analytics.events.clear();
    popup->FeedBackBtn.Get()->Press();
    EXPECT_EQ(analytics.events, (std::vector<std::pair<Stage, Action>>{{Stage::feedback, Action::feedback}}));
    const engine::Handle<RatingGuidePopup> held(popup);
    Seconds(0.4);
    EXPECT_EQ(held.Get(), nullptr);
}

} // namespace
} // namespace vurn::progression_testing
