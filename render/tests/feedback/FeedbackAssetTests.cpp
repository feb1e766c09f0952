// Tests of the authored feedback objects: every template carries the clips its callers play by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "render/track/TrackCanvasesAndCamera.h"

namespace vurn::rendertest {
namespace {

// Each name plays a clip of some length on the object's animation.
void ExpectClips(const engine::GameObject* object, const std::vector<std::string>& names, const std::string& what) {
    // The fatal checks end this helper at the first missing piece, so the lines after them may use
    // the object, its animation and the state freely.
    ASSERT_NE(object, nullptr) << what;
    const auto* animation = object->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr) << what;
    // Callers start a clip by its name, so the object must not start one of its own accord as soon
    // as it is enabled.
    EXPECT_FALSE(animation->playAutomatically) << what;
    for (const std::string& name : names) {
        const engine::AnimationState* state = (*animation)[name];
        ASSERT_NE(state, nullptr) << what << ": " << name;
        EXPECT_GT(state->length(), 0.0f) << what << ": " << name;
    }
}

class FeedbackAssetTest : public fwtest::BundleTest {
protected:
    // The order counts. The resources path is settled first, root is used only after the base
    // fixture is up, and the manager is made only once Build has run over the copied and added
    // files.
    void SetUp() override {
        // The build's resources; the scene grades' bundle as it stands in the repository (tests run from render/).
        if (const char* real = std::getenv("VURN_STREAMING_ASSETS")) builtResources = std::string(real) + "/resources";
        BundleTest::SetUp();
        std::filesystem::copy(builtResources, root / "streaming" / "resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::map<std::string, std::string> files;
        // Reads a single directory level. The key is the bare file name, since the bundle's name
        // is given separately to AddBundle.
        for (const auto& entry : std::filesystem::directory_iterator("../assets/common/feedback_b")) {
            // Binary mode hands over the bytes unaltered on platforms that would translate line
            // ends.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        AddBundle("common/feedback_b", files);
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
    }
    void TearDown() override {
        // The reverse of SetUp: the manager goes before the base fixture takes down what it was
        // made on.
        manager.reset();
        BundleTest::TearDown();
    }
    std::string builtResources;
    std::optional<AssetBundleManager> manager;
};

TEST_F(FeedbackAssetTest, TheCanvasGradeObjectCounterAndSpinTargetCarryTheirClips) {
    auto* canvasesTemplate = engine::Resources::Load<engine::ObjectTemplate>("Track Canvases And Camera");
    ASSERT_NE(canvasesTemplate, nullptr);
    engine::GameObject* canvases = engine::Instantiate(canvasesTemplate);
    auto* root = canvases ? canvases->GetComponent<TrackCanvasesAndCamera>() : nullptr;
    ASSERT_NE(root, nullptr);
    // Reached through the canvases' own reference and not by name, so the test also shows that the
    // reference holds in an instantiated copy.
    engine::GameObject* grade = root->trackTimingFeedbackObject.Get();
    ExpectClips(grade, {"TrackAccuracyPerfect", "TrackAccuracyEarly", "TrackAccuracyLate", "TrackAccuracyFailed"},
                "canvas grade");
    EXPECT_FALSE(grade->activeSelf()) << "only its copies show";

    // Each pair is the template's resource name and the clips expected on it.
    for (const auto& [name, clips] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Score Over Time Effect", {"InScoreSection", "GotScore"}}, {"Spin Target Animation", {"SpinTarget"}}}) {
        auto* made = engine::Resources::Load<engine::ObjectTemplate>(name);
        ASSERT_NE(made, nullptr) << name;
        ExpectClips(engine::Instantiate(made), clips, name);
    }
    // Looping belongs to the clip, so the clip is loaded by its own path instead of being taken
    // from the object.
    const auto* counter = engine::Resources::Load<engine::AnimationClip>("Animations/Feedback/InScoreSection");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isLooping()) << "the counter plays for as long as its section scores";
}

TEST_F(FeedbackAssetTest, EachSceneGradeTemplateLoadsFromItsBundleWithItsClip) {
    for (const char* grade : {"Perfect", "Early", "Late", "Failed"}) {
        SceneObjectAssetReference reference("common/feedback_b", std::string("Accuracy ") + grade);
        // The load is tried again over frames until it succeeds. For Late the asset is "Accuracy
        // Late" with a space, while the clip looked up next is "AccuracyLate" without one.
        ASSERT_TRUE(FramesUntil([&] { return reference.AttemptLoad(); })) << grade;
        ExpectClips(engine::Instantiate(reference.asset()), {std::string("Accuracy") + grade}, grade);
    }
}

} // namespace
} // namespace vurn::rendertest
