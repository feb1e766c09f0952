// Tests of the shipped screen cover and message surface templates: the
// settings name them, they load, and their copies work as wired.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/messages/ModalMessageDialog.h"
#include "ui/messages/NotificationSystemGUI.h"
#include "ui/messages/OverlayMessage.h"
#include "ui/messages/ToastMessageManager.h"
#include "ui/tests/menus/MenuTestSupport.h"
#include "ui/transitions/ScreenLetterbox.h"
#include "ui/transitions/ScreenTransitioner.h"
#include "ui/transitions/TransitionSeams.h"

namespace vurn {
namespace {

// Follows references from the shipped settings files to template files, instantiates the templates
// in a menu test scene and exercises the copies. A reference names a bundle folder and an asset.
// LoadNamed turns it into a path and reads the template, and Copy instantiates its root and runs
// one frame before a test searches it for components. Paths are relative, so the tests need a
// working directory with the assets folder beside it. A file that cannot be read is recorded as a
// failure and yields an empty result, which the tests check before going on.
nlohmann::json ReadJson(const std::string& path) {
    auto text = engine::FileSystem::ReadAllText(path);
    EXPECT_TRUE(text) << path;
    return text ? nlohmann::json::parse(text.value) : nlohmann::json();
}

// The template a settings reference names, read from its bundle folder.
std::unique_ptr<engine::ObjectTemplate> LoadNamed(const nlohmann::json& reference) {
    // A bundle "a" and an asset name "b" give "../assets/a/b.json". An absent key contributes
    // nothing to the path, so the read below then reports the malformed path.
    const std::string path = "../assets/" + reference.value("bundle", "") + "/" + reference.value("assetName", "") + ".json";
    auto text = engine::FileSystem::ReadAllText(path);
    EXPECT_TRUE(text) << path;
    // EXPECT records a failure but does not leave the function, so this return keeps the parser
    // from using text that was not read.
    if (!text) return nullptr;
    auto asset = engine::ReadAssetJson<engine::ObjectTemplate>(text.value);
    EXPECT_TRUE(asset) << path << ": " << asset.status.message;
    return asset ? std::move(asset.value) : nullptr;
}

// Searches the root's components for the settings asset by type name, so their order in the file
// does not matter. Without a match the result is a null JSON value.
nlohmann::json BuildSettingsReference(const std::string& field) {
    const nlohmann::json settings = ReadJson("../assets/tour/settings_b/Build Settings.json");
    for (const auto& part : settings["data"]["root"]["components"])
        if (part["type"] == "vurn::BuildSettingsAsset") return part["data"][field];
    return {};
}

// Answers the transitioner with nothing to unload and no stop in progress, so the frames counted
// in the transition test come from the authored hold and reveal.
class NoHousekeeping : public IScreenTransitionServices {
public:
    bool IsStoppingTransition() const override { return false; }
    std::shared_ptr<IAssetUnloading> UnloadUnusedAssets() override { return nullptr; }
    void CollectGarbage() override {}
};

class MessageTemplateTest : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The process-wide slot refers to a member of this fixture, so TearDown has to remove it
        // before the fixture is destroyed.
        engine::ProcessInstance<IScreenTransitionServices>::InstallSelf(&housekeeping);
        ToastMessageManager::ResetStatics();
        OverlayMessage::ResetStatics();
    }
    void TearDown() override {
        ToastMessageManager::ResetStatics();
        OverlayMessage::ResetStatics();
        engine::ProcessInstance<IScreenTransitionServices>::Remove(&housekeeping);
        MenuTest::TearDown();
    }
    // Returns null if the template or its root could not be loaded; callers assert on that. The
    // frame stepped here lets the copy's components start before a test looks at them.
    engine::GameObject* Copy(const nlohmann::json& reference) {
        loaded = LoadNamed(reference);
        if (!loaded || !loaded->Root()) return nullptr;
        engine::GameObject* copy = engine::Instantiate(loaded->Root());
        Step();
        return copy;
    }
    NoHousekeeping housekeeping;
    // Held in the fixture so that the template outlives Copy and stays loaded while the test uses
    // the copy. Another Copy call releases the one before.
    std::unique_ptr<engine::ObjectTemplate> loaded;
};

