// Tests of clips: binding their curves to a hierarchy, wrapping, events and reading them from asset files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/AssetCodec.h"
#include "engine/math/Color.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// A component with the kinds of fields clips drive.
class Driven : public MonoBehaviour, public AnimationEventReceiver {
public:
    // Neither 0 nor 1, so a real read of this field cannot be mistaken for the 0 that an unbound
    // slot gives.
    float weight = 0.25f;
    int triggerIndex = 0;
    bool lit = false;
    Color tint = Color::white;
    std::vector<int> beats;

    // Looks the function name up in the table and passes the event's integer to the matching
    // member. A name that is not in the table gives false, which SendAnimationEvent hands on to
    // its caller.
    bool OnAnimationEvent(std::string_view function, int value) override {
        static constexpr AnimationEventMethod<Driven> methods[] = {{"OnBeat", &Driven::OnBeat}};
        return DispatchAnimationEvent(*this, methods, function, value);
    }
    void OnBeat(int value) { beats.push_back(value); }

    // A curve's property must use the names given here. The binding test also reaches "enabled",
    // which this type does not list itself.
    static void DescribeFields(FieldList<Driven>& f) {
        f.Add("weight", &Driven::weight);
        f.Add("triggerIndex", &Driven::triggerIndex);
        f.Add("lit", &Driven::lit);
        f.Add("tint", &Driven::tint);
    }
};
// Registering lets clips find the type by name: the cases below reach it both as ClipDriven and
// with the full engine::tests:: prefix.
const RegisterType<Driven, MonoBehaviour> drivenRegistration{"engine::tests::ClipDriven"};

using AnimationClipTest = testing::SceneTest;

TEST_F(AnimationClipTest, BindsTransformMembersFieldsAndObjectsByPath) {
    GameObject* root = Make("Root");
    GameObject* arm = Make("Arm", root->transform());
    GameObject* hand = Make("Hand", arm->transform());
    Driven* driven = hand->AddComponent<Driven>();
    // The pose must be in place before the bindings write, since WriteDefaults returns to what was
    // there before: y is driven to 5 and goes back to 2.
    arm->transform()->SetLocalPosition({1, 2, 3});

    AnimationBindings bindings;
    bindings.Reset(root);
    struct Case {
        const char* path;
        const char* type;
        const char* property;
        bool bound;
        float value;
    };
    const Case cases[] = {
        {"Arm", "Transform", "localPosition.y", true, 2.0f},
        {"Arm", "Transform", "localEulerAngles.z", true, 0.0f},
        {"Arm", "Transform", "localScale.x", true, 1.0f},
        {"Arm/Hand", "ClipDriven", "weight", true, 0.25f},
        {"Arm/Hand", "engine::tests::ClipDriven", "triggerIndex", true, 0.0f},
        {"Arm/Hand", "ClipDriven", "lit", true, 0.0f},
        {"Arm/Hand", "ClipDriven", "tint.a", true, 1.0f},
        {"Arm/Hand", "ClipDriven", "enabled", true, 1.0f},
        {"Arm/Hand", "GameObject", "active", true, 1.0f},
        {"Arm/Hand", "ClipDriven", "beats", false, 0.0f},    // not a number
        {"Arm/Hand", "ClipDriven", "weight.x", false, 0.0f}, // a float has no members
        {"Arm/Hand", "ClipDriven", "missing", false, 0.0f},
        {"Arm/Foot", "Transform", "localPosition.x", false, 0.0f},
        {"Arm", "Transform", "localPosition.w", false, 0.0f},
        {"Arm", "NoSuchType", "weight", false, 0.0f},
    };
    std::vector<int> slots;
    for (const Case& c : cases) {
        // Add gives a slot even for a target it cannot bind, so slot numbers follow the order of
        // the cases, and an unbound slot reads as 0.
        const int slot = bindings.Add({c.path, c.type, c.property, {}});
        slots.push_back(slot);
        EXPECT_EQ(bindings.IsBound(slot), c.bound) << c.path << " " << c.property;
        EXPECT_FLOAT_EQ(bindings.Read(slot), c.value) << c.path << " " << c.property;
    }
    // The same property twice is one slot.
    EXPECT_EQ(bindings.Add({"Arm", "Transform", "localPosition.y", {}}), slots[0]);

    // One value per slot, in the order of the cases: 5 goes to localPosition.y, 90 to
    // localEulerAngles.z, 2 to localScale.x and so on. The last six fall on unbound slots and are
    // ignored. A case added above needs its value at the same place here.
    std::vector<float> values = {5, 90, 2, 0.75f, 2.6f, 1, 0.5f, 1, 1, 0, 0, 0, 0, 0, 0};
    bindings.Write(values);
    // Driving one member leaves its neighbours alone: x stays 1 and z stays 3.
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 5, 3));
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(driven->weight, 0.75f);
    // A whole-number field takes the nearest value: 2.6 becomes 3, where a plain cast would give
    // 2.
    EXPECT_EQ(driven->triggerIndex, 3);
    EXPECT_TRUE(driven->lit);
    EXPECT_FLOAT_EQ(driven->tint.a, 0.5f);

    bindings.WriteDefaults();
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(driven->weight, 0.25f);
    EXPECT_EQ(driven->triggerIndex, 0);
    EXPECT_FALSE(driven->lit);

    // A destroyed target is skipped, not written through.
    DestroyImmediate(hand);
    EXPECT_FALSE(bindings.IsBound(slots[3]));
    bindings.Write(values);
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 5, 3));
}

