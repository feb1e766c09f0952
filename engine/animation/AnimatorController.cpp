// AnimatorController: its fields, the checks of what was read, and lookups.
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <set>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Failures from the checks below carry the BadData code and only the message grows on the way up,
// as each caller prefixes where it was: "layer 'Base Layer': state 'Idle': transition 0: ...".
Status Bad(std::string message) { return Status::Failure(ErrorCode::BadData, std::move(message)); }

// Enumerations are read as plain numbers, so a file can hold a value that has no enumerator, such
// as 9 for a parameter type. A new enumerator needs its EnumNames entry too, or files using it are
// refused.
template <NamedEnum E>
bool IsNamed(E value) {
    return !EnumToName(value).empty();
}

bool IsBoolean(AnimatorControllerParameterType type) {
    return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

} // namespace

// The strings are the keys in the asset file, so renaming one stops existing files from filling
// that field. The hashes and resolved indices are left out here and in the records below, because
// CheckAfterDeserialize derives them again.
void AnimatorControllerParameter::DescribeFields(FieldList<AnimatorControllerParameter>& f) {
    f.Add("name", &AnimatorControllerParameter::name);
    f.Add("type", &AnimatorControllerParameter::type);
    f.Add("defaultFloat", &AnimatorControllerParameter::defaultFloat);
    f.Add("defaultInt", &AnimatorControllerParameter::defaultInt);
    f.Add("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::DescribeFields(FieldList<AnimatorCondition>& f) {
    f.Add("mode", &AnimatorCondition::mode);
    f.Add("parameter", &AnimatorCondition::parameter);
    f.Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorStateTransition::DescribeFields(FieldList<AnimatorStateTransition>& f) {
    f.Add("destination", &AnimatorStateTransition::destination);
    f.Add("conditions", &AnimatorStateTransition::conditions);
    f.Add("hasExitTime", &AnimatorStateTransition::hasExitTime);
    f.Add("exitTime", &AnimatorStateTransition::exitTime);
    f.Add("duration", &AnimatorStateTransition::duration);
    f.Add("offset", &AnimatorStateTransition::offset);
    f.Add("interruptionSource", &AnimatorStateTransition::interruptionSource);
    f.Add("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

void AnimatorState::DescribeFields(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name);
    f.Add("clip", &AnimatorState::clip);
    f.Add("speed", &AnimatorState::speed);
    f.Add("speedParameter", &AnimatorState::speedParameter);
    f.Add("behaviours", &AnimatorState::behaviours);
    f.Add("transitions", &AnimatorState::transitions);
}

void AnimatorControllerLayer::DescribeFields(FieldList<AnimatorControllerLayer>& f) {
    f.Add("name", &AnimatorControllerLayer::name);
    f.Add("defaultWeight", &AnimatorControllerLayer::defaultWeight);
    f.Add("blending", &AnimatorControllerLayer::blending);
    f.Add("defaultState", &AnimatorControllerLayer::defaultState);
    f.Add("states", &AnimatorControllerLayer::states);
    f.Add("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
}

void AnimatorControllerClip::DescribeFields(FieldList<AnimatorControllerClip>& f) {
    f.Add("name", &AnimatorControllerClip::name);
    f.Add("clip", &AnimatorControllerClip::clip);
}

void AnimatorController::DescribeFields(FieldList<AnimatorController>& f) {
    f.Base<Asset>();
    f.Add("parameters", &AnimatorController::m_parameters);
    f.Add("clips", &AnimatorController::m_clips);
    f.Add("layers", &AnimatorController::m_layers);
}

// Parses the stored text first and then builds the object by its type name. Each call gives a
// separate instance, owned by the caller.
Result<std::unique_ptr<StateMachineBehaviour>> AnimatorStateBehaviourEntry::Create() const {
    using Made = Result<std::unique_ptr<StateMachineBehaviour>>;
    auto parsed = ParseJson(data);
    if (!parsed) return Made::Failure(parsed.status);
    // Limits the type names a file may use to those derived from StateMachineBehaviour; the list
    // is built once, on the first call.
    static const TypeAllowList behaviours = TypeAllowList().AllowDerived<StateMachineBehaviour>();
    auto made = CreateFromJson<StateMachineBehaviour>(type, parsed.value, behaviours);
    // Keeps the error code and adds the type name to the message; a parse failure above is passed
    // on without it.
    if (!made) return Made::Failure(made.status.error, "behaviour " + Quoted(type) + ": " + made.status.message);
    return made;
}

// The data is held as text, so it is parsed again to nest as an object rather than as a quoted
// string. Text that does not parse is written as an empty object, which Read accepts.
void JsonTraits<AnimatorStateBehaviourEntry>::Write(const AnimatorStateBehaviourEntry& value, Json& out,
                                                    JsonWriteContext&) {
    out = Json::object();
    out["type"] = value.type;
    auto data = ParseJson(value.data);
    out["data"] = data ? std::move(data.value) : Json::object();
}

// Checks the shape before assigning anything, so a refused entry leaves `value` as it was. Whether
// the type exists and the data suits it is found out later, when CheckLayer calls Create.
bool JsonTraits<AnimatorStateBehaviourEntry>::Read(AnimatorStateBehaviourEntry& value, const Json& in,
                                                   JsonReadContext& context) {
    if (!in.is_object()) return context.Fail("expected a behaviour object");
    auto type = in.find("type");
    if (type == in.end() || !type->is_string()) return context.Fail("a behaviour needs a type name");
    auto data = in.find("data");
    // Leaving "data" out is fine, but an explicit null is refused, as null is not an object.
    if (data != in.end() && !data->is_object()) return context.Fail("a behaviour's data must be an object");
    value.type = type->get<std::string>();
    value.data = data == in.end() ? "{}" : DumpJson(*data);
    return true;
}

// Compares stored hashes, so it finds parameters only once CheckAfterDeserialize has set them.
// That check also refuses equal hashes, so at most one parameter can match.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Compares the text itself, so unlike the other two lookups it does not depend on the hashes being
// set.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// A state "Idle" in layer "Base Layer" is found by the hash of "Idle" or of "Base Layer.Idle". An
// out-of-range layer gives -1, the same as an unknown state.
int AnimatorController::FindState(int layerIndex, int stateHash) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(m_layers.size())) return -1;
    const auto& states = m_layers[static_cast<std::size_t>(layerIndex)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == stateHash || states[i].fullPathHash == stateHash) return static_cast<int>(i);
    return -1;
}

// The controller's own clips hide a resource of the same name. The returned pointer does not carry
// ownership; an own clip lives only as long as an entry or other shared pointer holds it.
AnimationClip* AnimatorController::ResolveClip(const AnimatorState& state) const {
    if (state.clip.empty()) return nullptr;
    for (const AnimatorControllerClip& own : m_clips)
        if (own.name == state.clip) return own.clip.get();
    return Resources::Load<AnimationClip>(state.clip);
}

// Parameters go first because the layer checks look them up by the hashes set here. The first
// failure returns at once and leaves later entries unresolved, so a controller that failed must
// not be played. Running it again derives the values anew.
Status AnimatorController::CheckAfterDeserialize() {
    std::set<int> hashes;
    for (AnimatorControllerParameter& parameter : m_parameters) {
        if (parameter.name.empty()) return Bad("a parameter has no name");
        if (!IsNamed(parameter.type)) return Bad("parameter " + Quoted(parameter.name) + " has an unknown type");
        if (!std::isfinite(parameter.defaultFloat))
            return Bad("parameter " + Quoted(parameter.name) + " has a default that is not a number");
        parameter.nameHash = AnimatorStringToHash(parameter.name);
        // Lookups go by hash alone, so two different names with one hash could not be told apart
        // and are refused like a repeated name.
        if (!hashes.insert(parameter.nameHash).second)
            return Bad("parameter " + Quoted(parameter.name) + " is listed twice (or shares its hash)");
    }
    std::set<std::string, std::less<>> clipNames;
    for (AnimatorControllerClip& own : m_clips) {
        if (own.name.empty() || !own.clip) return Bad("a clip of the controller needs a name and clip data");
        if (!clipNames.insert(own.name).second) return Bad("clip " + Quoted(own.name) + " is listed twice");
        // The clip takes its entry's name, the one states refer to it by.
        own.clip->SetName(own.name);
    }
    // The set is reused, so a layer may have the same name as a parameter.
    hashes.clear();
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        AnimatorControllerLayer& layer = m_layers[i];
        if (layer.name.empty()) return Bad("layer " + std::to_string(i) + " has no name");
        layer.nameHash = AnimatorStringToHash(layer.name);
        if (!hashes.insert(layer.nameHash).second) return Bad("layer " + Quoted(layer.name) + " is listed twice");
        if (Status checked = CheckLayer(layer, i); !checked)
            return Bad("layer " + Quoted(layer.name) + ": " + checked.message);
    }
    return {};
}

// `layer` must be the element of m_layers at `index`, since FindState reaches the states through
// the index. The states are hashed in a first pass, so that the default state and the transitions
// can name a state listed later.
Status AnimatorController::CheckLayer(AnimatorControllerLayer& layer, std::size_t index) const {
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(layer.defaultWeight) || layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
        return Bad("the default weight must be from 0 to 1");
    if (!IsNamed(layer.blending)) return Bad("unknown blending");
    std::set<int> hashes;
    for (AnimatorState& state : layer.states) {
        if (state.name.empty()) return Bad("a state has no name");
        state.nameHash = AnimatorStringToHash(state.name);
        state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
        if (!hashes.insert(state.nameHash).second) return Bad("state " + Quoted(state.name) + " is listed twice");
    }
    // Cleared first so that a repeated check keeps no old index; a layer without states or a named
    // default stays at -1.
    layer.defaultStateIndex = -1;
    if (!layer.defaultState.empty()) {
        // Goes through FindState, so the default may be given as "Idle" or as "Base Layer.Idle".
        layer.defaultStateIndex = FindState(static_cast<int>(index), AnimatorStringToHash(layer.defaultState));
        if (layer.defaultStateIndex < 0)
            return Bad("the default state " + Quoted(layer.defaultState) + " is not in the layer");
    } else if (!layer.states.empty()) {
        layer.defaultStateIndex = 0;
    }
    for (AnimatorState& state : layer.states) {
        const std::string where = "state " + Quoted(state.name) + ": ";
        if (!std::isfinite(state.speed)) return Bad(where + "the speed is not a number");
        // Stays -1 when the state names no speed parameter.
        state.speedParameterIndex = -1;
        if (!state.speedParameter.empty()) {
            state.speedParameterIndex = FindParameter(AnimatorStringToHash(state.speedParameter));
            // The index is tested before the type because -1, cast to an unsigned size, would read
            // far outside the vector.
            if (state.speedParameterIndex < 0 ||
                m_parameters[static_cast<std::size_t>(state.speedParameterIndex)].type !=
                    AnimatorControllerParameterType::Float)
                return Bad(where + "the speed parameter " + Quoted(state.speedParameter) + " is not a float parameter");
        }
        // Builds each behaviour and drops it at once, to prove that its type and data work.
        // Behaviour constructors and destructors therefore run while a controller is being
        // checked, not only when it is played.
        for (const AnimatorStateBehaviourEntry& entry : state.behaviours)
            if (auto made = entry.Create(); !made) return Bad(where + made.status.message);
        for (std::size_t t = 0; t < state.transitions.size(); ++t)
            if (Status checked = CheckTransition(state.transitions[t], layer, false); !checked)
                return Bad(where + "transition " + std::to_string(t) + ": " + checked.message);
    }
    for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t)
        if (Status checked = CheckTransition(layer.anyStateTransitions[t], layer, true); !checked)
            return Bad("any-state transition " + std::to_string(t) + ": " + checked.message);
    return {};
}