TEST_F(MessageTemplateTest, TheTransitionerCopyCoversRevealsAndGrowsItsLetterbox) {
    const nlohmann::json references = ReadJson("../assets/tour/settings_b/Global References.json");
    engine::GameObject* copy = Copy(references["data"]["letterboxAndTransitionerTemplate"]);
    ASSERT_NE(copy, nullptr);
    auto* transitioner = copy->GetComponentInChildren<ScreenTransitioner>(true);
    auto* letterbox = copy->GetComponentInChildren<ScreenLetterbox>(true);
    ASSERT_NE(transitioner, nullptr);
    ASSERT_NE(letterbox, nullptr);
    // Asserted rather than expected, because the shape is dereferenced below.
    ASSERT_NE(transitioner->customUIShape.Get(), nullptr);
    ASSERT_EQ(letterbox->images.size(), 2u);

    GameStateManager::ScenesLoaded();
    Step(7);
    int callbacks = 0;
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::FadeOut, nullptr, nullptr, std::nullopt,
                                     [&] { ++callbacks; });
    // No frame has run since the call, so a snapped-on cover reports back before
    // TransitionInAndOut returns.
    EXPECT_EQ(callbacks, 1);
    CustomUIShape* shape = transitioner->customUIShape.Get();
    EXPECT_TRUE(shape->IsVisible());
    // A frame has to pass before the shape's vertices are read from its renderer.
    Step();
    // The cover is pinned to the canvas's lower left corner and spans the whole canvas.
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(copy->transform());
    ASSERT_NE(canvasRect, nullptr);
    const engine::Rect area = canvasRect->rect();
    EXPECT_GT(area.width, 0.0f);
    const auto& drawn = shape->graphic()->canvasRenderer()->vertices();
    // Vertices 0 and 2 are opposite corners, so checking these two fixes the extent of the whole
    // quad.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(drawn[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(drawn[2].position.x, area.width);
    EXPECT_FLOAT_EQ(drawn[2].position.y, area.height);
    // The vertices are local to the shape, so they alone do not say where it is. The canvas's
    // lower left corner is taken to world space and compared with the shape's position.
    const engine::Vector3 corner = canvasRect->TransformPoint(engine::Vector3(area.x, area.y, 0.0f));
    EXPECT_NEAR((shape->transform()->position() - corner).magnitude(), 0.0f, 1e-3f);
    // Lets the reveal go ahead; the frames are counted from here.
    transitioner->SetAllowScreenOut(true);
    int frames = 0;
    // The limit of 120 frames (2 s) ends the loop if the transition never finishes. The expected
    // 0.3 s is 18 frames, and the tolerance of two and a half frames accepts 16 to 20.
    while (transitioner->IsTransitioning() && frames < 120) {
        Step();
        ++frames;
    }
    // The authored hold (0.1 s) and reveal (0.2 s).
    EXPECT_NEAR(frames / 60.0, 0.3, 2.5 / 60.0);

    letterbox->SetIsOn(true);
    // Eighteen frames are 0.3 s, by which time both bars have grown to the height authored in the
    // template.
    Step(18);
    for (const auto& bar : letterbox->images) {
        EXPECT_TRUE(bar->enabled());
        EXPECT_FLOAT_EQ(bar->rectTransform()->rect().height, letterbox->letterBoxHeight);
    }
}

