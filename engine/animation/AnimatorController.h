#pragma once
// Animator controllers: the parameters an animator is driven by and its layers
// of state machines, authored as data. A state plays one clip; transitions
// move between states on conditions over the parameters and/or at an exit time,
// cross-fading for a duration. The controller only holds data; each Animator
// playing it keeps its own parameters, states and times.
//
// Asset file (type "engine::AnimatorController"); enumerations are stored as
// their numbers, shown here with their names:
//     {"parameters": [{"name": "Tapped", "type": 3},                 (Trigger)
//                     {"name": "Spin", "type": 0, "defaultFloat": 0.5}],   (Float)
//      "clips": [{"name": "Flash", "clip": {<AnimationClip data>}}],
//      "layers": [{"name": "Base Layer", "defaultWeight": 1, "blending": 0,   (Override)
//                  "defaultState": "Idle",
//                  "states": [{"name": "Idle", "clip": "Animations/Glow", "speed": 1,
//                              "speedParameter": "Spin",
//                              "behaviours": [{"type": "vurn::Confetti", "data": {"bursts": 2}}],
//                              "transitions": [{"destination": "Flash", "duration": 0.1,
//                                               "conditions": [{"mode": 0, "parameter": "Tapped"}]}]}],   (If)
//                  "anyStateTransitions": []}]}
//
// Clips: a state's "clip" names one of the controller's own "clips" first,
// else a resource (Resources::Load, looked up when an animator first plays the
// controller); an empty name plays nothing. A missing resource is a warning and
// the state plays nothing.
//
// Transitions: conditions all hold (none: always). With "hasExitTime" the
// transition also waits for the state's normalized time to reach "exitTime":
// on a looping clip an exit time below 1 is met on every loop (at 0.5, 1.5,
// ...), otherwise it is met from that time on. "duration" is in seconds;
// "offset" is the normalized time the destination starts at. A transition
// that fires resets the triggers its conditions name. "interruptionSource"
// says whose transitions may cut a running cross-fade short: None, the
// Current state's or the Next state's; any-state transitions always may.
// Any-state transitions take no exit time, and go to the state already
// playing only with "canTransitionToSelf".
//
// Everything named is checked when read: unknown parameters, states and
// behaviour types, conditions that do not fit their parameter's type, a
// transition with neither conditions nor an exit time, repeated names,
// numbers out of range. A refused file builds nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Fwd.h"
#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

enum class AnimatorControllerParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode : std::int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
// Override lerps the value below toward the layer's by the layer weight;
// Additive adds (the layer's value - its clip's value at time 0) x weight.
enum class AnimatorLayerBlendingMode : std::int32_t { Override = 0, Additive = 1 };
enum class TransitionInterruptionSource : std::int32_t { None = 0, Current = 1, Next = 2 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    // For bools; triggers always start reset.
    bool defaultBool = false;
    // Set when the controller is checked.
    int nameHash = 0;

    static void DescribeFields(FieldList<AnimatorControllerParameter>& f);
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    // Compared against by Greater, Less, Equals and NotEqual.
    float threshold = 0.0f;
    // The parameter's index; set when the controller is checked.
    int parameterIndex = -1;

    static void DescribeFields(FieldList<AnimatorCondition>& f);
};

struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    bool canTransitionToSelf = false;
    // The destination's index in its layer; set when the controller is checked.
    int destinationIndex = -1;

    static void DescribeFields(FieldList<AnimatorStateTransition>& f);
};

// One behaviour of a state: its registered type name and its fields' data.
struct AnimatorStateBehaviourEntry {
    std::string type;
    // The entry's "data" object as compact JSON ("{}" without one).
    std::string data = "{}";

    // A new instance of the type read from the data.
    Result<std::unique_ptr<StateMachineBehaviour>> Create() const;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
    // A float parameter that multiplies the speed; empty for none.
    std::string speedParameter;
    std::vector<AnimatorStateBehaviourEntry> behaviours;
    std::vector<AnimatorStateTransition> transitions;
    // Set when the controller is checked.
    int nameHash = 0;
    int fullPathHash = 0;
    int speedParameterIndex = -1;

    static void DescribeFields(FieldList<AnimatorState>& f);
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // Set when the controller is checked (-1 for a layer without states).
    int nameHash = 0;
    int defaultStateIndex = -1;

    static void DescribeFields(FieldList<AnimatorControllerLayer>& f);
};

// A clip kept in the controller's own file. (Shared only so that the record
// stays copyable for field reflection; the controller is its one owner.)
struct AnimatorControllerClip {
    std::string name;
    std::shared_ptr<AnimationClip> clip;

    static void DescribeFields(FieldList<AnimatorControllerClip>& f);
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }

    // -1 when there is none.
    int FindParameter(int nameHash) const;
    int FindLayer(std::string_view name) const;
    // By the hash of the state's name or of its full path.
    int FindState(int layerIndex, int stateHash) const;

    // The clip a state plays (see above); null for none. Main thread.
    AnimationClip* ResolveClip(const AnimatorState& state) const;

    // Checks what was read and sets the resolved indices and hashes; runs
    // after every read, and must be run on a controller built in code.
    Status CheckAfterDeserialize();

    static void DescribeFields(FieldList<AnimatorController>& f);

private:
    Status CheckLayer(AnimatorControllerLayer& layer, std::size_t index) const;
    Status CheckTransition(AnimatorStateTransition& transition, const AnimatorControllerLayer& layer,
                           bool anyState) const;
    Status CheckCondition(AnimatorCondition& condition) const;

    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerClip> m_clips;
    std::vector<AnimatorControllerLayer> m_layers;
};

// The behaviour entry reads {"type": "<registered name>", "data": {<fields>}}.
template <>
struct JsonTraits<AnimatorStateBehaviourEntry> {
    static void Write(const AnimatorStateBehaviourEntry& value, Json& out, JsonWriteContext& context);
    static bool Read(AnimatorStateBehaviourEntry& value, const Json& in, JsonReadContext& context);
};

template <>
struct EnumNames<AnimatorControllerParameterType> {
    static constexpr EnumEntry<AnimatorControllerParameterType> table[] = {
        {AnimatorControllerParameterType::Float, "Float"},
        {AnimatorControllerParameterType::Int, "Int"},
        {AnimatorControllerParameterType::Bool, "Bool"},
        {AnimatorControllerParameterType::Trigger, "Trigger"}};
};
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr EnumEntry<AnimatorConditionMode> table[] = {
        {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
        {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
        {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
};
template <>
struct EnumNames<AnimatorLayerBlendingMode> {
    static constexpr EnumEntry<AnimatorLayerBlendingMode> table[] = {{AnimatorLayerBlendingMode::Override, "Override"},
                                                                     {AnimatorLayerBlendingMode::Additive, "Additive"}};
};
template <>
struct EnumNames<TransitionInterruptionSource> {
    static constexpr EnumEntry<TransitionInterruptionSource> table[] = {
        {TransitionInterruptionSource::None, "None"},
        {TransitionInterruptionSource::Current, "Current"},
        {TransitionInterruptionSource::Next, "Next"}};
};

namespace detail {
inline const RegisterType<AnimatorController, Asset> animatorControllerRegistration{"engine::AnimatorController"};
} // namespace detail

} // namespace engine
