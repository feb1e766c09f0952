// Tests of controller files: what is read and resolved, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/AssetCodec.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/animation/AnimatorTestSupport.h"

namespace engine {
namespace {

using testing::MakeController;
using testing::Ramp;
using testing::RecordingBehaviour;

using AnimatorControllerTest = testing::SceneTest;

// Reads controllers from JSON and checks both outcomes: one file whose names all resolve, and a
// table of files that must be refused. Reading turns the names of states, parameters and
// destinations into indexes, so the expected numbers follow the order of the lists in the text.
// The good controller is also written, read and written again, and the two texts are compared.
// Each bad file must give an error that names its fault and no controller.
TEST_F(AnimatorControllerTest, ReadsParametersClipsLayersAndResolvesWhatTheyName) {
    // Ramp returns the text of a curve, which is joined in between two raw strings; the list
    // opened before it is closed by the piece after it.
    auto controller = MakeController(R"({
        "parameters": [{"name": "Tapped", "type": 3}, {"name": "Spin", "type": 0, "defaultFloat": 0.5},
                       {"name": "State", "type": 1, "defaultInt": 2}, {"name": "Held", "type": 2, "defaultBool": true}],
        "clips": [{"name": "Flash", "clip": {"wrapMode": 2, "curves": [)" + Ramp("level", 0, 1, 0.5f) + R"(]}}],
        "layers": [
            {"name": "Base Layer", "defaultState": "Flash", "states": [
                {"name": "Idle", "transitions": [{"destination": "Flash", "conditions": [{"mode": 0, "parameter": "Tapped"}]}]},
                {"name": "Flash", "clip": "Flash", "speedParameter": "Spin",
                 "behaviours": [{"type": "engine::testing::RecordingBehaviour", "data": {"tag": "t"}}]}]},
            {"name": "HEAT", "defaultWeight": 0, "blending": 1, "states": [{"name": "Glow"}],
             "anyStateTransitions": [{"destination": "Glow", "canTransitionToSelf": true,
                                      "conditions": [{"mode": 2, "parameter": "State", "threshold": 1}]}]}]})");
    // Stops the test on a null controller, since everything below dereferences it.
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->parameters().size(), 4u);
    // Parameters are looked up by the hash of their name, and the result is the place in the list:
    // Spin comes second, so 1.
    EXPECT_EQ(controller->FindParameter(AnimatorStringToHash("Spin")), 1);
    EXPECT_EQ(controller->parameters()[2].defaultInt, 2);
    EXPECT_TRUE(controller->parameters()[3].defaultBool);
    ASSERT_EQ(controller->layers().size(), 2u);
    const AnimatorControllerLayer& base = controller->layers()[0];
    // The layer names Flash, its second state, as the default; being listed first does not make
    // Idle the default here.
    EXPECT_EQ(base.defaultStateIndex, 1);
    EXPECT_EQ(base.states[0].transitions[0].destinationIndex, 1);
    EXPECT_EQ(base.states[0].transitions[0].conditions[0].parameterIndex, 0);
    EXPECT_EQ(base.states[1].speedParameterIndex, 1);
    // The hash may cover the layer's name as well as the state's. The search stays within the
    // layer given: Flash is a state of layer 0 only, so asking layer 1 gives -1, the answer for a
    // state that is not found.
    EXPECT_EQ(controller->FindState(0, AnimatorStringToHash("Base Layer.Flash")), 1);
    EXPECT_EQ(controller->FindState(1, AnimatorStringToHash("Flash")), -1);
    EXPECT_EQ(controller->FindLayer("HEAT"), 1);
    EXPECT_EQ(controller->layers()[1].blending, AnimatorLayerBlendingMode::Additive);

    // The controller's own clip comes first; an empty name is no clip.
    const AnimationClip* clip = controller->ResolveClip(base.states[1]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Flash");
    EXPECT_TRUE(clip->isLooping());
    EXPECT_EQ(controller->ResolveClip(base.states[0]), nullptr);

    // Behaviours are made from their data.
    auto made = base.states[1].behaviours[0].Create();
    ASSERT_TRUE(made.status.Ok()) << made.status.message;
    // The behaviour is held by a base type, so the cast proves that the type named in the file was
    // built, and the tag that its data was read into it.
    auto* recording = dynamic_cast<RecordingBehaviour*>(made.value.get());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->tag, "t");

    // What is written reads back the same.
    auto again = ReadAssetJson<AnimatorController>(WriteAssetJson(*controller));
    ASSERT_TRUE(again.status.Ok()) << again.status.message;
    // The behaviour's data is held as JSON text in compact form: the blank after the colon in the
    // source above is gone.
    EXPECT_EQ(again.value->layers()[0].states[1].behaviours[0].data, R"({"tag":"t"})");
    // Comparing whole texts also covers written members that no check above looks at, so one that
    // is lost or altered on reading shows up here.
    EXPECT_EQ(WriteAssetJson(*again.value), WriteAssetJson(*controller));
}

