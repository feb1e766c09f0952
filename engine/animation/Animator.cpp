// Animator: the controller's runtime on one object (parameters, layer
// machines, pose, behaviours, events) and the component's calls.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayerMachine.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Plays an animator controller on one object. Public calls go through Ready, which builds,
// replaces or restarts the Runtime as needed and hands it out, so they work before the first frame
// and after a change of controller. Step advances the layer machines, which report back to the
// Runtime as their Host; it then mixes and writes the pose, and fires the gathered events last.
// While m_busy is set the Runtime is neither replaced nor restarted by Ready, because the machines
// are still walking it.
constexpr int Mask(AnimatorControllerParameterType type) { return 1 << static_cast<int>(type); }
constexpr int kFloat = Mask(AnimatorControllerParameterType::Float);
constexpr int kInt = Mask(AnimatorControllerParameterType::Int);
constexpr int kBool = Mask(AnimatorControllerParameterType::Bool);
constexpr int kTrigger = Mask(AnimatorControllerParameterType::Trigger);

std::string ObjectName(const Component& component) {
    return component.gameObject() ? component.gameObject()->GetName() : std::string();
}

} // namespace

// All the state that belongs to one controller on one object, dropped as a whole when the
// controller changes. The per-state vectors (timings, clips, stateBehaviours) run in parallel and
// are indexed through Flat.
struct Animator::Runtime final : AnimatorLayerMachine::Host {
    explicit Runtime(Animator& owner) : owner(owner) {}

    Animator& owner;
    Handle<AnimatorController> controller;
    AnimatorParameters parameters;
    std::vector<AnimatorLayerMachine> layers;
    // Per state, layer after layer.
    std::vector<int> layerFirstState;
    std::vector<int> layerStateCounts;
    std::vector<AnimatorStateTiming> timings;
    std::vector<Handle<AnimationClip>> clips;
    // Plain pointers for calling; ownedBehaviours holds the same objects and keeps them alive as
    // long as the Runtime.
    std::vector<std::vector<StateMachineBehaviour*>> stateBehaviours;
    std::vector<std::unique_ptr<StateMachineBehaviour>> ownedBehaviours;
    AnimatorPose pose;
    // Bound on the first step, when every component the clips drive is there.
    bool poseBound = false;
    // Events passed in this step, fired once the pose is written.
    std::vector<const AnimationEvent*> events;

    const AnimatorController& data() const { return *controller.Get(); }
    // With layers of 3 and 2 states layerFirstState is {0, 3}, so state 1 of layer 1 is entry 4.
    int Flat(int layer, int state) const { return layerFirstState[static_cast<std::size_t>(layer)] + state; }