TEST_F(MessageTemplateTest, TheTransitionerCopyCarriesTheToastsAndTheOverlay) {
    const nlohmann::json references = ReadJson("../assets/tour/settings_b/Global References.json");
    engine::GameObject* copy = Copy(references["data"]["letterboxAndTransitionerTemplate"]);
    ASSERT_NE(copy, nullptr);
    // The static Instance is set by the copy itself; the test adds no manager of its own.
    ToastMessageManager* toasts = ToastMessageManager::Instance();
    ASSERT_NE(toasts, nullptr);
    // Checked before the loop, so that an empty list is not mistaken for a toast that failed to
    // show.
    ASSERT_EQ(toasts->toasts().size(), 3u);
    ToastMessageManager::ShowToast("Copied", 1.0f);
    ToastMessage* shown = nullptr;
    for (const auto& toast : toasts->toasts())
        if (toast->gameObject()->activeSelf()) shown = toast.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text->text(), "Copied");

    OverlayMessage* overlay = OverlayMessage::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    // The overlay becomes active and takes its text within the call, so no frame is needed before
    // the checks.
    OverlayMessage::ShowOverlayMessage("Claiming");
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->messageText->text(), "Claiming");
}

TEST_F(MessageTemplateTest, TheDialogCanvasShowsOnlyTheButtonsAMessageAsksFor) {
    // Removes the dialog state installed by the fixture, so that the copied dialog can take the
    // slot.
    engine::ProcessInstance<IModalMessageDialogState>::Remove(&dialog);
    engine::GameObject* copy = Copy(BuildSettingsReference("modalMessageDialogCanvas"));
    ASSERT_NE(copy, nullptr);
    auto* modal = copy->GetComponentInChildren<ModalMessageDialog>(true);
    ASSERT_NE(modal, nullptr);
    // All three are dereferenced below, so a button left unwired in the template stops the test
    // here instead of crashing it.
    for (const auto* button : {&modal->affirmativeButton, &modal->altButton, &modal->cancelButton})
        ASSERT_NE(button->Get(), nullptr);
    ASSERT_NE(modal->text.Get(), nullptr);
    EXPECT_FALSE(modal->container->activeSelf());
    int affirmed = 0;
    // Only the affirmative button gets a callback and a caption, so the other two must stay
    // hidden.
    modal->AddMessage("Exit", [&] { ++affirmed; }, TranslationReference("ExitGame"));
    Step();
    EXPECT_TRUE(modal->container->activeSelf());
    EXPECT_TRUE(modal->affirmativeButton->gameObject()->activeSelf());
    EXPECT_FALSE(modal->altButton->gameObject()->activeSelf());
    EXPECT_FALSE(modal->cancelButton->gameObject()->activeSelf());
    modal->affirmativeButton->onClick.Raise();
    EXPECT_EQ(affirmed, 1);
}

TEST_F(MessageTemplateTest, TheNotificationCanvasShowsANoticeThatFadesAtTheEndOfItsLife) {
    engine::GameObject* copy = Copy(BuildSettingsReference("notificationCanvasTemplate"));
    ASSERT_NE(copy, nullptr);
    auto* system = copy->GetComponentInChildren<NotificationSystemGUI>(true);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->templateNotification.Get(), nullptr);
    // The curve runs from opaque at 0 to transparent at 1.
    EXPECT_FLOAT_EQ(system->fadeCurve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(system->fadeCurve.Evaluate(1.0f), 0.0f);
    // Notices stay queued until a track is installed, so without this line the active list would
    // be empty after the step.
    engine::ProcessInstance<ITrack>::Install(Make("Track")->AddComponent<testing::FakeTrack>());
    NotificationSystemGUI::AddMessage("Saved", 3.0f);
    Step();
    ASSERT_EQ(system->activeMessages.size(), 1u);
    NotificationMessage* notice = system->activeMessages[0].Get();
    EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
    EXPECT_EQ(notice->notificationText->text(), "Saved");
    // 200 frames are 3.33 s, longer than the notice's 3 s.
    Step(200);
    EXPECT_TRUE(system->activeMessages.empty());
}

} // namespace
} // namespace vurn
