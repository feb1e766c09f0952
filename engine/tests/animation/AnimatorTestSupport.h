#pragma once
// Shared pieces of the animator tests: a component with fields for clips to
// drive and a function for their events, a behaviour that records what it is
// told, and controllers written as JSON text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/AssetCodec.h"
#include "engine/scene/Component.h"

namespace engine::testing {

class AnimatorDriven : public MonoBehaviour, public AnimationEventReceiver {
public:
    float level = 0.25f;
    float other = 0.0f;
    std::vector<int> beats;

    bool OnAnimationEvent(std::string_view function, int value) override {
        static constexpr AnimationEventMethod<AnimatorDriven> methods[] = {{"OnBeat", &AnimatorDriven::OnBeat}};
        return DispatchAnimationEvent(*this, methods, function, value);
    }
    void OnBeat(int value) { beats.push_back(value); }

    static void DescribeFields(FieldList<AnimatorDriven>& f) {
        f.Add("level", &AnimatorDriven::level);
        f.Add("other", &AnimatorDriven::other);
    }
};
inline const RegisterType<AnimatorDriven, MonoBehaviour> animatorDrivenRegistration{"engine::testing::AnimatorDriven"};

// Appends "<tag> enter|exit <state>" to `journal`; updates are counted.
class RecordingBehaviour : public StateMachineBehaviour {
public:
    std::string tag;
    static inline std::vector<std::string> journal;
    static inline int updates = 0;

    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Note("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Note("exit", info); }

    static void DescribeFields(FieldList<RecordingBehaviour>& f) {
        f.Base<StateMachineBehaviour>();
        f.Add("tag", &RecordingBehaviour::tag);
    }

private:
    void Note(const char* what, const AnimatorStateInfo& info) {
        const char* names[] = {"A", "B", "C", "Idle", "Flash", "Hit"};
        std::string state = "?";
        for (const char* name : names)
            if (info.IsName(name)) state = name;
        journal.push_back(tag + " " + what + " " + state);
    }
};
inline const RegisterType<RecordingBehaviour, StateMachineBehaviour> recordingBehaviourRegistration{
    "engine::testing::RecordingBehaviour"};

// The JSON of a clip curve on the driven component's field, linear from
// (0, from) to (length, to).
inline std::string Ramp(std::string_view property, float from, float to, float length = 1.0f) {
    const std::string slope = std::to_string((to - from) / length);
    return R"({"path": "", "type": "AnimatorDriven", "property": ")" + std::string(property) +
           R"(", "curve": {"keys": [{"time": 0, "value": )" + std::to_string(from) + R"(, "outTangent": )" + slope +
           R"(}, {"time": )" + std::to_string(length) + R"(, "value": )" + std::to_string(to) + R"(, "inTangent": )" +
           slope + "}]}}";
}

// A controller from the JSON of its "data"; the test fails when it is refused.
inline std::unique_ptr<AnimatorController> MakeController(const std::string& data) {
    auto read = ReadAssetJson<AnimatorController>(R"({"type": "engine::AnimatorController", "name": "Test", "data": )" +
                                                  data + "}");
    EXPECT_TRUE(read.status.Ok()) << read.status.message;
    return std::move(read.value);
}

} // namespace engine::testing
