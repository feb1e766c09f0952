// Tests of the wheel's visual half: grip, wedge edges, clip planes, beat pads, shield and particle colours.
#include "judging/tests/WheelUpdateFixture.h"

namespace vurn {
namespace {

// Records what the wheel asks of rendering's particle colours.
struct RecordingParticleColors : IWheelParticleColors {
    // Entries stay in call order, and the systems are held as plain addresses, so a test can check
    // which object was recoloured and in what sequence.
    std::vector<std::pair<const engine::ParticleSystem*, NoteColorType>> recoloured;
    engine::Event<NoteColorType> changed;
    void ReplaceParticleColours(engine::ParticleSystem& system, NoteColorType type) override {
        recoloured.emplace_back(&system, type);
    }
    // The handler lives exactly as long as the returned subscription, so whoever asks for the
    // colours has to keep it. Dropping it is what ends the notifications.
    engine::EventSubscription SubscribeNoteColorChanged(std::function<void(NoteColorType)> handler) override {
        return changed.SubscribeScoped(std::move(handler));
    }
};

// The visual half: grip, wedge edges, clip planes, beat pads, shield and particle colours.
class WheelVisualPartsTest : public WheelUpdateTest {
protected:
    void SetUp() override {
        WheelUpdateTest::SetUp();
        visuals = AddVisuals();
        engine::GameObject* minClip = Make("MinClip", visuals->transform());
        // The min clip is moved one unit along x while the max clip is not, so the two transforms
        // do not coincide.
        minClip->transform()->SetLocalPosition(engine::Vector3(1.0f, 0.0f, 0.0f));
        visuals->minClipTransform = minClip->transform();
        visuals->maxClipTransform = Make("MaxClip", visuals->transform())->transform();
        engine::GameObject* gripObject = Make("Grip", visuals->transform());
        grip = gripObject->AddComponent<engine::Animation>();
        for (engine::AnimationClip* clip : {&active, &idle, &edge}) {
            // The curve runs from value 0 at time 0 to value 1 at time 1, which makes each clip
            // one second long. A playback time of 0.75 therefore also means three quarters of the
            // cycle.
            clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 1, 1));
        }
        grip->AddClip(&active, "GripWheelActive");
        grip->AddClip(&idle, "GripWheelIdle");
        visuals->gripWheelAnimation = grip;
        visuals->outerGripRotation = Make("Outer", gripObject->transform())->transform();
        visuals->innerGripRotation = Make("Inner", gripObject->transform())->transform();
        for (auto* slot : {&visuals->minWedgeAnimation, &visuals->maxWedgeAnimation}) {
            engine::Animation* animation = Make("Edge", visuals->transform())->AddComponent<engine::Animation>();
            // Both edges share one clip but each has its own Animation component, so their
            // playback times can differ.
            animation->AddClip(&edge, "WheelEdgeCycle");
            *slot = animation;
        }
        // A renderer in the visuals: the grip's material.
        engine::MeshRenderer* renderer = gripObject->AddComponent<engine::MeshRenderer>();
        // This has to be in place before a test calls InitWheel, which gathers the grip materials
        // from the renderers under the visuals.
        renderer->SetSharedMaterial(&gripMaterial);
    }
    void TearDown() override {
        // The instance is process-wide, so it would leak into the next test. Clearing it here also
        // covers a test that a failed ASSERT ends early; tests that installed none are unaffected.
        engine::ProcessInstance<IWheelParticleColors>::Clear();
        WheelUpdateTest::TearDown();
    }
    // The planes the clip transforms give.
    engine::Vector4 MinPlane() const { return MathUtils::AsVector4(MathUtils::GetPlane(*visuals->minClipTransform)); }

    WheelVisuals* visuals = nullptr;
    engine::Animation* grip = nullptr;
    // The components are given the addresses of these clips. As fixture members they outlive the
    // test body and TearDown.
    engine::AnimationClip active{"Active"}, idle{"Idle"}, edge{"Edge"};
    engine::Material gripMaterial{"Grip"};
};