    // Needs an active state of 0 or more, since it indexes with it unchecked; callers test for "no
    // state" first.
    AnimatorStateInfo Info(int layer, const AnimatorActiveState& active) const {
        AnimatorStateInfo info;
        const AnimatorState& state =
            data().layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(active.state)];
        const AnimatorStateTiming& timing = timings[static_cast<std::size_t>(Flat(layer, active.state))];
        info.shortNameHash = state.nameHash;
        info.fullPathHash = state.fullPathHash;
        // nameHash carries the full path hash too; only shortNameHash is made from the state's
        // bare name.
        info.nameHash = state.fullPathHash;
        info.normalizedTime = static_cast<float>(active.normalizedTime);
        info.length = static_cast<float>(timing.duration);
        info.speed = state.speed;
        info.speedMultiplier = layers[static_cast<std::size_t>(layer)].SpeedMultiplier(active.state, parameters);
        info.loop = timing.looping;
        return info;
    }

    template <class Call>
    void Tell(int layer, const AnimatorActiveState& active, Call call) {
        const auto& list = stateBehaviours[static_cast<std::size_t>(Flat(layer, active.state))];
        if (list.empty()) return;
        // Taken once before the loop, so every behaviour of the state sees the same values even if
        // an earlier one changes a parameter.
        const AnimatorStateInfo info = Info(layer, active);
        // By index: a callback may add behaviours to the same state.
        for (std::size_t i = 0; i < list.size(); ++i) call(*list[i], info);
    }

    void OnStateEnter(int layer, const AnimatorActiveState& state) override {
        Tell(layer, state,
             [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateEnter(owner, info, layer); });
    }
    void OnStateUpdate(int layer, const AnimatorActiveState& state) override {
        Tell(layer, state,
             [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateUpdate(owner, info, layer); });
    }
    void OnStateExit(int layer, const AnimatorActiveState& state) override {
        Tell(layer, state,
             [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) { b.OnStateExit(owner, info, layer); });
    }
    void FreezePose(int layer) override { pose.Freeze(layer); }

    // Turns the stretch a state has just played, counted in clip lengths, into seconds and
    // collects the events inside it. They are only queued here, because receivers must not run
    // while the machines are stepping.
    void OnStatePlayed(int layer, int state, double from, double to, bool fresh) override {
        // A layer without weight fires no events. Written as a negation so that NaN is turned away
        // as well.
        if (!(layers[static_cast<std::size_t>(layer)].weight() > 0.0f)) return;
        const auto flat = static_cast<std::size_t>(Flat(layer, state));
        const AnimationClip* clip = clips[flat].Get();
        // A state playing backwards has to below from and fires nothing.
        if (!clip || clip->events().empty() || to < from) return;
        // Whole ping-pong cycles dropped from both ends keep long plays precise.
        const double base = clip->isLooping() && from > 2.0 ? std::floor(from / 2.0) * 2.0 : 0.0;
        const double duration = timings[flat].duration;
        auto start = static_cast<float>((from - base) * duration);
        const auto end = static_cast<float>((to - base) * duration);
        // A state just started counts events at its very start.
        if (fresh) start = start <= 0.0f ? -1.0f : std::nextafter(start, -1.0f);
        // Stores pointers into the clip's own event list, not copies, so that list must stay
        // unchanged until they are fired.
        clip->ForEachEventBetween(start, end, [&](const AnimationEvent& event) { events.push_back(&event); });
    }

    // Puts parameters back to the controller's defaults and the machines to their start. The pose
    // binding and the behaviours are kept.
    void StartOver() {
        parameters.Reset(data().parameters());
        for (AnimatorLayerMachine& machine : layers) machine.Reset();
    }

    // The clips go in flat order, and layerStateCounts tells the pose where each layer's share
    // ends.
    void BindPose() {
        std::vector<AnimationClip*> resolved(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i) resolved[i] = clips[i].Get();
        pose.Build(owner.gameObject(), resolved, layerStateCounts);
        poseBound = true;
    }
};

// Both are defined here because Runtime is complete only in this file, and destroying m_runtime
// needs the full type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::DescribeFields(FieldList<Animator>& f) {
    f.Add("controller", &Animator::controller);
    f.Add("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    f.Add("updateMode", &Animator::updateMode);
}

// Ready is called for its effect: the runtime is built, or started over after a disable, at once
// and not at the first step.
void Animator::OnEnable() {
    AnimationSystem::Add(this);
    (void)Ready();
}

// The restart is only flagged, and Ready carries it out once the component is active again. Until
// then the old parameters and states can still be read, but values set meanwhile are lost in the
// restart.
void Animator::OnDisable() {
    AnimationSystem::Remove(this);
    if (m_runtime) m_runtime->pose.WriteDefaults();
    m_startOver = true;
}

// Const because the getters need it too, though it may load, build or restart. The result is null
// when there is no usable controller.
Animator::Runtime* Animator::Ready() const {
    auto* self = const_cast<Animator*>(this);
    AnimatorController* wanted = runtimeAnimatorController.Get();
    // An assigned controller wins over the path. A path that failed to load is remembered, so it
    // isn't loaded again on every call; setting a different path tries again.
    if (!wanted && !controller.empty() && controller != m_missingController) {
        wanted = Resources::Load<AnimatorController>(controller);
        if (wanted) self->runtimeAnimatorController = wanted;
        else m_missingController = controller;
    }
    AnimatorController* bound = m_runtime ? m_runtime->controller.Get() : nullptr;
    // The second test catches a controller that went away while nothing replaces it: bound and
    // wanted are then both null and look equal, yet the runtime must go.
    if (bound != wanted || (m_runtime && !bound)) {
        // A controller changed from a callback takes over after the step.
        if (m_busy) return bound ? m_runtime.get() : nullptr;
        self->Build(wanted);
    }
    // Enabled again (perhaps still inside the activation, called by a
    // neighbour's OnEnable): start over before anything else happens.
    if (m_runtime && m_startOver && !m_busy && isActiveAndEnabled()) {
        self->m_startOver = false;
        m_runtime->StartOver();
    }
    return m_runtime.get();
}