// Relies on the state hashes CheckLayer has just set. The destination is matched by the state's
// plain name only, not by its full path as the default state can be.
Status AnimatorController::CheckTransition(AnimatorStateTransition& transition, const AnimatorControllerLayer& layer,
                                           bool anyState) const {
    transition.destinationIndex = -1;
    const int hash = AnimatorStringToHash(transition.destination);
    // The loop has no break, but the hashes are unique within the layer by now, so at most one
    // state matches.
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].nameHash == hash) transition.destinationIndex = static_cast<int>(i);
    if (transition.destinationIndex < 0)
        return Bad("the destination " + Quoted(transition.destination) + " is not in the layer");
    if (anyState && transition.hasExitTime) return Bad("an any-state transition has no exit time");
    // With exit times refused just above for any-state transitions, those must have at least one
    // condition.
    if (!transition.hasExitTime && transition.conditions.empty())
        return Bad("a transition needs conditions or an exit time");
    // There is no upper limit: 2.5 is accepted. The value is checked even when hasExitTime is off.
    if (!std::isfinite(transition.exitTime) || transition.exitTime < 0.0f)
        return Bad("the exit time must be 0 or more");
    if (!std::isfinite(transition.duration) || transition.duration < 0.0f) return Bad("the duration must be 0 or more");
    if (!std::isfinite(transition.offset) || transition.offset < 0.0f) return Bad("the offset must be 0 or more");
    if (!IsNamed(transition.interruptionSource)) return Bad("unknown interruption source");
    for (AnimatorCondition& condition : transition.conditions)
        if (Status checked = CheckCondition(condition); !checked) return checked;
    return {};
}