TEST_F(WheelVisualPartsTest, TheGripShowsForCursorInputAndTakesTheClipPlanes) {
    wheel->InitWheel();
    ASSERT_EQ(wheel->gripWheelMaterials.size(), 1u);
    engine::Material* own = wheel->gripWheelMaterials[0].Get();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &gripMaterial) << "the visuals draw with copies of their own";
    // Only the test's input.
    wheel->wheelInputMethods.clear();
    ScriptedMethod& touch = AddMethod();

    // Touch was the last input: no grip.
    wheel->inputState.timeLastUsedNonCursorInputMethod = 10.0f;
    Update();
    EXPECT_FALSE(grip->gameObject()->activeSelf());

    // A cursor in use and engaged: the active clip, both rotations at the drawn angle.
    wheel->inputState.timeLastUsedCursorInputMethod = 20.0f;
    // The later time stamp decides which kind of input counts as current: 20 against 0 now picks
    // the cursor, where the 10 set above picked the other kind.
    wheel->inputState.timeLastUsedNonCursorInputMethod = 0.0f;
    touch.next = Turn(12.0f);
    Update();
    ASSERT_TRUE(grip->gameObject()->activeSelf());
    EXPECT_TRUE(grip->IsPlaying("GripWheelActive"));
    const float drawn = wheel->wheelState.visualAngle;
    // Euler angles are compared in the range 0 to 360, so a drawn angle of -12 has to be wrapped
    // to 348 first.
    EXPECT_NEAR(visuals->innerGripRotation->localRotation().eulerAngles().z, MathUtils::Repeat(drawn, 360.0f), 1e-3f);
    EXPECT_EQ(own->GetVector("_ClipPlaneMin"), MinPlane());
    EXPECT_EQ(gripMaterial.GetVector("_ClipPlaneMin"), engine::Vector4()) << "the shared material is untouched";

    // Let go: idle, and the inner grip follows the cursor while the outer keeps the drawn angle.
    touch.next = WheelInputState();
    // A cursor angle of 5 differs from the drawn angle left by the turn, so the two grips can be
    // told apart.
    wheel->wheelState.cursorAngle = 5.0f;
    Update();
    EXPECT_TRUE(grip->IsPlaying("GripWheelIdle"));
    EXPECT_FALSE(grip->IsPlaying("GripWheelActive"));
    EXPECT_NEAR(visuals->innerGripRotation->localRotation().eulerAngles().z, 5.0f, 1e-3f);
    EXPECT_NEAR(visuals->outerGripRotation->localRotation().eulerAngles().z,
                MathUtils::Repeat(wheel->wheelState.visualAngle, 360.0f), 1e-3f);
}

TEST_F(WheelVisualPartsTest, TheWedgeEdgesCycleEveryThirtyDegreesHalfACycleApart) {
    ScriptedMethod& touch = AddMethod();
    struct Case {
        float angle, minTime, maxTime;
    };
    // The min edge's time is the fraction of angle / 30, and the max edge's is half a cycle
    // further on, wrapped at 1. For 352.5 degrees, 352.5 / 30 = 11.75 gives 0.75, and 0.75 + 0.5 =
    // 1.25 gives 0.25.
    for (const Case& c : {Case{0.0f, 0.0f, 0.5f}, Case{15.0f, 0.5f, 0.0f}, Case{45.0f, 0.5f, 0.0f},
                          Case{352.5f, 0.75f, 0.25f}}) {
        // Both angles are set to the same value and the input is empty, so Update has no turn to
        // draw and the expected times depend on the case's angle alone.
        wheel->wheelState.currentAngle = c.angle;
        wheel->wheelState.visualAngle = c.angle;
        touch.next = WheelInputState();
        Update();
        ASSERT_FLOAT_EQ(wheel->wheelState.visualAngle, c.angle);
        EXPECT_NEAR((*visuals->minWedgeAnimation.Get())["WheelEdgeCycle"]->time, c.minTime, 1e-5f) << c.angle;
        EXPECT_NEAR((*visuals->maxWedgeAnimation.Get())["WheelEdgeCycle"]->time, c.maxTime, 1e-5f) << c.angle;
    }
}

TEST_F(WheelVisualPartsTest, WedgeMaterialsAreSharedCopiesAndOnlyClipableOnesGetThePlanes) {
    engine::Material clipable("Clipable"), plain("Plain");
    // Having _ClipPlaneMax is what marks a material as clipable; the plain one lacks it. The 9 is
    // there to show later that the source was not written to.
    clipable.SetVector("_ClipPlaneMax", engine::Vector4(0, 0, 0, 9));
    // The list holds a repeated material and an empty slot. The result keeps the length and order
    // of the slots, and an empty slot stays empty.
    const std::vector<engine::Handle<engine::Material>> slots = {&clipable, &plain, &clipable, {}};
    const auto first = wheel->GetMaterialInstances(slots);
    const auto second = wheel->GetMaterialInstances(slots);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], first[2]) << "one copy per source material";
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_NE(first[0].Get(), &clipable);
    EXPECT_FALSE(first[3]);
    // The clipable copy is registered once, although two slots and two calls asked for it.
    ASSERT_EQ(wheel->clipableMaterials.size(), 1u);
    EXPECT_EQ(wheel->clipableMaterials[0], first[0]);

    AddMethod();
    Update();
    EXPECT_EQ(first[0]->GetVector("_ClipPlaneMin"), MinPlane());
    EXPECT_EQ(first[1]->GetVector("_ClipPlaneMin"), engine::Vector4());
    EXPECT_EQ(clipable.GetVector("_ClipPlaneMax"), engine::Vector4(0, 0, 0, 9));
}