TEST_F(AnimationClipTest, DrivenEulerAngleKeepsItsWindingPast180) {
    GameObject* root = Make("Root");
    AnimationBindings bindings;
    bindings.Reset(root);
    const int x = bindings.Add({"", "Transform", "localEulerAngles.x", {}});
    const int y = bindings.Add({"", "Transform", "localEulerAngles.y", {}});
    // x then y written separately each frame, past the point where the
    // quaternion reads back as another euler triple.
    for (float angle = 0; angle <= 270; angle += 30) {
        // The 0 beside the angle is filler that the mask holds back, as it does the 0 for x in the
        // second write. That write must combine y with the x last driven, not with one read from
        // the rotation: an x of 120 can read back as 60 with y and z turned by 180, and putting y
        // = 10 into that triple would give a different rotation.
        const float vx[] = {angle, 0};
        const std::uint8_t onlyX[] = {1, 0};
        bindings.Write(vx, onlyX);
        const float vy[] = {0, 10};
        const std::uint8_t onlyY[] = {0, 1};
        bindings.Write(vy, onlyY);
        const Quaternion expected = Quaternion::Euler({angle, 10, 0});
        EXPECT_TRUE(root->transform()->localRotation() == expected) << angle;
    }
    (void)x;
    (void)y;
}

TEST_F(AnimationClipTest, LengthWrapAndEventsBetweenTimes) {
    AnimationClip clip("Pulse");
    clip.SetCurve("", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 2, 3));
    clip.AddEvent({1.5f, "OnBeat", 2});
    clip.AddEvent({0.0f, "OnBeat", 0});
    clip.AddEvent({0.5f, "OnBeat", 1});
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    // Events are kept in order of time, not of adding: the one at 0 was added second and comes
    // first.
    EXPECT_EQ(clip.events().front().intParameter, 0);

    auto fired = [&](float from, float to) {
        std::vector<int> out;
        clip.ForEachEventBetween(from, to, [&](const AnimationEvent& e) { out.push_back(e.intParameter); });
        return out;
    };
    clip.wrapMode = WrapMode::Once;
    EXPECT_FLOAT_EQ(clip.WrapTime(3.0f), 2.0f);
    // The range leaves out its start and takes in its end. Starting at -1 therefore reaches the
    // event at 0, and the event at 0.5 fires here but not in the next call, so frames that follow
    // each other fire it once.
    EXPECT_EQ(fired(-1, 0.5f), (std::vector<int>{0, 1}));
    EXPECT_EQ(fired(0.5f, 1.0f), std::vector<int>{});
    EXPECT_EQ(fired(0.4f, 5.0f), (std::vector<int>{1, 2})); // one frame stepping over two events
    EXPECT_EQ(fired(1.0f, 1.0f), std::vector<int>{});

    clip.wrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(clip.WrapTime(2.5f), 0.5f);
    // Times run on unwrapped, and the clip is 2 s long: 1.5 fires first, then the event at 0 falls
    // on 2.0 and the one at 0.5 on 2.5.
    EXPECT_EQ(fired(1.0f, 2.6f), (std::vector<int>{2, 0, 1}));
    clip.wrapMode = WrapMode::PingPong;
    // On the way back time is mirrored at the end: 4 - 2.5 = 1.5.
    EXPECT_FLOAT_EQ(clip.WrapTime(2.5f), 1.5f);
    // The return pass meets 1.5 at 2.5 and 0.5 at 3.5.
    EXPECT_EQ(fired(2.0f, 3.6f), (std::vector<int>{2, 1}));
}

TEST_F(AnimationClipTest, EventsReachTheReceiverOfTheObject) {
    GameObject* object = Make("Beater");
    Driven* driven = object->AddComponent<Driven>();
    EXPECT_TRUE(SendAnimationEvent(*object, {0, "OnBeat", 7}));
    EXPECT_FALSE(SendAnimationEvent(*object, {0, "OnMissing", 1}));
    EXPECT_EQ(driven->beats, std::vector<int>{7});
}

TEST_F(AnimationClipTest, ReadsFromAnAssetFileAndRefusesBadCurvesAndEvents) {
    auto clip = ReadAssetJson<AnimationClip>(R"({"type": "engine::AnimationClip", "name": "Glow", "data": {
        "wrapMode": 2,
        "curves": [{"path": "Bulb", "type": "ClipDriven", "property": "weight",
                    "curve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}}],
        "events": [{"time": 0.25, "functionName": "OnBeat", "intParameter": 3}]}})");
    ASSERT_TRUE(clip.status.Ok()) << clip.status.message;
    EXPECT_EQ(clip.value->GetName(), "Glow");
    EXPECT_TRUE(clip.value->isLooping());
    EXPECT_FLOAT_EQ(clip.value->length(), 1.0f);
    // The file lists the key at 1 before the key at 0, so a half-way value of 0.5 also shows that
    // reading puts keys in time order.
    EXPECT_FLOAT_EQ(clip.value->SampleCurve(0, 0.5f), 0.5f);

    // One bad entry refuses the whole file: the event at -1 is not merely dropped from its clip.
    const char* bad[] = {
        R"({"type": "engine::AnimationClip", "name": "A", "data": {"curves": [{"path": "", "type": "", "property": "x"}]}})",
        R"({"type": "engine::AnimationClip", "name": "B", "data": {"events": [{"time": -1, "functionName": "F"}]}})",
        R"({"type": "engine::AnimationClip", "name": "C", "data": {"events": [{"time": 1, "functionName": ""}]}})",
    };
    for (const char* text : bad) EXPECT_FALSE(ReadAssetJson<AnimationClip>(text).status.Ok()) << text;
}

} // namespace
} // namespace engine