// The parameter is resolved first because its type decides which modes are allowed, and the mode
// is checked before the switch, which has no default case.
Status AnimatorController::CheckCondition(AnimatorCondition& condition) const {
    condition.parameterIndex = FindParameter(AnimatorStringToHash(condition.parameter));
    if (condition.parameterIndex < 0) return Bad("unknown parameter " + Quoted(condition.parameter));
    if (!IsNamed(condition.mode)) return Bad("unknown condition mode on " + Quoted(condition.parameter));
    // Applies to If and IfNot as well, although they do not compare against the threshold.
    if (!std::isfinite(condition.threshold))
        return Bad("the threshold on " + Quoted(condition.parameter) + " is not a number");
    const AnimatorControllerParameterType type = m_parameters[static_cast<std::size_t>(condition.parameterIndex)].type;
    // Stays false unless the mode accepts the type. Greater on a Float passes, while Equals on a
    // Float "Spin" is refused with "Equals does not fit the Float parameter 'Spin'".
    bool fits = false;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot: fits = IsBoolean(type); break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        fits = type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
        break;
    // Equality is for Int only; a Float can be tested with Greater and Less.
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: fits = type == AnimatorControllerParameterType::Int; break;
    }
    if (!fits)
        return Bad(std::string(EnumToName(condition.mode)) + " does not fit the " + std::string(EnumToName(type)) +
                   " parameter " + Quoted(condition.parameter));
    return {};
}

} // namespace engine