TEST_F(WheelVisualPartsTest, ParticlesTakeTheirColoursAtSetUpAndOnScratchOrBeatChanges) {
    auto colors = std::make_shared<RecordingParticleColors>();
    // The instance must be installed before InitWheel, which does the first recolouring and
    // subscribes to later changes.
    engine::ProcessInstance<IWheelParticleColors>::Install(colors);
    engine::ParticleSystem* scratch = Make("Scratch", visuals->transform())->AddComponent<engine::ParticleSystem>();
    visuals->scratchParticlesLeft = scratch;
    engine::GameObject* container = Make("BeatHold", visuals->transform());
    visuals->beatHoldParticleContainer = container->transform();
    engine::ParticleSystem* hold = Make("Hold", container->transform())->AddComponent<engine::ParticleSystem>();
    // A rate other than zero is needed to show that InitWheel is what stops the emission.
    scratch->emission.rateOverTime = 30.0f;

    wheel->InitWheel();
    EXPECT_FLOAT_EQ(scratch->emission.rateOverTime, 0.0f);
    // The hold system was never assigned directly; the wheel finds it under the container.
    ASSERT_EQ(wheel->beatHoldParticleEffectSystems.size(), 1u);
    using Recolour = std::pair<const engine::ParticleSystem*, NoteColorType>;
    EXPECT_EQ(colors->recoloured,
              (std::vector<Recolour>{{scratch, NoteColorType::Scratch}, {hold, NoteColorType::Beat}}));

    colors->recoloured.clear();
    colors->changed.Raise(NoteColorType::NoteA);
    EXPECT_TRUE(colors->recoloured.empty()) << "other colours are ignored";
    // One Beat change recolours both systems, the scratch one included, hence two entries.
    colors->changed.Raise(NoteColorType::Beat);
    EXPECT_EQ(colors->recoloured.size(), 2u);

    // A destroyed wheel hears no more changes.
    colors->recoloured.clear();
    // The recorder and its event outlive the wheel here, so raising the event afterwards is valid
    // and shows that the subscription ended with the wheel.
    engine::DestroyImmediate(object);
    colors->changed.Raise(NoteColorType::Scratch);
    EXPECT_TRUE(colors->recoloured.empty());
}

TEST_F(WheelVisualPartsTest, BeatPadsAndTheShieldGetTheirAnimatorCalls) {
    auto controller = engine::ReadAssetJson<engine::AnimatorController>(
        R"({"type": "engine::AnimatorController", "name": "Pads", "data": {
            "parameters": [{"name": "BeatHit", "type": 3}, {"name": "BeatHold", "type": 2},
                           {"name": "HasShield", "type": 2, "defaultBool": false},
                           {"name": "Level", "type": 0, "defaultFloat": 0.25}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "WheelShieldOut"}]}]}})");
    ASSERT_TRUE(controller.status.Ok()) << controller.status.message;
    // Without pads nothing happens.
    wheel->AnimateBeatPads("BeatHit");
    engine::Animator* pads = object->AddComponent<engine::Animator>();
    // The animators get a raw pointer; the local controller result keeps ownership until the test
    // ends.
    pads->runtimeAnimatorController = controller.value.get();
    pads->Rebind();
    wheel->beatPads = pads;
    wheel->AnimateBeatPads("BeatHit");
    wheel->SetBeatPadAnimationBool("BeatHold", true);
    EXPECT_TRUE(pads->IsTriggerSet("BeatHit"));
    EXPECT_TRUE(pads->GetBool("BeatHold"));

    engine::GameObject* shieldObject = Make("Shield", visuals->transform());
    WheelShieldVisual* shield = shieldObject->AddComponent<WheelShieldVisual>();
    engine::Animator* shieldAnimator = shieldObject->AddComponent<engine::Animator>();
    shieldAnimator->runtimeAnimatorController = controller.value.get();
    shieldAnimator->Rebind();
    shield->animator = shieldAnimator;
    visuals->shieldVisuals = shield;
    // All three parameters are moved off their defaults, so that the reset in NewTrackPlaying can
    // be seen: true back to false, 3 back to 0.25, and a pending trigger cleared.
    shieldAnimator->SetBool("HasShield", true);
    shieldAnimator->SetFloat("Level", 3.0f);
    shieldAnimator->SetTrigger("BeatHit");
    PlayState playState;
    wheel->NewTrackPlaying(playState);
    EXPECT_FALSE(shieldAnimator->GetBool("HasShield"));
    EXPECT_FLOAT_EQ(shieldAnimator->GetFloat("Level"), 0.25f);
    EXPECT_FALSE(shieldAnimator->IsTriggerSet("BeatHit"));
    // The expected state is the second one listed, not Idle, so the check shows that the state was
    // actually played.
    EXPECT_EQ(shieldAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash,
              engine::Animator::StringToHash("WheelShieldOut"));
}

} // namespace
} // namespace vurn