// Prepares a complete Runtime before it becomes m_runtime. A null controller just leaves the
// animator without one.
void Animator::Build(AnimatorController* wanted) {
    // The old pose has to put its values back while it still exists; afterwards nothing here knows
    // what it was driving.
    if (m_runtime) m_runtime->pose.WriteDefaults();
    m_runtime.reset();
    // A new runtime already begins at the start, so a pending restart is settled.
    m_startOver = false;
    if (!wanted) return;
    auto runtime = std::make_unique<Runtime>(*this);
    runtime->controller = wanted;
    const auto& layers = wanted->layers();
    for (const AnimatorControllerLayer& layer : layers) {
        // Read before this layer's states are added, so it is the index of its first one.
        runtime->layerFirstState.push_back(static_cast<int>(runtime->timings.size()));
        runtime->layerStateCounts.push_back(static_cast<int>(layer.states.size()));
        for (const AnimatorState& state : layer.states) {
            AnimationClip* clip = wanted->ResolveClip(state);
            AnimatorStateTiming timing;
            // Without a clip, or with one of no length, the timing keeps its default duration and
            // does not loop, so no zero duration is set here.
            if (clip && clip->length() > 0.0f) timing.duration = clip->length();
            timing.looping = clip && clip->isLooping() && clip->length() > 0.0f;
            runtime->timings.push_back(timing);
            runtime->clips.emplace_back(clip);
            auto& behaviours = runtime->stateBehaviours.emplace_back();
            for (const AnimatorStateBehaviourEntry& entry : state.behaviours) {
                auto made = entry.Create();
                // One behaviour that can't be made is logged and left out; the state and its other
                // behaviours still work.
                if (!made) {
                    Log::Error("Animator on '" + ObjectName(*this) + "': " + made.status.message);
                    continue;
                }
                behaviours.push_back(made.value.get());
                runtime->ownedBehaviours.push_back(std::move(made.value));
            }
        }
    }
    // The machines are bound only after all states are listed, because each gets a view into
    // timings and further growth would move the elements. Resizing first likewise keeps the
    // machines in place.
    runtime->layers.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i)
        runtime->layers[i].Bind(*wanted, static_cast<int>(i),
                                std::span<const AnimatorStateTiming>(runtime->timings)
                                    .subspan(static_cast<std::size_t>(runtime->layerFirstState[i]),
                                             static_cast<std::size_t>(runtime->layerStateCounts[i])));
    runtime->parameters.Reset(wanted->parameters());
    // Room for the events of an ordinary step, so collecting them doesn't allocate.
    runtime->events.reserve(16);
    m_runtime = std::move(runtime);
}

void Animator::WriteDefaultValues() {
    if (m_runtime) m_runtime->pose.WriteDefaults();
}

// Binds afresh to the object as it is now and starts over. Defaults are written first, so the new
// binding meets the unanimated values and not the last pose.
void Animator::Rebind() {
    Runtime* runtime = Ready();
    if (!runtime) return;
    runtime->pose.WriteDefaults();
    runtime->BindPose();
    runtime->StartOver();
}

void Animator::Animate(float deltaTime, float unscaledDeltaTime) {
    Step((updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime) * speed);
}

// Takes the seconds as given, whatever updateMode says; speed still applies.
void Animator::Update(float deltaTime) { Step(deltaTime * speed); }

void Animator::Step(float deltaTime) {
    Runtime* runtime = Ready();
    if (!runtime) return;
    // Reached when a state behaviour calls Update from its callback; stepping the same machines
    // again from within would upset the walk.
    if (m_busy) {
        Log::Warning("Animator on '" + ObjectName(*this) + "' was asked to step during its own step");
        return;
    }
    // A bad time step counts as 0, so the machines still run but no time passes.
    if (!std::isfinite(deltaTime)) deltaTime = 0.0f;
    if (!runtime->poseBound) runtime->BindPose();
    m_busy = true;
    // Layers step in order, and the parameters are shared, so what one layer's step changes is
    // seen by the layers after it.
    for (AnimatorLayerMachine& machine : runtime->layers) machine.Step(deltaTime, runtime->parameters, *runtime);
    // Not shown while disabled (perhaps by a callback just now): its defaults stay.
    const bool show = isActiveAndEnabled();
    if (show && !runtime->pose.empty()) {
        runtime->pose.BeginFrame();
        const auto& layers = runtime->data().layers();
        // Layers are added in controller order between BeginFrame and Write, each with its own
        // blending.
        for (std::size_t i = 0; i < layers.size(); ++i)
            runtime->pose.AddLayer(static_cast<int>(i), runtime->layers[i], layers[i].blending);
        runtime->pose.Write();
    }
    m_busy = false;
    // Receivers run last, free to drive this animator again.
    GameObject* object = gameObject();
    for (std::size_t i = 0; show && object && i < runtime->events.size(); ++i)
        SendAnimationEvent(*object, *runtime->events[i]);
    // Also clears when nothing was shown, so events collected by a step that ended disabled are
    // dropped, not fired later.
    if (m_runtime.get() == runtime) runtime->events.clear();
}