TEST_F(AnimatorControllerTest, RefusesFilesThatNameWhatIsNotThereOrDoNotFit) {
    struct Case {
        // Printed when a check fails, to tell which entry of the table it was.
        const char* what;
        // Just the value of the "data" member; the loop below puts the asset's type and name
        // around it.
        const char* data;
        const char* message;  // a part of the error
    };
    // A condition's mode must suit its parameter's type. Mode 0, If, is accepted for the trigger
    // Tapped above but refused for a Float; Equals is refused for a Float, while a Bool refuses
    // Greater. Names clash even when the entries differ: P is listed once without a type and once
    // with type 2. A new case should have a single fault, or its message may come from another
    // one.
    const Case cases[] = {
        {"unknown parameter in a condition",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"destination": "A",
             "conditions": [{"mode": 0, "parameter": "Tap"}]}]}]}]})",
         "unknown parameter 'Tap'"},
        {"default state not in the layer", R"({"layers": [{"name": "L", "defaultState": "B", "states": [{"name": "A"}]}]})",
         "default state 'B'"},
        {"destination not in the layer",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"destination": "B", "hasExitTime": true}]}]}]})",
         "destination 'B'"},
        {"If on a float",
         R"({"parameters": [{"name": "P", "type": 0}], "layers": [{"name": "L", "states": [{"name": "A",
             "transitions": [{"destination": "A", "conditions": [{"mode": 0, "parameter": "P"}]}]}]}]})",
         "If does not fit the Float parameter 'P'"},
        {"Equals on a float",
         R"({"parameters": [{"name": "P", "type": 0}], "layers": [{"name": "L", "states": [{"name": "A",
             "transitions": [{"destination": "A", "conditions": [{"mode": 4, "parameter": "P"}]}]}]}]})",
         "Equals does not fit"},
        {"Greater on a bool",
         R"({"parameters": [{"name": "P", "type": 2}], "layers": [{"name": "L", "states": [{"name": "A",
             "transitions": [{"destination": "A", "conditions": [{"mode": 2, "parameter": "P"}]}]}]}]})",
         "Greater does not fit"},
        {"unknown condition mode",
         R"({"parameters": [{"name": "P", "type": 2}], "layers": [{"name": "L", "states": [{"name": "A",
             "transitions": [{"destination": "A", "conditions": [{"mode": 9, "parameter": "P"}]}]}]}]})",
         "unknown condition mode"},
        {"unknown parameter type", R"({"parameters": [{"name": "P", "type": 7}]})", "unknown type"},
        {"parameter twice", R"({"parameters": [{"name": "P"}, {"name": "P", "type": 2}]})", "listed twice"},
        {"state twice", R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "listed twice"},
        {"layer twice", R"({"layers": [{"name": "L"}, {"name": "L"}]})", "listed twice"},
        {"layer without a name", R"({"layers": [{"states": []}]})", "no name"},
        {"neither conditions nor exit time",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"destination": "A"}]}]}]})",
         "conditions or an exit time"},
        {"any-state exit time",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "anyStateTransitions": [{"destination": "A",
             "hasExitTime": true}]}]})",
         "no exit time"},
        {"negative duration",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"destination": "A", "hasExitTime": true,
             "duration": -1}]}]}]})",
         "duration"},
        {"weight above 1", R"({"layers": [{"name": "L", "defaultWeight": 2}]})", "weight"},
        {"unknown blending", R"({"layers": [{"name": "L", "blending": 5}]})", "blending"},
        {"speed parameter not a float",
         R"({"parameters": [{"name": "P", "type": 1}], "layers": [{"name": "L", "states": [{"name": "A",
             "speedParameter": "P"}]}]})",
         "speed parameter 'P'"},
        {"unknown behaviour type",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "behaviours": [{"type": "NoSuchBehaviour"}]}]}]})",
         "NoSuchBehaviour"},
        {"a component is no behaviour",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "behaviours": [{"type": "engine::Animator"}]}]}]})",
         "engine::Animator"},
        {"behaviour data of the wrong kind",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "behaviours": [
             {"type": "engine::testing::RecordingBehaviour", "data": {"tag": 5}}]}]}]})",
         "tag"},
        {"clip without data", R"({"clips": [{"name": "C"}]})", "clip data"},
        {"not JSON", R"({"layers": [)", ""},
    };
    for (const Case& c : cases) {
        // The leading std::string lets the pieces be joined with +, and the last brace closes the
        // asset object opened in front of the data.
        auto read = ReadAssetJson<AnimatorController>(
            std::string(R"({"type": "engine::AnimatorController", "name": "Bad", "data": )") + c.data + "}");
        EXPECT_FALSE(read.status.Ok()) << c.what;
        // Matching a part leaves the rest of the wording free to change, yet still tells the
        // intended refusal from some other error.
        EXPECT_NE(read.status.message.find(c.message), std::string::npos) << c.what << ": " << read.status.message;
        // A refused file leaves no half-resolved controller behind, even where the fault sits deep
        // inside one state of a layer.
        EXPECT_EQ(read.value, nullptr) << c.what;
    }
}

} // namespace
} // namespace engine
