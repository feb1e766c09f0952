// Tests of the feedback pools: playing grades, the plays that show none, release, growth and dropped templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "core/debug/DebugOptions.h"
#include "judging/TrackGameplayEffects.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/track/TrackCameraRig.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

using Feedback = TrackGameplayFeedbackObjects;
using A = NoteTimingAccuracy;

// The clips the four canvas grades play. SetUp adds AccuracyPerfect to them, so the same template
// serves the direct plays and the plays by grade.
constexpr const char* kCanvasClips[] = {"TrackAccuracyPerfect", "TrackAccuracyEarly", "TrackAccuracyLate",
                                        "TrackAccuracyFailed"};

// Hands out the one camera it was given whatever index is asked for, and null until a test has set
// it.
class OneCameraRig : public ITrackCameraRig {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* GameplayCamera(int) override { return camera; }
};

// Base of the pool tests. The pools, the debug option and the process instances are static and
// outlive a test, so TearDown puts them back.
class FeedbackObjectsTest : public testing::PlayStateChartTest {
protected:
    void SetUp() override {
        PlayStateChartTest::SetUp();
        // The clips are made before the templates, as Template hands plain pointers to them to
        // each animation.
        for (const char* name : kCanvasClips) clips.push_back(Clip(name));
        clips.push_back(Clip("AccuracyPerfect"));
        DebugOptions::EnableTimingFeedback = true;
    }
    // Undoes what reaches beyond one test: active feedback, the debug option that one test turns
    // off, the gameplay variables and the camera rig. The play state goes before the base
    // fixture's teardown.
    void TearDown() override {
        Feedback::ClearFeedbackAnimation();
        DebugOptions::EnableTimingFeedback = true;
        GameplayVariables::SetInstanceForTests(nullptr);
        engine::ProcessInstance<ITrackCameraRig>::Clear();
        playState.reset();
        PlayStateChartTest::TearDown();
    }
    // A clip of half a second that moves its object.
    static std::unique_ptr<engine::AnimationClip> Clip(const std::string& name) {
        // The curve runs from 0 to 1 over 0.5 seconds, which gives the clip its length. The step
        // times in the release test are chosen around that half second.
        auto clip = std::make_unique<engine::AnimationClip>(name);
        clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
        return clip;
    }
    // A disabled template object carrying every clip.
    engine::GameObject* Template(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = Make(name, parent);
        auto* animation = object->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        // Added under the clip's own name, which is the name the plays ask for.
        for (const auto& clip : clips) animation->AddClip(clip.get(), clip->GetName());
        // The template itself stays switched off, so an active instance shows that the play
        // enabled it.
        object->SetActive(false);
        return object;
    }
    // Builds a chart with one note at 2 seconds and a play state standing at 1 second. Each call
    // replaces the play state held by the fixture, so a reference from an earlier call must not be
    // used after the next one.
    PlayState& Play(PreviewState preview = PreviewState::NotPreview, TrackType type = TrackType::Song,
                    std::vector<RewindSection> rewinds = {}) {
        setup.setupParameters.previewState = preview;
        TrackData* chart = Chart({testing::MakeNote(2.0f, Note::NormalNoteCode)}, TrackData::DifficultyType::Normal, type);
        chart->rewindSections = std::move(rewinds);
        handle = std::make_shared<testing::FakeChartHandle>();
        BuildInto(*handle, {chart});
        handle->LoadIfNeeded();
        playState = std::make_unique<PlayState>(handle);
        // Lies inside the rewind section from 0.5 to 1.5 that one test passes in, and before the
        // chart's note.
        playState->currentTrackTime = 1.0f;
        return *playState;
    }
    // A template without a pool counts as 0 instances, so a test can ask about one that was never
    // played.
    static int Instances(engine::Object* feedbackTemplate) {
        const FeedbackPool* pool = Feedback::GetFeedbackPool(feedbackTemplate);
        return pool ? pool->instances.Length : 0;
    }
    // Counts the instances on show. The active list holds indices into instances, so its length is
    // at most that of instances.
    static int ActiveIn(engine::Object* feedbackTemplate) {
        const FeedbackPool* pool = Feedback::GetFeedbackPool(feedbackTemplate);
        return pool ? pool->active.Length : 0;
    }