// Warns once per id, whatever the complaint: parameters and states share the list, so an id
// reported as missing stays quiet if it is later used with the wrong type. Callers that pass only
// a hash get it shown as "#" and the number.
void Animator::Warn(int id, std::string_view what, std::string_view name) const {
    if (std::find(m_warned.begin(), m_warned.end(), id) != m_warned.end()) return;
    m_warned.push_back(id);
    const std::string named = name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'";
    Log::Warning("Animator on '" + ObjectName(*this) + "': " + std::string(what) + " " + named);
}

// Finds a parameter of an accepted type, or warns and returns -1. An index of 0 or more also
// proves that Ready gave a runtime, which is why the callers below use m_runtime without a check.
int Animator::ParameterIndex(int id, std::string_view name, int typeMask) const {
    const Runtime* runtime = Ready();
    if (!runtime) return -1;
    const int index = runtime->data().FindParameter(id);
    if (index < 0) {
        Warn(id, "has no parameter", name);
        return -1;
    }
    if (!(typeMask & Mask(runtime->data().parameters()[static_cast<std::size_t>(index)].type))) {
        Warn(id, "was asked for another type of parameter", name);
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int id) { SetTrigger(id, {}); }
void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
// The pattern for all parameter calls below: the hash and name overloads both end here, and the
// name is passed along only to make the warning readable.
void Animator::SetTrigger(int id, std::string_view name) {
    if (const int i = ParameterIndex(id, name, kTrigger); i >= 0) m_runtime->parameters[i].on = true;
}
void Animator::ResetTrigger(int id) { ResetTrigger(id, {}); }
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
void Animator::ResetTrigger(int id, std::string_view name) {
    if (const int i = ParameterIndex(id, name, kTrigger); i >= 0) m_runtime->parameters[i].on = false;
}
bool Animator::IsTriggerSet(int id) const { return IsTriggerSet(id, {}); }
bool Animator::IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name), name); }
bool Animator::IsTriggerSet(int id, std::string_view name) const {
    const int i = ParameterIndex(id, name, kTrigger);
    return i >= 0 && m_runtime->parameters[i].on;
}

void Animator::SetBool(int id, bool value) { SetBool(id, {}, value); }
void Animator::SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), name, value); }
// Bools and triggers share the field on, but the type mask keeps them apart: SetBool on a trigger
// warns and changes nothing.
void Animator::SetBool(int id, std::string_view name, bool value) {
    if (const int i = ParameterIndex(id, name, kBool); i >= 0) m_runtime->parameters[i].on = value;
}
bool Animator::GetBool(int id) const { return GetBool(id, {}); }
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
bool Animator::GetBool(int id, std::string_view name) const {
    const int i = ParameterIndex(id, name, kBool);
    return i >= 0 && m_runtime->parameters[i].on;
}

void Animator::SetFloat(int id, float value) { SetFloat(id, {}, value); }
void Animator::SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), name, value); }
void Animator::SetFloat(int id, std::string_view name, float value) {
    // Dropped before the lookup, so a NaN or infinite value gives no warning even when the name is
    // unknown.
    if (!std::isfinite(value)) return;
    if (const int i = ParameterIndex(id, name, kFloat); i >= 0) m_runtime->parameters[i].number = value;
}
float Animator::GetFloat(int id) const { return GetFloat(id, {}); }
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
float Animator::GetFloat(int id, std::string_view name) const {
    const int i = ParameterIndex(id, name, kFloat);
    return i >= 0 ? m_runtime->parameters[i].number : 0.0f;
}

