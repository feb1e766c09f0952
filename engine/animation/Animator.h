#pragma once
// The animator component: plays an AnimatorController on its object. Game
// code drives it through the controller's parameters (by name or by hash,
// Animator::StringToHash), reads which state each layer plays, jumps with
// Play and weights layers. Each frame's animation step (AnimationSystem.h)
// advances it by scaled or unscaled time (updateMode), runs transitions and
// state behaviours, writes the blended clip values and then fires the clip
// events passed, on the animator's own object.
//
// The controller is `runtimeAnimatorController`, or else the resource named
// by `controller` (Resources::Load, on first use). Without one the animator
// has no parameters, layers or states: setters do nothing and getters read 0.
// An unknown parameter or state, or a parameter of another type, is a warning
// (once per name) and changes nothing.
//
// Disabling the animator (or deactivating its object) writes the driven
// properties' defaults back; when it is enabled again it starts over:
// parameters, layer weights and states as Rebind leaves them.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

// AnimatePhysics steps as Normal (there is no physics step).
enum class AnimatorUpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public MonoBehaviour, private Animated {
public:
    Animator();
    ~Animator() override;

    Handle<AnimatorController> runtimeAnimatorController;
    // A resource name, used while runtimeAnimatorController is empty.
    std::string controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Multiplies every step.
    float speed = 1.0f;

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Parameters. A trigger stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const;
    // The controller's parameters in order (null out of range).
    int parameterCount() const;
    const AnimatorControllerParameter* GetParameter(int index) const;

    // Layers; layer 0 is the base layer. Out-of-range layers are ignored (read as 0 / "").
    int layerCount() const;
    // -1 when the controller has no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    std::string_view GetLayerName(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    // States. Play jumps at once (the new time reads back straight away; the
    // pose, enter and exit notices follow on the next step). Layer -1 is the
    // first layer that has the state. A finite normalized time is where it
    // starts; -infinity starts a state at 0 but leaves one already playing as it is.
    void Play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances by `deltaTime` seconds now (times `speed`), whatever the update
    // mode, and writes the pose (only while active and enabled).
    void Update(float deltaTime);
    // Writes the driven properties' values from before the animator first
    // drove them, as disabling does; the animator plays on from where it was.
    void WriteDefaultValues();
    // Everything back to the start: parameters at their defaults, layer
    // weights and default states, the driven properties bound again.
    void Rebind();

    // A behaviour instance of this animator's own, told of the state's
    // entries and exits from now on. Null (with a warning) when the layer has
    // no such state.
    template <class T>
        requires std::is_base_of_v<StateMachineBehaviour, T>
    T* AddStateBehaviour(int layer, std::string_view stateName) {
        auto behaviour = std::make_unique<T>();
        T* added = behaviour.get();
        return AddStateBehaviour(layer, stateName, std::move(behaviour)) ? added : nullptr;
    }
    bool AddStateBehaviour(int layer, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);

    static void DescribeFields(FieldList<Animator>& f);

protected:
    using Behaviour::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime;

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    // The runtime for the controller in use, built or started over as
    // needed; null without a controller.
    Runtime* Ready() const;
    void Build(AnimatorController* controller);
    void Step(float deltaTime);
    void Warn(int id, std::string_view what, std::string_view name) const;
    // The calls by id, with the name when the caller gave one (for warnings).
    void SetTrigger(int id, std::string_view name);
    void ResetTrigger(int id, std::string_view name);
    bool IsTriggerSet(int id, std::string_view name) const;
    void SetBool(int id, std::string_view name, bool value);
    bool GetBool(int id, std::string_view name) const;
    void SetFloat(int id, std::string_view name, float value);
    float GetFloat(int id, std::string_view name) const;
    void SetInteger(int id, std::string_view name, int value);
    int GetInteger(int id, std::string_view name) const;
    void Play(int stateHash, std::string_view stateName, int layer, float normalizedTime);
    // The parameter's index when it exists and has one of the types; else a warning and -1.
    int ParameterIndex(int id, std::string_view name, int typeMask) const;

    std::unique_ptr<Runtime> m_runtime;
    // Hashes already warned about.
    mutable std::vector<int> m_warned;
    // A resource name that was not found (so it is not looked up every call).
    mutable std::string m_missingController;
    bool m_startOver = false;
    bool m_busy = false;
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr EnumEntry<AnimatorUpdateMode> table[] = {{AnimatorUpdateMode::Normal, "Normal"},
                                                              {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
                                                              {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

namespace detail {
inline const RegisterType<Animator, MonoBehaviour> animatorRegistration{"engine::Animator"};
} // namespace detail

} // namespace engine