    // Owns the clips that the templates' animations refer to by plain pointer.
    std::vector<std::unique_ptr<engine::AnimationClip>> clips;
    std::shared_ptr<testing::FakeChartHandle> handle;
    std::unique_ptr<PlayState> playState;
};

TEST_F(FeedbackObjectsTest, PlaysTheNamedClipOnAnEnabledInstanceAndReleasesItOnceStopped) {
    engine::GameObject* parent = Make("Hud");
    engine::GameObject* feedbackTemplate = Template("Grade", parent->transform());
    PlayState& play = Play();

    engine::Animation* animation = Feedback::PlayFeedbackAnimation(play, feedbackTemplate, "AccuracyPerfect");
    ASSERT_NE(animation, nullptr);
    // The template is only copied from; playing on it directly would leave nothing to pool.
    EXPECT_NE(animation->gameObject(), feedbackTemplate);
    EXPECT_TRUE(animation->IsPlaying("AccuracyPerfect"));
    EXPECT_TRUE(animation->gameObject()->activeSelf());
    EXPECT_EQ(animation->transform()->parent(), parent->transform()) << "made under the template's parent";

    // 0.2 seconds into a clip of 0.5, so the sweep must leave the instance alone. The three
    // further steps bring the time to 0.8, past the clip's end.
    Step(1, 0.2);
    Feedback::FindUnusedTimingFeedback();
    EXPECT_EQ(ActiveIn(feedbackTemplate), 1) << "still animating";
    Step(3, 0.2);
    // This sweep is what takes a stopped instance out of the active list and switches its object
    // off, ready for the next play.
    Feedback::FindUnusedTimingFeedback();
    EXPECT_EQ(ActiveIn(feedbackTemplate), 0);
    EXPECT_FALSE(animation->gameObject()->activeSelf());

    // Reused, not remade; with every instance active the next play makes one.
    EXPECT_EQ(Feedback::PlayFeedbackAnimation(play, feedbackTemplate, "AccuracyPerfect"), animation);
    // The line above has set the first instance playing again, so nothing is unused and the pool
    // grows from one to two.
    EXPECT_NE(Feedback::PlayFeedbackAnimation(play, feedbackTemplate, "AccuracyPerfect"), animation);
    EXPECT_EQ(Instances(feedbackTemplate), 2);
    EXPECT_EQ(ActiveIn(feedbackTemplate), 2);

    // Both instances are still playing here; clearing takes them out of play without waiting for
    // their clips to end.
    Feedback::ClearFeedbackAnimation();
    EXPECT_EQ(Feedback::ActiveInstanceCount(), 0);
}

TEST_F(FeedbackObjectsTest, PlaysThatShowNoFeedbackReturnNoneAndMakeNothing) {
    // Each case departs from an ordinary play in one respect, so a failure points at the condition
    // that was not honoured.
    struct Case {
        const char* what;
        PreviewState preview;
        TrackType type;
        std::vector<RewindSection> rewinds;
    };
    RewindSection rewind;
    // The play state stands at 1.0, so this section contains it with half a second on either side.
    rewind.startTime = 0.5f;
    rewind.endTime = 1.5f;
    const Case cases[] = {
        {"preview", PreviewState::Preview, TrackType::Song, {}},
        {"input test", PreviewState::InputTest, TrackType::Song, {}},
        {"calibration", PreviewState::NotPreview, TrackType::Calibration, {}},
        {"tweak settings", PreviewState::NotPreview, TrackType::TweakSettings, {}},
        {"inside a rewind section", PreviewState::NotPreview, TrackType::Song, {rewind}},
    };
    for (const Case& c : cases) {
        // A template of its own for each case keeps the instance count free of what another case's
        // pool might hold.
        engine::GameObject* feedbackTemplate = Template(c.what);
        PlayState& play = Play(c.preview, c.type, c.rewinds);
        EXPECT_EQ(Feedback::PlayFeedbackAnimation(play, feedbackTemplate, "AccuracyPerfect"), nullptr) << c.what;
        // A null result alone would not show that the pool stayed empty, so the count is checked
        // too.
        EXPECT_EQ(Instances(feedbackTemplate), 0) << c.what;
    }
    // Play() with its defaults is a play that does show feedback, which leaves the null template
    // as the sole reason for the null result.
    EXPECT_EQ(Feedback::PlayFeedbackAnimation(Play(), nullptr, "AccuracyPerfect"), nullptr) << "missing template";
}