void Animator::SetInteger(int id, int value) { SetInteger(id, {}, value); }
void Animator::SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), name, value); }
void Animator::SetInteger(int id, std::string_view name, int value) {
    if (const int i = ParameterIndex(id, name, kInt); i >= 0) m_runtime->parameters[i].integer = value;
}
int Animator::GetInteger(int id) const { return GetInteger(id, {}); }
int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
int Animator::GetInteger(int id, std::string_view name) const {
    const int i = ParameterIndex(id, name, kInt);
    return i >= 0 ? m_runtime->parameters[i].integer : 0;
}

int Animator::parameterCount() const {
    const Runtime* runtime = Ready();
    return runtime ? static_cast<int>(runtime->data().parameters().size()) : 0;
}

// Gives the controller's definition, not this animator's current value. The parameterCount call
// runs Ready, and its 0 without a runtime turns away every index, so m_runtime is set below.
const AnimatorControllerParameter* Animator::GetParameter(int index) const {
    if (index < 0 || index >= parameterCount()) return nullptr;
    return &m_runtime->data().parameters()[static_cast<std::size_t>(index)];
}

int Animator::layerCount() const {
    const Runtime* runtime = Ready();
    return runtime ? static_cast<int>(runtime->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const Runtime* runtime = Ready();
    return runtime ? runtime->data().FindLayer(name) : -1;
}

std::string_view Animator::GetLayerName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return m_runtime->data().layers()[static_cast<std::size_t>(layerIndex)].name;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // NaN has to be refused here because clamp would let it through; infinities simply end at 0 or
    // 1.
    if (layerIndex < 0 || layerIndex >= layerCount() || std::isnan(weight)) return;
    m_runtime->layers[static_cast<std::size_t>(layerIndex)].SetWeight(std::clamp(weight, 0.0f, 1.0f));
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
    return m_runtime->layers[static_cast<std::size_t>(layerIndex)].weight();
}

void Animator::Play(int stateHash, int layer, float normalizedTime) { Play(stateHash, {}, layer, normalizedTime); }
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), stateName, layer, normalizedTime);
}
void Animator::Play(int stateHash, std::string_view stateName, int layer, float normalizedTime) {
    Runtime* runtime = Ready();
    if (!runtime) return;
    const AnimatorController& data = runtime->data();
    int state = -1;
    // Layer -1 searches from layer 0 up and takes the first that has the state. When none has it
    // layer is still -1, so the return below must come before it is used as an index.
    if (layer == -1) {
        for (int l = 0; l < static_cast<int>(runtime->layers.size()) && state < 0; ++l)
            if ((state = data.FindState(l, stateHash)) >= 0) layer = l;
    } else {
        state = data.FindState(layer, stateHash);
    }
    if (state < 0) {
        Warn(stateHash, "has no state", stateName);
        return;
    }
    runtime->layers[static_cast<std::size_t>(layer)].Play(state, normalizedTime);
}

// Asks quietly: unlike Play, an unknown state gives no warning.
bool Animator::HasState(int layer, int stateHash) const {
    const Runtime* runtime = Ready();
    return runtime && runtime->data().FindState(layer, stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const AnimatorLayerMachine& machine = m_runtime->layers[static_cast<std::size_t>(layer)];
    // A machine with no current state gives a default info, since Info can't take a negative
    // state.
    if (machine.current().state < 0) return {};
    return m_runtime->Info(layer, machine.current());
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= layerCount()) return false;
    return m_runtime->layers[static_cast<std::size_t>(layer)].inTransition();
}

// Takes ownership either way: on failure the behaviour is destroyed on return. On success it lives
// as long as this runtime, so a change of controller drops it and it must be added again.
bool Animator::AddStateBehaviour(int layer, std::string_view stateName,
                                 std::unique_ptr<StateMachineBehaviour> behaviour) {
    Runtime* runtime = Ready();
    const int hash = StringToHash(stateName);
    const int state = runtime ? runtime->data().FindState(layer, hash) : -1;
    if (state < 0 || !behaviour) {
        Warn(hash, "cannot take a behaviour on state", stateName);
        return false;
    }
    // The plain pointer is taken before the move on the next line empties behaviour.
    runtime->stateBehaviours[static_cast<std::size_t>(runtime->Flat(layer, state))].push_back(behaviour.get());
    runtime->ownedBehaviours.push_back(std::move(behaviour));
    return true;
}

} // namespace engine