TEST_F(FeedbackObjectsTest, DeactivatingTwiceAndOutOfRangeIsHarmless) {
    engine::GameObject* feedbackTemplate = Template("Grade");
    // Two instances are made ahead of any play and both wait in unused, which gives the pool the
    // valid indices 0 and 1.
    Feedback::PrepoolFeedbackAnimation(feedbackTemplate, nullptr, 2);
    FeedbackPool* pool = Feedback::GetFeedbackPool(feedbackTemplate);
    ASSERT_EQ(pool->unused.Length, 2);
    // A copy of the pool's entry. It keeps the index and the object to check at the end, while
    // DeactivateInstance changes the entry in the pool.
    const FeedbackPool::Instance taken = pool->GetNewInstance();
    ASSERT_TRUE(taken.isActive);
    pool->DeactivateInstance(taken.index);
    // The second call must not put the index into unused again. Listed twice, the same instance
    // would be handed to two plays at once.
    pool->DeactivateInstance(taken.index);
    // One index below the range and, next, one above it; neither may touch the lists.
    pool->DeactivateInstance(-1);
    pool->DeactivateInstance(7);
    EXPECT_EQ(pool->active.Length, 0);
    EXPECT_EQ(pool->unused.Length, 2) << "each instance once in unused";
    EXPECT_FALSE(taken.sceneObject->activeSelf());
}

TEST_F(FeedbackObjectsTest, ADestroyedTemplateDropsItsPoolAndADestroyedInstanceIsNeverEnabled) {
    engine::GameObject* parent = Make("Canvases");
    engine::GameObject* feedbackTemplate = Template("Timing Feedback", parent->transform());
    Feedback::PrepoolFeedbackAnimation(feedbackTemplate, nullptr, 1);
    FeedbackPool* pool = Feedback::GetFeedbackPool(feedbackTemplate);
    engine::Handle<engine::GameObject> idle = pool->instances.GetElementRefOrDefault(0).sceneObject;

    // An idle instance destroyed from outside is replaced, not enabled.
    engine::Destroy(idle.Get());
    // Destroy takes effect with the frame, so a step has to pass before the object counts as gone.
    Step();
    PlayState& play = Play();
    engine::Animation* animation = Feedback::PlayFeedbackAnimation(play, feedbackTemplate, "TrackAccuracyLate");
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->gameObject()->activeSelf());
    // Still 1: the dead entry was replaced in the pool and not kept beside a new one.
    EXPECT_EQ(pool->instances.Length, 1);

    // The template dies with its canvases: play after play, the pools do not pile up.
    const std::size_t before = Feedback::FeedbackPools().size();
    // The template is a child of this object and is destroyed along with it.
    engine::Destroy(parent);
    Step();
    // The pool of a dead template is dropped by this sweep; no separate call is needed when
    // canvases go away.
    Feedback::FindUnusedTimingFeedback();
    // Compared with the earlier count and not with a fixed number, so pools left by other
    // templates do not matter.
    EXPECT_EQ(Feedback::FeedbackPools().size(), before - 1);
    EXPECT_EQ(Feedback::ActiveInstanceCount(), 0);
}

// A play state's track render with canvases whose feedback object carries the grade clips.
class TimingFeedbackTest : public FeedbackObjectsTest {
protected:
    // Builds the route a grade takes: from the play state to its render, from there to the
    // canvases, and on to their feedback object. The rig is in place before the render is added.
    void SetUp() override {
        FeedbackObjectsTest::SetUp();
        rig = std::make_shared<OneCameraRig>();
        rig->camera = Make("Camera")->AddComponent<engine::Camera>();
        engine::ProcessInstance<ITrackCameraRig>::Install(rig);
        canvasesTemplate = CanvasesTemplate();
        renderer = Make("Conductor")->AddComponent<TrackRenderer>();
        renderer->trackCanvasesAndCameraTemplate = canvasesTemplate.get();
        PlayState& play = Play();
        TrackRenderSetup renderSetup;
        renderSetup.camera = rig->camera;
        renderSetup.playState = &play;
        // Adding the render makes the canvases' copy. The render is looked up by the play state's
        // address, so a test that called Play() again would have no render for the new play state.
        renderer->AddCameraRender(renderSetup);
        TrackRenderSetupAndState* state = renderer->GetRenderForPlayState(&play);
        ASSERT_NE(state, nullptr);
        canvases = state->trackCanvasesAndCamera.Get();
        ASSERT_NE(canvases, nullptr);
        // Placed under the copied canvases, because instances are made under their template's
        // parent.
        canvasFeedback = Template("Timing Feedback", canvases->transform());
        canvases->trackTimingFeedbackObject = canvasFeedback;

        variables = Make("Gameplay Variables")->AddComponent<GameplayVariables>();
        GameplayVariables::SetInstanceForTests(variables);
    }

    // Canvases with a track camera; their feedback object is set on the copy.
    static std::unique_ptr<engine::ObjectTemplate> CanvasesTemplate() {
        // Built outside the scene, captured as a template and destroyed at once, so the canvases
        // the renderer makes are the only ones the test meets.
        engine::GameObject* root = engine::GameObject::CreateDetached("Canvases");
        auto* made = root->AddComponent<TrackCanvasesAndCamera>();
        made->trackCamera = Make("Track Camera", root->transform())->AddComponent<engine::Camera>();
        auto result = engine::ObjectTemplate::FromObject(*root);
        engine::DestroyImmediate(root);
        return result;
    }

    std::shared_ptr<OneCameraRig> rig;
    // Owns the template that the renderer refers to by plain pointer.
    std::unique_ptr<engine::ObjectTemplate> canvasesTemplate;
    TrackRenderer* renderer = nullptr;
    TrackCanvasesAndCamera* canvases = nullptr;
    engine::GameObject* canvasFeedback = nullptr;
    GameplayVariables* variables = nullptr;
};

TEST_F(TimingFeedbackTest, EachGradePlaysItsClipOnTheCanvasFeedbackAndValidPlaysNothing) {
    const std::pair<A, const char*> grades[] = {{A::Perfect, "TrackAccuracyPerfect"},
                                                {A::Early, "TrackAccuracyEarly"},
                                                {A::Late, "TrackAccuracyLate"},
                                                {A::Failed, "TrackAccuracyFailed"}};
    for (const auto& [accuracy, clip] : grades) {
        Feedback::PlayTimingFeedback(*playState, accuracy);
        FeedbackPool* pool = Feedback::GetFeedbackPool(canvasFeedback);
        // Exactly one, because each round ends by clearing the active feedback of the grade before
        // it.
        ASSERT_EQ(pool->active.Length, 1) << clip;
        // The active list holds indices, so the instance has to be fetched from instances.
        const FeedbackPool::Instance& shown = pool->instances.GetElementRefOrDefault(pool->active.Values[0]);
        EXPECT_TRUE(shown.animation->IsPlaying(clip));
        Feedback::ClearFeedbackAnimation();
    }
    // Valid is a hit without a grade to show, so no clip belongs to it and nothing may become
    // active.
    Feedback::PlayTimingFeedback(*playState, A::Valid);
    EXPECT_EQ(Feedback::ActiveInstanceCount(), 0);
}

TEST_F(TimingFeedbackTest, WithTheDebugOptionOffNeitherKindPlays) {
    // The rest of the setup is the one in which Perfect plays in the test above, so the option
    // alone accounts for the silence.
    DebugOptions::EnableTimingFeedback = false;
    Feedback::PlayTimingFeedback(*playState, A::Perfect);
    EXPECT_EQ(Feedback::ActiveInstanceCount(), 0);
    // The option is honoured before an instance is made, not merely before one is shown.
    EXPECT_EQ(Instances(canvasFeedback), 0);
}

TEST_F(TimingFeedbackTest, JudgingReachesTheGradesThroughTheRendererWhileItLives) {
    // Judging reaches the renderer through an interface registered for the process, and the grade
    // still ends up on the canvases of this play state.
    TrackGameplayEffects::PlayTimingFeedback(*playState, 0, A::Early);
    EXPECT_EQ(ActiveIn(canvasFeedback), 1);
    // The registration has to end with the renderer, so that later judging finds null and not a
    // destroyed object.
    engine::Destroy(renderer->gameObject());
    Step();
    EXPECT_EQ(engine::ProcessInstance<ITrackGameplayEffects>::Get(), nullptr);
}

} // namespace
} // namespace vurn::rendertest
